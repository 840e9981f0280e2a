/*
 * Turns marked-up text into plain text and styled spans in a single pass. Parser::Run looks for
 * tags, ReadTag splits one into name and value without judging it, and Apply decides whether it
 * means anything in the current state. Text is held back until a tag takes effect, then Append
 * writes it in the style that was open up to that point. A refused tag changes nothing and simply
 * becomes part of the held text.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace eng {

namespace {

constexpr float kMaxSize = 1000.f;

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes one of the names below or # with six or eight hex digits. out is written only on success.
bool ParseColor(std::string_view v, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
      {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},  {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},
  };
  for (const Named& n : kNames)
    if (EqualsNoCase(v, n.name)) {
      out = n.color;
      return true;
    }
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
  std::uint8_t ch[4] = {0, 0, 0, 255};
  // Seven characters give three rounds, nine give four, so without an alpha pair ch[3] keeps its
  // 255. "#ff800080" becomes 255, 128, 0, 128.
  for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const int hi = HexDigit(v[1 + i * 2]);
    const int lo = HexDigit(v[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// A plain decimal number ("12", "-3", "12.5", ".5", "2e1"), the whole of v. The
// checked text is read in the classic locale, so a decimal comma never counts;
// float std::from_chars is not in every standard library the game builds with.
bool ParseDecimal(std::string_view v, float& out) {
  std::size_t i = 0;
  // Moves i past a run of digits and returns how many there were, so zero tells the caller that
  // none stood here.
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
    return i - from;
  };
  if (i < v.size() && v[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < v.size() && v[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits may stand on either side of the point: "12." and ".5" pass, "." and "-" do not.
  if (mantissa == 0) return false;
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    ++i;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // The stream below would skip leading blanks and stop quietly at trailing characters, so the
  // whole text has to be checked first.
  if (i != v.size()) return false;
  std::istringstream in{std::string(v)};
  in.imbue(std::locale::classic());
  float x = 0.f;
  in >> x;
  // Catches text of the right form whose value does not fit a float, such as "1e99".
  if (in.fail()) return false;
  out = x;
  return true;
}

bool ParseSize(std::string_view v, float& out) {
  // "48px" reads as 48. A bare "px" keeps its letters and then fails as a number.
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  if (v.empty()) return false;
  float x = 0.f;
  if (!ParseDecimal(v, x)) return false;
  // Zero and negative sizes are refused although they parse as numbers.
  if (!(x > 0.f && x <= kMaxSize)) return false;
  out = x;
  return true;
}

// The views point into the source text, so a Tag is valid only as long as that text.
struct Tag {
  std::string_view name;
  std::string_view value;
  bool closing = false;
  bool hasValue = false;
  std::size_t length = 0;  // bytes from '<' to '>' included
};

// A tag at the start of s ("<...>"), or length 0 when s does not start one.
Tag ReadTag(std::string_view s) {
  Tag t;
  if (s.size() < 3 || s[0] != '<') return t;
  // The first '>' ends the tag, even inside quotes.
  const std::size_t close = s.find('>', 1);
  if (close == std::string_view::npos) return t;
  std::string_view inner = s.substr(1, close - 1);
  // In "<a <b>" the first '<' is plain text; refusing it here lets Run reach the second one.
  if (inner.find('<') != std::string_view::npos) return t;
  if (!inner.empty() && inner[0] == '/') {
    t.closing = true;
    inner.remove_prefix(1);
  }
  const std::size_t eq = inner.find('=');
  t.name = inner.substr(0, eq);
  if (eq != std::string_view::npos) {
    // Returning before length is set marks the tag as not well formed, here for something like
    // "</color=red>". The other fields may already be filled, so callers must test length first.
    if (t.closing) return t;
    std::string_view v = inner.substr(eq + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) {
      // An opening quote needs the same quote at the end. A value without quotes is taken as it
      // stands.
      if (v.back() != v.front()) return t;
      v = v.substr(1, v.size() - 2);
    }
    t.value = v;
    t.hasValue = true;
  }
  if (t.name.empty()) return t;
  t.length = close + 1;
  return t;
}

class Parser {
 public:
  Parser(const TextSpan& base, RichText& out) : base_(base), out_(out) {}

  // The text from textStart to i is pending. For "a<b>c</b>", the first tag flushes "a" plain, the
  // second flushes "c" bold, and the final Append gets nothing.
  void Run(std::string_view src, bool rich) {
    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < src.size()) {
      if (rich && src[i] == '<') {
        const Tag tag = ReadTag(src.substr(i));
        // When Apply refuses, textStart stays where it is, so the '<' and what follows remain in
        // the pending text.
        if (tag.length > 0 && Apply(tag, src.substr(textStart, i - textStart))) {
          i += tag.length;
          textStart = i;
          continue;
        }
      }
      ++i;
    }
    Append(src.substr(textStart));
  }

 private:
  // Applies a tag, first flushing the text before it in the old style.
  // False when the tag means nothing here, so it stays in the text.
  bool Apply(const Tag& t, std::string_view before) {
    enum Kind { kBold, kItalic, kColor, kSize, kLink, kNone } kind = kNone;
    if (EqualsNoCase(t.name, "b")) kind = kBold;
    else if (EqualsNoCase(t.name, "i")) kind = kItalic;
    else if (EqualsNoCase(t.name, "color")) kind = kColor;
    else if (EqualsNoCase(t.name, "size")) kind = kSize;
    else if (EqualsNoCase(t.name, "link")) kind = kLink;
    if (kind == kNone) return false;

    // Each kind has its own counter or stack, which is why closing one leaves the others open.
    // Append runs before the state changes, or the text inside the tag would lose its style.
    if (t.closing) {
      switch (kind) {
        case kBold: if (bold_ == 0) return false; Append(before); --bold_; return true;
        case kItalic: if (italic_ == 0) return false; Append(before); --italic_; return true;
        case kColor: if (colors_.empty()) return false; Append(before); colors_.pop_back(); return true;
        case kSize: if (sizes_.empty()) return false; Append(before); sizes_.pop_back(); return true;
        case kLink: if (links_.empty()) return false; Append(before); links_.pop_back(); return true;
        case kNone: return false;
      }
    }
    const bool wantsValue = kind == kColor || kind == kSize || kind == kLink;
    // Refuses both "<b=1>" and "<color>".
    if (wantsValue != t.hasValue) return false;
    switch (kind) {
      case kBold: Append(before); ++bold_; return true;
      case kItalic: Append(before); ++italic_; return true;
      case kColor: {
        Color c;
        // Checked before Append: after a refusal the caller still holds the pending text, and
        // flushing it here would put it in the output twice.
        if (!ParseColor(t.value, c)) return false;
        Append(before);
        colors_.push_back(c);
        return true;
      }
      case kSize: {
        float s = 0.f;
        if (!ParseSize(t.value, s)) return false;
        Append(before);
        sizes_.push_back(s);
        return true;
      }
      case kLink: {
        Append(before);
        // Each opening tag adds its own entry, even for a repeated id. Closing pops only the
        // index, because spans already written still refer to the entry.
        out_.links.emplace_back(t.value);
        links_.push_back(static_cast<int>(out_.links.size()) - 1);
        return true;
      }
      case kNone: return false;
    }
    return false;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    TextSpan s = base_;
    // Markup can add bold or italic to the base style but cannot take it away.
    s.bold = base_.bold || bold_ > 0;
    s.italic = base_.italic || italic_ > 0;
    // The innermost open tag decides, and closing it brings the outer value back.
    if (!sizes_.empty()) s.size = sizes_.back();
    if (!colors_.empty()) {
      s.hasColor = true;
      s.color = colors_.back();
    }
    s.link = links_.empty() ? -1 : links_.back();
    s.begin = static_cast<std::uint32_t>(out_.plain.size());
    out_.plain.append(text);
    s.end = static_cast<std::uint32_t>(out_.plain.size());
    // Joins text that a tag split without changing its style: "a<b></b>c" gives one span from 0 to
    // 2.
    if (!out_.spans.empty() && out_.spans.back().SameStyle(s) && out_.spans.back().end == s.begin)
      out_.spans.back().end = s.end;
    else
      out_.spans.push_back(s);
  }

  const TextSpan& base_;
  RichText& out_;
  int bold_ = 0;
  int italic_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<int> links_;
};

}  // namespace

// out is cleared before source is read, so neither source nor base may refer to storage inside
// out.
void ParseRichText(std::string_view source, bool rich, const TextSpan& base, RichText& out) {
  out.Clear();
  Parser p(base, out);
  p.Run(source, rich);
}

}  // namespace eng
