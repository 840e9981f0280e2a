// Text: a label drawn in its object's rectangle, optionally with rich text
// markup (see RichText.h) and word wrap.
//
// Layout is measured with Gui::Measure(), so tests and headless runs lay out
// exactly as FixedTextMeasure says. It is kept until the text, a style field
// or the rectangle's width changes; an unchanged label only draws. Layout
// happens in the Update step (and in SetText and the queries below), never
// while drawing: Draw uses the rectangle as it is, so an autoHeight label
// grows or shrinks only outside the draw walk. Links
// (<link="id">...</link>) can be hit-tested with LinkAt; TextLinkClick turns
// a tap on a link into a call with its id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace eng {

class TextMeasure;
struct TextStyle;

class Text : public Graphic {
 public:
  enum class HAlign : std::uint8_t { Left, Center, Right };
  enum class VAlign : std::uint8_t { Top, Middle, Bottom };

  struct Run {
    std::uint32_t begin = 0;  // byte range in plainText()
    std::uint32_t end = 0;
    std::uint32_t span = 0;  // index into the parsed spans
    float x = 0.f;           // from the line's left edge
    float y = 0.f;           // from the top of the text block (runs sit on the line's bottom)
    float width = 0.f;
  };
  struct Line {
    float y = 0.f;  // from the top of the text block
    float height = 0.f;
    float width = 0.f;
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
  };

  Text();

  std::string text;  // UTF-8
  // A string-table key (Strings.h): the label shows that text in the player's
  // language, again after every language change, until code calls SetText.
  std::string key;
  float fontSize = 40.f;
  bool bold = false;
  bool italic = false;
  // "TopLeft", "MiddleCenter", "BottomRight", ... (also "upper"/"lower",
  // "centre"; any order and case). Read at layout time.
  std::string alignment = "TopLeft";
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.f;
  // 0: off. Otherwise the lines close up, down to this spacing, when the text
  // is taller than its rectangle (a label that shows one to four lines).
  float minLineSpacing = 0.f;
  // Grow or shrink the rectangle's height to the text (a label in a scroll view).
  bool autoHeight = false;

  void Update() override;
  void Draw(Renderer& renderer) override;
  void SetText(std::string value);

  // The text after its key is resolved (the label as it shows now).
  const std::string& shownText() const;
  // Link hit-testing at a point on the reference canvas.
  std::string LinkAt(Vec2 point);
  // -1 when no link is under the point.
  int LinkIndexAt(Vec2 point);
  int linkCount();
  // "" for an index out of range.
  const std::string& LinkId(int index);

  // The laid-out text, brought up to date first.
  const std::vector<Line>& lines();
  const std::vector<Run>& runs();
  const std::string& plainText();
  // The text of one line, for tests and logs.
  std::string LineText(std::size_t line);
  float preferredHeight();
  float preferredWidth();
  // Times the layout was computed (a cheap way to see the cache working).
  int layoutCount() const { return layoutCount_; }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  // Brings the layout up to date; with resize, an autoHeight label's
  // rectangle follows it.
  void EnsureLayout(bool resize = true);
  // Puts the keyed text into `text` when the language changed since it last did.
  void ResolveKey();
  bool LayoutIsCurrent() const;
  // The rectangle's height (0 without an object).
  float RoomHeight() const;
  void Layout();
  TextStyle StyleOf(const TextSpan& span) const;
  float MeasureRange(std::uint32_t begin, std::uint32_t end, std::uint32_t span);
  void AddRun(std::uint32_t begin, std::uint32_t end, std::uint32_t span, float width);
  void EndLine(bool hard);
  // Top-left of the text block, and the horizontal offset of a line, inside the rectangle.
  float BlockTop() const;
  float LineLeft(const Line& line) const;
  void ParseAlignment();

  RichText parsed_;
  std::vector<Run> runs_;
  std::vector<Line> lines_;
  float blockHeight_ = 0.f;
  float blockWidth_ = 0.f;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;

  // What the layout was made from.
  bool laidOut_ = false;
  std::string laidText_;
  std::string laidAlignment_;
  float laidSize_ = 0.f;
  float laidSpacing_ = 0.f;
  float laidMinSpacing_ = 0.f;
  float laidHeight_ = 0.f;
  float laidWidth_ = 0.f;
  bool laidBold_ = false;
  bool laidItalic_ = false;
  bool laidRich_ = false;
  bool laidWrap_ = false;
  bool laidAutoHeight_ = false;
  const TextMeasure* laidMeasure_ = nullptr;
  int layoutCount_ = 0;
  int keyGeneration_ = -1;

  // Layout in progress.
  TextMeasure* measure_ = nullptr;
  float cursor_ = 0.f;
  std::uint32_t lineStart_ = 0;
};

}  // namespace eng
