// Rich text markup: <b>, <i>, <color=#rrggbb(aa)>, <size=N>, <link="id">
// (each closed by its </...>), turned into plain text and styled spans.
//
// Anything that is not a well-formed tag of these kinds is shown as text,
// and so is a closing tag with nothing open to close. Tags left open at the
// end run to the end of the text. Closing one kind never closes another, so
// "<b><i>x</b>y</i>" is bold-italic "x" and italic "y".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct TextSpan {
  std::uint32_t begin = 0;  // byte range in RichText::plain
  std::uint32_t end = 0;
  float size = 40.f;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // false: the label's own colour
  Color color;
  int link = -1;  // index into RichText::links

  bool SameStyle(const TextSpan& o) const {
    return size == o.size && bold == o.bold && italic == o.italic && hasColor == o.hasColor &&
           (!hasColor || color == o.color) && link == o.link;
  }
};

struct RichText {
  std::string plain;
  std::vector<TextSpan> spans;  // cover plain in order, no gaps
  std::vector<std::string> links;

  void Clear() {
    plain.clear();
    spans.clear();
    links.clear();
  }
};

// Fills `out` (reusing its storage). With rich off every character is text.
void ParseRichText(std::string_view source, bool rich, const TextSpan& base, RichText& out);

}  // namespace eng
