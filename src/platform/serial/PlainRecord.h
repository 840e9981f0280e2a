#pragma once
// PlainRecord: JSON for plain records, so game code can save and load its own
// files without ever touching a JSON library.
//
// A record type lists its fields once, in file order, by specialising
// eng::PlainRecord:
//
//   template <> struct eng::PlainRecord<Post> {
//     static void Describe(eng::RecordFields<Post>& f) {
//       f.Int("Likes", &Post::Likes);
//       f.Bool("Makeup", &Post::Makeup);
//       f.Record("Character", &Post::Character);  // a record with its own PlainRecord
//       f.List("Comments", &Post::Comments);       // std::vector of such records
//     }
//   };
//
// ToJson writes compact one-line text: keys in the listed order, no spaces,
// no line break at the end, integers in plain decimal. FromJson reads such
// text back. It is strict about what it knows and lenient about the rest:
// text that is not JSON, a listed key holding the wrong type, or an integer
// outside int32 fails the read; keys it does not list are ignored, and a
// listed key that is absent keeps the record's default value. Writing what
// was read gives the same bytes for every file ToJson wrote.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The parsed JSON the readers walk: just enough to tell the shapes apart.
// (Not the scene loader's JsonValue: one name for two classes breaks the
// one-definition rule.)
struct RecordValue {
  enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;  // Int only; integers beyond int64 read as Float
  std::vector<std::string> keys;     // Object: member names, in file order
  std::vector<RecordValue> values;     // Object: member values; Array: the elements

  // The member named `key`, or nullptr (the last one if a file repeats a key).
  const RecordValue* Member(std::string_view key) const;

  // Parses a whole text; nothing (and the reason in `error`) when it is not JSON
  // or nests deeper than 64 levels.
  static std::optional<RecordValue> Parse(std::string_view text, std::string* error = nullptr);
};

template <class T>
struct PlainRecord;  // specialise with static void Describe(RecordFields<T>&)

template <class T>
class RecordFields {
 public:
  using Writer = std::function<void(const T&, std::string&)>;
  using Reader = std::function<bool(T&, const RecordValue&)>;
  struct Field {
    std::string key;
    Writer write;
    Reader read;
  };

  void Int(std::string_view key, std::int32_t T::*member) {
    Add(key, [member](const T& r, std::string& out) { out += std::to_string(r.*member); },
        [member](T& r, const RecordValue& v) {
          if (v.kind != RecordValue::Kind::Int || v.integer < std::numeric_limits<std::int32_t>::min() ||
              v.integer > std::numeric_limits<std::int32_t>::max()) return false;
          r.*member = static_cast<std::int32_t>(v.integer);
          return true;
        });
  }

  void Bool(std::string_view key, bool T::*member) {
    Add(key, [member](const T& r, std::string& out) { out += r.*member ? "true" : "false"; },
        [member](T& r, const RecordValue& v) {
          if (v.kind != RecordValue::Kind::Bool) return false;
          r.*member = v.boolean;
          return true;
        });
  }

  template <class R>
  void Record(std::string_view key, R T::*member) {
    Add(key, [member](const T& r, std::string& out) { RecordFields<R>::WriteTo(r.*member, out); },
        [member](T& r, const RecordValue& v) { return RecordFields<R>::ReadFrom(r.*member, v); });
  }

  template <class R>
  void List(std::string_view key, std::vector<R> T::*member) {
    Add(key,
        [member](const T& r, std::string& out) {
          out += '[';
          bool first = true;
          for (const R& item : r.*member) {
            if (!first) out += ',';
            first = false;
            RecordFields<R>::WriteTo(item, out);
          }
          out += ']';
        },
        [member](T& r, const RecordValue& v) {
          if (v.kind != RecordValue::Kind::Array) return false;
          std::vector<R> items;
          items.reserve(v.values.size());
          for (const RecordValue& e : v.values) {
            R item{};
            if (!RecordFields<R>::ReadFrom(item, e)) return false;
            items.push_back(std::move(item));
          }
          r.*member = std::move(items);
          return true;
        });
  }

  const std::vector<Field>& fields() const { return fields_; }

  // The field list of T, built once.
  static const RecordFields& Of() {
    static const RecordFields list = [] {
      RecordFields f;
      PlainRecord<T>::Describe(f);
      return f;
    }();
    return list;
  }

  static void WriteTo(const T& record, std::string& out) {
    out += '{';
    bool first = true;
    for (const Field& f : Of().fields()) {
      if (!first) out += ',';
      first = false;
      AppendKey(f.key, out);
      f.write(record, out);
    }
    out += '}';
  }

  static bool ReadFrom(T& record, const RecordValue& v) {
    if (v.kind != RecordValue::Kind::Object) return false;
    for (const Field& f : Of().fields()) {
      if (const RecordValue* m = v.Member(f.key); m && !f.read(record, *m)) return false;
    }
    return true;
  }

 private:
  void Add(std::string_view key, Writer w, Reader r) { fields_.push_back({std::string(key), std::move(w), std::move(r)}); }

  // Keys are the programmer's own names; anything JSON would need escaped is
  // escaped all the same.
  static void AppendKey(const std::string& key, std::string& out);

  std::vector<Field> fields_;
};

namespace detail {
void AppendJsonString(std::string_view s, std::string& out);
}

template <class T>
void RecordFields<T>::AppendKey(const std::string& key, std::string& out) {
  detail::AppendJsonString(key, out);
  out += ':';
}

// Compact one-line JSON of a record.
template <class T>
std::string ToJson(const T& record) {
  std::string out;
  RecordFields<T>::WriteTo(record, out);
  return out;
}

// The record in `text`, or nothing (the reason in `error`).
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
  std::optional<RecordValue> v = RecordValue::Parse(text, error);
  if (!v) return std::nullopt;
  T record{};
  if (!RecordFields<T>::ReadFrom(record, *v)) {
    if (error) *error = "the text does not have the record's shape";
    return std::nullopt;
  }
  return record;
}

}  // namespace eng
