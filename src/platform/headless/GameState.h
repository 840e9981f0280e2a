// GameState: the headless runner's `state FILE`, the game-wide values as JSON.
//
// What it writes comes from the classes' statics declarations (see
// platform/core/Statics.h): { "scene": "<active scene>", "SelectItemMenu": { ... }, ... }.
#pragma once

#include <string>

namespace eng {

class GameState {
 public:
  // The whole state as JSON text.
  static std::string ToJson();
  static bool WriteFile(const std::string& path);
};

}  // namespace eng
