// DrawList: one frame's draw calls in order, and where it differs from the
// frame before.
//
// The renderer records every call and draws at Present. A list equal to the
// previous frame's (same clear colour, same calls, text compared by content)
// is not drawn at all. Otherwise the calls between the longest shared start
// and the longest shared end are the change: their screen bounds, in this
// frame and in the last, are the damage, and only those rectangles are drawn
// again (every call that touches them, in order, clipped to them). Outside
// the damage only shared calls touch a pixel, in the same order, so it is
// already right. A change too large to be worth patching (or a new clear
// colour) draws the whole frame. The renderer leaves out calls that touch no
// screen pixel, so a page slid off the canvas costs nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

struct Sprite;

class DrawList {
 public:
  // More rectangles than this are drawn as their bounding box.
  static constexpr std::size_t kMaxDamageRects = 32;

  struct Command {
    enum class Kind : std::uint8_t { Sprite, Screen, Fill, Text };
    Kind kind = Kind::Fill;
    const Sprite* sprite = nullptr;
    Rect rect;  // reference pixels; window pixels for Screen; x, y for Text
    Color color;
    TextStyle style;
    std::size_t textStart = 0;  // into the frame's text
    std::size_t textLength = 0;
    SDL_Rect bounds{};  // the screen pixels it can touch
    bool clipped = false;  // a sprite drawn only inside `clip` (screen pixels)
    SDL_Rect clip{};
  };

  DrawList();

  // Starts a frame. The frame before becomes the one compared with only if it
  // was drawn (a frame never shown compares with what is on screen).
  void Begin(Color clear, bool lastWasDrawn);
  void Add(Command c, std::string_view text = {});
  const std::vector<Command>& commands() const { return current_.commands; }
  std::string_view TextOf(const Command& c) const { return current_.Text(c); }
  Color clear() const { return current_.clear; }

  // The same calls and clear colour as the frame before.
  bool SameAsPrevious() const;
  // How many calls from the first on are the same as the frame before's
  // (0 without one, or under a new clear colour).
  std::size_t SharedStart() const;
  // The rectangles to draw again (screen pixels, inside width x height);
  // false when the whole screen must be drawn.
  bool Damage(int width, int height, std::vector<SDL_Rect>& out) const;

 private:
  struct Frame {
    std::vector<Command> commands;
    std::string texts;  // the text of Text commands, end to end
    Color clear;
    std::string_view Text(const Command& c) const {
      return std::string_view(texts).substr(c.textStart, c.textLength);
    }
  };
  bool Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const;

  Frame current_, previous_;
  bool havePrevious_ = false;
  mutable std::vector<SDL_Rect> scratch_;
};

}  // namespace eng
