// [UI][Text][RichText] markup becomes plain text and styled spans; anything
// malformed is shown as it was written.
#include <gtest/gtest.h>

#include <cstdio>

#include "ParamName.h"
#include "platform/ui/RichText.h"

namespace {

// "plain" for an unstyled span, "b,i,s20,c#rrggbbaa,l=id:text" otherwise, spans joined by "|".
std::string Describe(const eng::RichText& rt) {
  std::string out;
  for (const eng::TextSpan& s : rt.spans) {
    // Spans are told apart only by this separator, so a style change in the middle of a word shows
    // up as "a|b:bold|c".
    if (!out.empty()) out += "|";
    std::string style;
    auto add = [&](const std::string& part) {
      if (!style.empty()) style += ',';
      style += part;
    };
    if (s.bold) add("b");
    if (s.italic) add("i");
    // 40 is the size of a default TextSpan, the base of the parameterised cases, so only a changed
    // size is shown. The cast drops the fraction, which is why <size=24.5px> is expected as s24.
    if (s.size != 40.f) add(std::string("s").append(std::to_string(static_cast<int>(s.size))));
    if (s.hasColor) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "c#%02x%02x%02x%02x", s.color.r, s.color.g, s.color.b, s.color.a);
      add(hex);
    }
    // A negative link means the span has none; otherwise it is an index into rt.links.
    if (s.link >= 0) add("l=" + rt.links[static_cast<std::size_t>(s.link)]);
    // begin and end are byte offsets into plain, with end exclusive, so text with multi-byte
    // characters is cut correctly as long as spans start and end between characters.
    out += (style.empty() ? "" : style + ":") + rt.plain.substr(s.begin, s.end - s.begin);
  }
  return out;
}

struct Case {
  const char* source;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.source << "\" -> \"" << c.expected << '"'; }

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesToTheseSpans) {
  eng::RichText rt;
  eng::ParseRichText(GetParam().source, true, eng::TextSpan{}, rt);
  EXPECT_EQ(Describe(rt), GetParam().expected) << "source: " << GetParam().source;
  // Spans always cover the plain text without gaps.
  std::uint32_t at = 0;
  // at holds the end of the span before. For "a<b>bold</b>c" the spans are 0..1, 1..5 and 5..6,
  // and the plain text is 6 bytes long.
  for (const auto& s : rt.spans) {
    EXPECT_EQ(s.begin, at);
    at = s.end;
  }
  EXPECT_EQ(at, rt.plain.size());
}

// Closing a tag ends only its own style, so in <b><i>x</b>y</i> the y stays italic. A tag refused
// for its value leaves its closing tag as text too. Sizes may have a fraction, an exponent or px
// (.5e2 is 50), but a comma, a plus sign, an exponent without digits or an overflow makes the tag
// plain text.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCases,
    ::testing::Values(
        Case{"plain words", "plain words"},
        Case{"a<b>bold</b>c", "a|b:bold|c"},
        Case{"<I>x</i>", "i:x"},
        Case{"<color=#ff0000>r</color>", "c#ff0000ff:r"},
        Case{"<color=\"#00ff0080\">g</color>", "c#00ff0080:g"},
        Case{"<color=red>a<color=blue>b</color>c</color>", "c#ff0000ff:a|c#0000ffff:b|c#ff0000ff:c"},
        Case{"<size=20>s</size>", "s20:s"},
        Case{"<link=\"https://x.org/p\">policy</link>.", "l=https://x.org/p:policy|."},
        Case{"<link=terms>T</link>", "l=terms:T"},
        Case{"<b><i>x</b>y</i>", "b,i:x|i:y"},
        Case{"<b>runs to the end", "b:runs to the end"},
        Case{"<b></b>empty", "empty"},
        Case{"<u>x</u>", "<u>x</u>"},
        Case{"x</b>y", "x</b>y"},
        Case{"a < b > c", "a < b > c"},
        Case{"<3 :)", "<3 :)"},
        Case{"<b", "<b"},
        Case{"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
        Case{"<color>x</color>", "<color>x</color>"},
        Case{"<size=0>x</size>", "<size=0>x</size>"},
        Case{"<size=-3>x", "<size=-3>x"},
        Case{"<size=99999>x", "<size=99999>x"},
        Case{"<size=24.5px>s", "s24:s"},
        Case{"<size=.5e2>s", "s50:s"},
        Case{"<size=24,5>x", "<size=24,5>x"},
        Case{"<size=2e>x", "<size=2e>x"},
        Case{"<size=+20>x", "<size=+20>x"},
        Case{"<size=1e999>x", "<size=1e999>x"},
        Case{"<b=1>x", "<b=1>x"},
        Case{"<link=\"unclosed>x", "<link=\"unclosed>x"},
        Case{"<link=>x</link>", "l=:x"},
        Case{"ünïcödé <b>ß</b>", "ünïcödé |b:ß"}),
    [](const ::testing::TestParamInfo<Case>& p) { return uitest::ParamName(p.index, p.param.source); });

TEST(RichText, WithRichTextOffEveryTagIsText) {
  eng::RichText rt;
  eng::ParseRichText("<b>x</b>", false, eng::TextSpan{}, rt);
  EXPECT_EQ(Describe(rt), "<b>x</b>");
}

TEST(RichText, TheLabelsOwnStyleIsTheBase) {
  eng::TextSpan base;
  base.size = 30.f;
  base.bold = true;
  eng::RichText rt;
  // The base counts as style but not as an open tag. <size=50> replaces the 30 for c alone and
  // leaves the base's bold in place.
  eng::ParseRichText("a</b>b<size=50>c", true, base, rt);
  // A bold label stays bold: closing a <b> that was never opened is text.
  EXPECT_EQ(Describe(rt), "b,s30:a</b>b|b,s50:c");
}

TEST(RichText, LinksAreNumberedInOrder) {
  eng::RichText rt;
  eng::ParseRichText("<link=a>1</link> <link=b>2<link=c>3</link></link>", true, eng::TextSpan{}, rt);
  ASSERT_EQ(rt.links, (std::vector<std::string>{"a", "b", "c"}));
  // The space between the first two links belongs to neither, so it is a span without style. The
  // inner link takes over from b for its own text instead of adding to it.
  EXPECT_EQ(Describe(rt), "l=a:1| |l=b:2|l=c:3");
}

}  // namespace
