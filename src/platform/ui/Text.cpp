/*
 * Lays a string out as lines of styled runs, draws them and finds the link under a point.
 * EnsureLayout is the gate: it resolves the key, compares the inputs with the copies kept from the
 * last layout, and calls Layout only when one differs. Runs hold byte ranges and span indexes into
 * parsed_, so parsed_, runs_ and lines_ belong together and are read after EnsureLayout. Places
 * are kept in the object's own units; drawing and hit-testing add scale and alignment.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Strings.h"

namespace eng {

namespace {
const std::string kNoLink;

// Every test starts in English, whatever the one before chose.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("Strings")
    .Shown([](StateWriter& w) { w.String("Language", std::string(Strings::Code())); })
    .OnRestore([] { Strings::Reset(); });

// Counting \r as a space makes a \r\n ending work: spaces held before a break are dropped, and the
// \r goes with them.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsBreak(char c) { return c == '\n'; }

// Bytes of the UTF-8 sequence starting at s[i] (1 for a stray byte, so we always move on).
std::size_t CodePointLength(const std::string& s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The first byte gives the expected length: 0xE2 shifted right by 4 is 0xE, so 3 bytes. The loop
  // below stops at a byte that doesn't continue the sequence, so a damaged one can't swallow the
  // next character.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  n = std::min(n, s.size() - i);
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
  return n;
}

bool Contains(const std::string& haystack, const char* needle) { return haystack.find(needle) != std::string::npos; }
}  // namespace

Text::Text() { raycastTarget = true; }

// [SECTION] Public

void Text::SetText(std::string value) {
  // Code that writes a label owns its text from then on.
  key.clear();
  text = std::move(value);
  if (autoHeight) EnsureLayout();  // the scroll view around it sees the new height at once
}

void Text::Update() { EnsureLayout(); }

void Text::Draw(Renderer& renderer) {
  // Text changed later in the frame (a sequence) is drawn as laid out now,
  // in the rectangle as it is; the next Update resizes it.
  EnsureLayout(/*resize=*/false);
  if (runs_.empty()) return;
  const Rect wr = gameObject()->WorldRect();
  const Rect& own = gameObject()->rect;
  // Converts the object's own units to the canvas: 200 wide shown 300 wide gives 1.5. Height
  // serves when the width is 0.
  const float s = own.w > 0.f ? wr.w / own.w : (own.h > 0.f ? wr.h / own.h : 1.f);
  Rect clip;
  const bool clipped = ClipRect(clip);
  const float top = BlockTop();
  for (const Line& line : lines_) {
    const float ly = wr.y + (top + line.y) * s;
    // Only lines wholly inside a viewport are drawn: the renderer has no clip,
    // and a line half scrolled out would run over the viewport's frame.
    constexpr float kSlack = 0.5f;
    if (clipped && (ly < clip.y - kSlack || ly + line.height * s > clip.y + clip.h + kSlack)) continue;
    const float lx = LineLeft(line);
    for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const Run& run = runs_[r];
      const TextSpan& span = parsed_.spans[run.span];
      TextStyle style = StyleOf(span);
      style.size *= s;
      style.width = run.width * s;
      // Colour is applied here and is no layout input, so changing the label's colour costs no new
      // layout.
      style.color = Modulate(span.hasColor ? span.color : color);
      if (style.color.a == 0) continue;
      const std::string_view piece = std::string_view(parsed_.plain).substr(run.begin, run.end - run.begin);
      renderer.DrawText(piece, wr.x + (lx + run.x) * s, wr.y + (top + run.y) * s, style);
    }
  }
}

int Text::LinkIndexAt(Vec2 point) {
  EnsureLayout();
  if (!gameObject() || parsed_.links.empty()) return -1;
  const Rect wr = gameObject()->WorldRect();
  const Rect& own = gameObject()->rect;
  const float s = own.w > 0.f && wr.w > 0.f ? wr.w / own.w : 1.f;
  // Brings the point into the units the runs are kept in, the reverse of Draw: with s = 1.5, a
  // point 150 right of the edge is at 100.
  const Vec2 p{(point.x - wr.x) / s, (point.y - wr.y) / s};
  const float top = BlockTop();
  for (const Line& line : lines_) {
    if (p.y < top + line.y || p.y >= top + line.y + line.height) continue;
    const float lx = LineLeft(line);
    for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const Run& run = runs_[r];
      const int link = parsed_.spans[run.span].link;
      if (link >= 0 && p.x >= lx + run.x && p.x < lx + run.x + run.width) return link;
    }
  }
  return -1;
}

std::string Text::LinkAt(Vec2 point) { return LinkId(LinkIndexAt(point)); }

int Text::linkCount() {
  EnsureLayout();
  return static_cast<int>(parsed_.links.size());
}

const std::string& Text::LinkId(int index) {
  EnsureLayout();
  if (index < 0 || index >= static_cast<int>(parsed_.links.size())) return kNoLink;
  return parsed_.links[static_cast<std::size_t>(index)];
}

const std::vector<Text::Line>& Text::lines() {
  EnsureLayout();
  return lines_;
}

const std::vector<Text::Run>& Text::runs() {
  EnsureLayout();
  return runs_;
}

const std::string& Text::plainText() {
  EnsureLayout();
  return parsed_.plain;
}

std::string Text::LineText(std::size_t line) {
  EnsureLayout();
  std::string out;
  if (line >= lines_.size()) return out;
  const Line& l = lines_[line];
  for (std::uint32_t r = l.firstRun; r < l.firstRun + l.runCount; ++r)
    out.append(parsed_.plain, runs_[r].begin, runs_[r].end - runs_[r].begin);
  return out;
}

float Text::preferredHeight() {
  EnsureLayout();
  return blockHeight_;
}

float Text::preferredWidth() {
  EnsureLayout();
  return blockWidth_;
}

// [SECTION] Layout

bool Text::LayoutIsCurrent() const {
  const float width = gameObject() ? gameObject()->rect.w : 0.f;
  // Height counts as an input only with minLineSpacing on, since only then does it affect the line
  // places; BlockTop reads it afresh for vertical alignment. The measurer is compared by address,
  // so swapping it lays the text out again.
  return laidOut_ && laidText_ == text && laidAlignment_ == alignment && laidSize_ == fontSize &&
         laidSpacing_ == lineSpacing && laidWidth_ == width && laidBold_ == bold && laidItalic_ == italic &&
         laidMinSpacing_ == minLineSpacing && (minLineSpacing <= 0.f || laidHeight_ == RoomHeight()) &&
         laidRich_ == richText && laidWrap_ == wrap && laidAutoHeight_ == autoHeight &&
         laidMeasure_ == &Gui::Measure();
}

float Text::RoomHeight() const { return gameObject() ? gameObject()->rect.h : 0.f; }

// Must run before LayoutIsCurrent, so that a new language shows up there as a changed text. It
// overwrites text, so while a key is set, a direct write to text lasts at most until the
// generation moves on.
void Text::ResolveKey() {
  if (key.empty() || keyGeneration_ == Strings::Generation()) return;
  keyGeneration_ = Strings::Generation();
  text = Strings::Get(key);
}

const std::string& Text::shownText() const {
  return key.empty() || keyGeneration_ == Strings::Generation() ? text : Strings::Get(key);
}

void Text::EnsureLayout(bool resize) {
  ResolveKey();
  if (LayoutIsCurrent()) {
    // The lines can be current while the height isn't: after a layout made in Draw, which leaves
    // the rectangle alone, or when other code set the height.
    if (resize && autoHeight && gameObject() && gameObject()->rect.h != blockHeight_) gameObject()->rect.h = blockHeight_;
    return;
  }
  Layout();
  // A new field that Layout reads needs a copy here and a test in LayoutIsCurrent; without them,
  // changing it would leave the old lines on screen.
  laidOut_ = true;
  laidText_ = text;
  laidAlignment_ = alignment;
  laidSize_ = fontSize;
  laidSpacing_ = lineSpacing;
  laidMinSpacing_ = minLineSpacing;
  laidHeight_ = RoomHeight();
  laidWidth_ = gameObject() ? gameObject()->rect.w : 0.f;
  laidBold_ = bold;
  laidItalic_ = italic;
  laidRich_ = richText;
  laidWrap_ = wrap;
  laidAutoHeight_ = autoHeight;
  laidMeasure_ = &Gui::Measure();
  if (resize && autoHeight && gameObject()) gameObject()->rect.h = blockHeight_;
}

TextStyle Text::StyleOf(const TextSpan& span) const {
  TextStyle style;
  style.size = span.size;
  style.bold = span.bold;
  style.italic = span.italic;
  style.color = color;
  return style;
}

// Works only while Layout runs, because measure_ is null outside it.
float Text::MeasureRange(std::uint32_t begin, std::uint32_t end, std::uint32_t span) {
  if (end <= begin) return 0.f;
  return measure_->Width(std::string_view(parsed_.plain).substr(begin, end - begin), StyleOf(parsed_.spans[span]));
}

void Text::AddRun(std::uint32_t begin, std::uint32_t end, std::uint32_t span, float width) {
  if (end <= begin) return;
  // Joins a piece to the run before it when the span is the same and the bytes follow on: "ab cd"
  // in one style becomes one run, bytes 0 to 5. The size check keeps the first piece of a new line
  // from joining the line above.
  if (runs_.size() > lineStart_ && runs_.back().span == span && runs_.back().end == begin) {
    runs_.back().end = end;
    runs_.back().width += width;
  } else {
    Run r;
    r.begin = begin;
    r.end = end;
    r.span = span;
    r.x = cursor_;
    r.width = width;
    runs_.push_back(r);
  }
  cursor_ += width;
}

// Closes the current line even when it has no runs, which is how blank lines come about. Resetting
// lineStart_ and cursor_ starts the next one.
void Text::EndLine(bool) {
  Line line;
  line.firstRun = lineStart_;
  line.runCount = static_cast<std::uint32_t>(runs_.size()) - lineStart_;
  line.width = cursor_;
  lines_.push_back(line);
  lineStart_ = static_cast<std::uint32_t>(runs_.size());
  cursor_ = 0.f;
}

void Text::Layout() {
  ++layoutCount_;
  measure_ = &Gui::Measure();
  ParseAlignment();
  TextSpan base;
  base.size = std::max(0.f, fontSize);
  base.bold = bold;
  base.italic = italic;
  ParseRichText(text, richText, base, parsed_);
  runs_.clear();
  lines_.clear();
  cursor_ = 0.f;
  lineStart_ = 0;

  const std::string& s = parsed_.plain;
  const auto n = static_cast<std::uint32_t>(s.size());
  const float maxWidth = gameObject() ? gameObject()->rect.w : 0.f;
  const bool wrapping = wrap && maxWidth > 0.f;

  // Adds [b, e) as runs, one per span it crosses, and returns its width; with
  // dryRun it only measures.
  auto pieces = [&](std::uint32_t b, std::uint32_t e, bool dryRun) {
    float total = 0.f;
    // Spans cover the text in order: the first one to look at ends after b.
    auto it = std::upper_bound(parsed_.spans.begin(), parsed_.spans.end(), b,
                               [](std::uint32_t pos, const TextSpan& sp) { return pos < sp.end; });
    // With spans 0 to 2 and 2 to 4, the range 1 to 3 gives the pieces 1 to 2 and 2 to 3, each
    // measured in its own style.
    for (; it != parsed_.spans.end() && it->begin < e; ++it) {
      const auto k = static_cast<std::uint32_t>(it - parsed_.spans.begin());
      const std::uint32_t pb = std::max(b, it->begin);
      const std::uint32_t pe = std::min(e, it->end);
      const float w = MeasureRange(pb, pe, k);
      total += w;
      if (!dryRun) AddRun(pb, pe, k, w);
    }
    return total;
  };

  // Spaces are held back until the next word shows whether they are needed: a word that stays on
  // the line places them, while a break or the end of the text drops them. Spaces that open a line
  // after a hard break are kept as an indent.
  bool hasPending = false;
  std::uint32_t pendingBegin = 0;
  std::uint32_t pendingEnd = 0;
  std::uint32_t i = 0;
  while (i < n) {
    const char c = s[i];
    if (IsBreak(c)) {
      EndLine(true);
      hasPending = false;
      ++i;
      continue;
    }
    if (IsSpace(c)) {
      if (!hasPending) pendingBegin = i;
      hasPending = true;
      pendingEnd = ++i;
      continue;
    }
    std::uint32_t j = i;
    while (j < n && !IsSpace(s[j]) && !IsBreak(s[j])) ++j;
    const float wordWidth = pieces(i, j, true);
    const float spaceWidth = hasPending ? pieces(pendingBegin, pendingEnd, true) : 0.f;
    const bool lineEmpty = runs_.size() == lineStart_;
    // With 100 of room, cursor 60, a space of 10 and a word of 40 come to 110, so the word starts
    // a new line. An empty line isn't ended here, or an overlong first word would leave a blank
    // line above it.
    if (wrapping && !lineEmpty && cursor_ + spaceWidth + wordWidth > maxWidth) {
      EndLine(false);  // spaces at a soft break are dropped
    } else if (hasPending) {
      pieces(pendingBegin, pendingEnd, false);
    }
    hasPending = false;
    if (wrapping && cursor_ + wordWidth > maxWidth) {
      // A word wider than the whole line is broken between characters.
      std::uint32_t k = i;
      while (k < j) {
        const auto e = static_cast<std::uint32_t>(k + CodePointLength(s, k));
        const float w = pieces(k, e, true);
        // A line takes at least one character, even one wider than the rectangle. At 30 a
        // character and 100 of room, three fit (90) and the fourth (120) starts a new line.
        if (runs_.size() > lineStart_ && cursor_ + w > maxWidth) EndLine(false);
        pieces(k, e, false);
        k = e;
      }
    } else {
      pieces(i, j, false);
    }
    i = j;
  }
  EndLine(true);

  // Line heights and the runs' vertical places.
  TextStyle baseStyle = StyleOf(base);
  const float spacing = std::max(0.f, lineSpacing);
  float y = 0.f;
  blockWidth_ = 0.f;
  for (Line& line : lines_) {
    // A blank line takes the base style's height; a line with runs takes that of its tallest run,
    // even when the base is taller.
    float h = measure_->LineHeight(baseStyle);
    if (line.runCount > 0) {
      h = 0.f;
      for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
        h = std::max(h, measure_->LineHeight(StyleOf(parsed_.spans[runs_[r].span])));
    }
    line.y = y;
    line.height = h * spacing;
    // Lowers the smaller runs so that the bottoms meet: beside a height of 40, one of 20 starts 20
    // down at spacing 1.
    for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
      runs_[r].y = y + (h - measure_->LineHeight(StyleOf(parsed_.spans[runs_[r].span]))) * spacing;
    y += line.height;
    blockWidth_ = std::max(blockWidth_, line.width);
  }
  // Too tall for its rectangle: the lines close up as far as allowed.
  const float room = RoomHeight();
  if (minLineSpacing > 0.f && !autoHeight && room > 0.f && y > room && spacing > minLineSpacing) {
    // Fits the block to the room, but not below the minimum. At spacing 1, a height of 160 in a
    // room of 100 gives k = 0.625 and ends at 100; with a minimum of 0.8 it ends at 128 and still
    // runs over. Places and line heights shrink, the letters don't.
    const float k = std::max(minLineSpacing, spacing * room / y) / spacing;
    for (Line& line : lines_) {
      line.y *= k;
      line.height *= k;
    }
    for (Run& run : runs_) run.y *= k;
    y *= k;
  }
  // A text that is nothing at all takes no room.
  blockHeight_ = parsed_.plain.empty() ? 0.f : y;
  // The final EndLine leaves one line even for an empty text; it is removed here to match the zero
  // height.
  if (parsed_.plain.empty()) lines_.clear();
  measure_ = nullptr;
}

void Text::ParseAlignment() {
  std::string a = alignment;
  for (char& ch : a)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  const bool right = Contains(a, "right");
  const bool center = Contains(a, "center") || Contains(a, "centre");
  const bool left = Contains(a, "left");
  const bool bottom = Contains(a, "bottom") || Contains(a, "lower");
  const bool middle = Contains(a, "middle");
  const bool topWord = Contains(a, "top") || Contains(a, "upper");
  // When words clash, right wins over center and left, and bottom over middle and top. An axis
  // without a word falls back to left or top, so "Center" alone means top center.
  hAlign_ = right ? HAlign::Right : center ? HAlign::Center : HAlign::Left;
  vAlign_ = bottom ? VAlign::Bottom : middle ? VAlign::Middle : VAlign::Top;
  if (!(right || center || left || bottom || middle || topWord))
    Log("Text on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "': unknown alignment '" +
        alignment + "', using TopLeft");
}

float Text::BlockTop() const {
  const float h = gameObject() ? gameObject()->rect.h : 0.f;
  switch (vAlign_) {
    case VAlign::Top: return 0.f;
    // A block taller than the rectangle gets a negative top: 140 in 100 starts at -20 and runs
    // over equally at both ends.
    case VAlign::Middle: return (h - blockHeight_) * 0.5f;
    case VAlign::Bottom: return h - blockHeight_;
  }
  return 0.f;
}

float Text::LineLeft(const Line& line) const {
  const float w = gameObject() ? gameObject()->rect.w : 0.f;
  switch (hAlign_) {
    case HAlign::Left: return 0.f;
    case HAlign::Center: return (w - line.width) * 0.5f;
    case HAlign::Right: return w - line.width;
  }
  return 0.f;
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Field("text", &Text::text);
  t.Field("key", &Text::key);
  t.Field("fontSize", &Text::fontSize);
  t.Field("bold", &Text::bold);
  t.Field("italic", &Text::italic);
  t.Field("alignment", &Text::alignment);
  t.Field("richText", &Text::richText);
  t.Field("wrap", &Text::wrap);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("minLineSpacing", &Text::minLineSpacing);
  t.Field("autoHeight", &Text::autoHeight);
  t.Method("SetText", &Text::SetText);
}

GS_REGISTER_COMPONENT(Text);

}  // namespace eng
