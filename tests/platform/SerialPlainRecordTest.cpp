// [Platform][Serial] plain records to compact JSON and back, without the game
// ever seeing a JSON library.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial/PlainRecord.h"

namespace {

struct Inner {
  std::int32_t a = 0;
  std::int32_t b = 0;
  friend bool operator==(const Inner&, const Inner&) = default;
};
struct Outer {
  Inner inner;
  bool flag = false;
  // A default other than zero lets the tests tell a field left at its default from one that was
  // merely zeroed.
  std::int32_t n = 7;
  std::vector<Inner> items;
  friend bool operator==(const Outer&, const Outer&) = default;
};

}  // namespace

// The specialization stands outside the unnamed namespace because it has to be declared in a
// namespace that encloses eng. It must also come before the first ToJson or FromJson that needs
// it.
template <>
struct eng::PlainRecord<Inner> {
  static void Describe(eng::RecordFields<Inner>& f) {
    f.Int("b", &Inner::b);  // file order is listing order, not member order
    f.Int("a", &Inner::a);
  }
};
template <>
struct eng::PlainRecord<Outer> {
  // This one listing serves both directions: ToJson writes the fields in this order and FromJson
  // finds them by these names. Renaming a key here therefore changes what older text can still be
  // read. The inner record and the list elements go through Inner's own description above.
  static void Describe(eng::RecordFields<Outer>& f) {
    f.Record("inner", &Outer::inner);
    f.Bool("flag", &Outer::flag);
    f.Int("n", &Outer::n);
    f.List("items", &Outer::items);
  }
};

TEST(PlainRecord, WritesCompactTextInListingOrder) {
  Outer o;
  // Aggregate order is a then b, so this is a = 1 and b = -2, written as "b":-2,"a":1.
  o.inner = {1, -2};
  o.flag = true;
  // The smallest int32 is spelled as a subtraction because 2147483648 does not fit an int before
  // the minus sign is applied.
  o.n = -2147483647 - 1;
  o.items = {{3, 4}, {0, 0}};
  EXPECT_EQ(eng::ToJson(o),
            R"({"inner":{"b":-2,"a":1},"flag":true,"n":-2147483648,"items":[{"b":4,"a":3},{"b":0,"a":0}]})");
  EXPECT_EQ(eng::ToJson(Outer{}), R"({"inner":{"b":0,"a":0},"flag":false,"n":7,"items":[]})");
}

TEST(PlainRecord, ReadsBackWhatItWroteByteForByte) {
  Outer o;
  o.inner = {2147483647, 5};
  o.items = {{1, 2}};
  const std::string text = eng::ToJson(o);
  const auto back = eng::FromJson<Outer>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, o);
  // Comparing the text as well as the record also catches a change in key order or spacing, which
  // operator== could not see.
  EXPECT_EQ(eng::ToJson(*back), text);
}

TEST(PlainRecord, ToleratesSpacingUnknownKeysAndAbsentKeys) {
  // The unknown key holds a nested array, object and null, so skipping it means passing over a
  // whole value. The list element gives only a = 9, and its b falls back to 0.
  const auto r = eng::FromJson<Outer>(" {\n \"n\" : 3 , \"extra\": [1, {\"x\": null}], \"items\": [ {\"a\": 9} ] }\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->n, 3);
  EXPECT_FALSE(r->flag);  // absent: the default
  ASSERT_EQ(r->items.size(), 1u);
  EXPECT_EQ(r->items[0], (Inner{9, 0}));
}

TEST(PlainRecord, RefusesTextThatIsNotTheRecord) {
  // Each text has to fail as a whole, without a partly filled record. 2147483648 is one above the
  // largest int32, and 18446744073709551615 is the largest unsigned 64-bit value, which no signed
  // 64-bit integer holds. In the list case the first element is good and the second is a number,
  // which is enough to refuse everything.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"truncated", R"({"inner":{"b":1,"a")"},
      {"not json", "hello"},
      {"array at the top", "[]"},
      {"string for an int", R"({"n":"3"})"},
      {"fraction for an int", R"({"n":3.5})"},
      {"int beyond int32", R"({"n":2147483648})"},
      {"huge unsigned", R"({"n":18446744073709551615})"},
      {"int for a bool", R"({"flag":1})"},
      {"object for a list", R"({"items":{}})"},
      {"bad list element", R"({"items":[{"a":1},2]})"},
      {"too deep", std::string(100, '[') + std::string(100, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(eng::FromJson<Outer>(c.text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PlainRecord, ParseKeepsMembersInFileOrderAndTheLastOfARepeatedKey) {
  const auto v = eng::RecordValue::Parse(R"({"z":1,"a":true,"z":2})");
  ASSERT_TRUE(v);
  ASSERT_EQ(v->kind, eng::RecordValue::Kind::Object);
  const eng::RecordValue* z = v->Member("z");
  ASSERT_NE(z, nullptr);
  // The key z occurs as 1 and then as 2, and the lookup gives the later value. An unknown key
  // gives a null pointer, so callers must check before reading through it.
  EXPECT_EQ(z->integer, 2);
  EXPECT_EQ(v->Member("missing"), nullptr);
}
