// WindowPlacement: where the game's window opens. The canvas is portrait, so
// the window takes the largest portrait size that fits the display's usable
// area with a margin; a size and position the player chose last time are kept
// while they still fit a display. Pure functions, so tests can try any screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct WindowRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const WindowRect&) const = default;
};

// What the window remembers between runs (the windowed rectangle, even when it
// was left in full screen).
struct WindowState {
  WindowRect rect;
  bool fullscreen = false;
};

namespace WindowPlacement {

// The smallest window the game opens or keeps.
inline constexpr int kMinWidth = 180;
inline constexpr int kMinHeight = 320;

// Room left around the window, enough for a title bar and the frame.
int MarginFor(const WindowRect& usable);

// The largest aspectW : aspectH rectangle inside `usable` less the margin on
// every side, centred in it. Never below the minimum size.
WindowRect FitPortrait(const WindowRect& usable, int aspectW, int aspectH);

// Whether a remembered rectangle lies wholly inside one of the usable areas and
// is at least the minimum size.
bool FitsSomeDisplay(const WindowRect& rect, const std::vector<WindowRect>& usable);

// The saved state as JSON text, and back (nothing for text that is not one).
std::string ToText(const WindowState& state);
std::optional<WindowState> FromText(const std::string& text);

}  // namespace WindowPlacement

}  // namespace eng
