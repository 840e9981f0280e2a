/*
 * Computes window rectangles with integer arithmetic and converts the remembered window state to
 * and from JSON text. A saved text goes through FromText, which checks only that the values are
 * usable numbers; FitsSomeDisplay is the separate test of whether that rectangle can still be
 * shown. FitPortrait gives the size and place when there is nothing to restore. Nothing is kept
 * between calls.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

int WindowPlacement::MarginFor(const WindowRect& usable) {
  // A twentieth of the shorter side, but at least 24: a 1920 x 1040 area gives 1040 / 20 = 52.
  return std::max(24, std::min(usable.w, usable.h) / 20);
}

WindowRect WindowPlacement::FitPortrait(const WindowRect& usable, int aspectW, int aspectH) {
  const int margin = MarginFor(usable);
  const long long roomW = std::max(0, usable.w - 2 * margin);
  const long long roomH = std::max(0, usable.h - 2 * margin);
  // The height limited by the room's height and by its width at this aspect.
  long long h = std::min(roomH, roomW * aspectH / aspectW);
  // For 1920 x 1040 at 9:16 the room is 1816 x 936, so h is min(936, 3228) = 936 and w is 526,
  // rounded down.
  long long w = h * aspectW / aspectH;
  // Both sides are replaced together even if one alone is short, so the minimum's own proportions
  // apply, and the result may then be larger than the room.
  if (w < kMinWidth || h < kMinHeight) {
    w = kMinWidth;
    h = kMinHeight;
  }
  WindowRect r;
  r.w = static_cast<int>(w);
  r.h = static_cast<int>(h);
  r.x = usable.x + (usable.w - r.w) / 2;
  r.y = usable.y + (usable.h - r.h) / 2;
  return r;
}

bool WindowPlacement::FitsSomeDisplay(const WindowRect& rect, const std::vector<WindowRect>& usable) {
  if (rect.w < kMinWidth || rect.h < kMinHeight) return false;
  return std::any_of(usable.begin(), usable.end(), [&](const WindowRect& u) {
    return rect.x >= u.x && rect.y >= u.y && static_cast<long long>(rect.x) + rect.w <= static_cast<long long>(u.x) + u.w &&
           static_cast<long long>(rect.y) + rect.h <= static_cast<long long>(u.y) + u.h;
  });
}

std::string WindowPlacement::ToText(const WindowState& state) {
  const nlohmann::json j = {{"x", state.rect.x},
                            {"y", state.rect.y},
                            {"w", state.rect.w},
                            {"h", state.rect.h},
                            {"fullscreen", state.fullscreen}};
  return j.dump();
}

std::optional<WindowState> WindowPlacement::FromText(const std::string& text) {
  // Malformed text yields a discarded value instead of an exception, and that is not an object, so
  // the next test turns it away too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  auto number = [&j](const char* key) -> std::optional<int> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    // Half the int range leaves room to add two of these values, such as x + w, without overflow.
    if (v < std::numeric_limits<int>::min() / 2 || v > std::numeric_limits<int>::max() / 2) return std::nullopt;
    return static_cast<int>(v);
  };
  const auto x = number("x");
  const auto y = number("y");
  const auto w = number("w");
  const auto h = number("h");
  if (!x || !y || !w || !h) return std::nullopt;
  WindowState s;
  s.rect = {*x, *y, *w, *h};
  const auto fs = j.find("fullscreen");
  s.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
  return s;
}

}  // namespace eng
