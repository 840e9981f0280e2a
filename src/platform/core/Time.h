// Time and Input: per-frame facts the engine publishes for game code.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class Time {
 public:
  // Seconds since the previous frame (the same value for the whole frame).
  static float deltaTime() { return delta_; }
  // Seconds since the engine started, at the start of this frame.
  static double time() { return time_; }
  static std::uint64_t frameCount() { return frame_; }
  // Frames per second the loop sleeps to; the game sets 24.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kDefaultFrameRate; }
  // The engine's rate until the game sets its own.
  static constexpr int kDefaultFrameRate = 60;

 private:
  friend class Engine;
  static inline float delta_ = 0.f;
  static inline double time_ = 0.0;
  static inline std::uint64_t frame_ = 0;
  static inline int targetFrameRate_ = kDefaultFrameRate;
};

// Keys the game reads. Escape is the device's back key (a Back event); the
// others arrive as KeyDown events with their modifiers.
enum class Key : std::uint8_t { Escape, Tab, Return, Space, Up, Down, Left, Right, Z, Y };
inline constexpr int kKeyCount = 10;
// Modifier bits of a key press; a press matches only its exact set.
enum KeyMods : std::uint8_t { kNoMods = 0, kShift = 1, kCtrl = 2 };

// The device's back key (Escape on the desktop) is one press per frame that
// the first handler to take it consumes, so stacked dialogs (settings over
// the rate dialog over the exit dialog) close one at a time:
//   if (Input::ConsumeBack()) Close();   // topmost handler first
// Handlers that only look use GetBackDown(); it reads false once consumed.
// Other keys work the same way: ConsumeKey takes a press for one handler.
class Input {
 public:
  // True during the frame in which the key went down (with no modifier; for
  // Escape, any back press) and no handler took it yet.
  static bool GetKeyDown(Key key) { return key == Key::Escape ? GetBackDown() : GetKeyDown(key, kNoMods); }
  static bool GetKeyDown(Key key, std::uint8_t mods) {
    const int k = static_cast<int>(key);
    if (key == Key::Escape || k >= kKeyCount || mods > 3) return false;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << mods);
    return (keysDown_[k] & bit) && !(keysConsumed_[k] & bit);
  }
  // Takes this frame's press of key with exactly mods: true for the first caller only.
  static bool ConsumeKey(Key key, std::uint8_t mods = kNoMods) {
    if (key == Key::Escape) return ConsumeBack();
    if (!GetKeyDown(key, mods)) return false;
    keysConsumed_[static_cast<int>(key)] |= static_cast<std::uint8_t>(1u << mods);
    return true;
  }
  static bool GetBackDown() { return backDown_ && !backConsumed_; }
  // Takes this frame's back press: true for the first caller only.
  static bool ConsumeBack() {
    if (!GetBackDown()) return false;
    backConsumed_ = true;
    return true;
  }
  static Vec2 pointerPosition() { return pointer_; }
  // Forgets this frame's input (tests, engine start).
  static void Reset() {
    EndFrame();
    pointer_ = {};
  }

 private:
  friend class Engine;
  static void PressKey(Key key, std::uint8_t mods) {
    const int k = static_cast<int>(key);
    if (key == Key::Escape || k >= kKeyCount || mods > 3) return;
    keysDown_[k] |= static_cast<std::uint8_t>(1u << mods);
  }
  static void EndFrame() {
    backDown_ = false;
    backConsumed_ = false;
    for (int k = 0; k < kKeyCount; ++k) keysDown_[k] = keysConsumed_[k] = 0;
  }
  static inline bool backDown_ = false;
  static inline bool backConsumed_ = false;
  // Per key, one bit per modifier set pressed (or taken) this frame.
  static inline std::uint8_t keysDown_[kKeyCount] = {};
  static inline std::uint8_t keysConsumed_[kKeyCount] = {};
  static inline Vec2 pointer_{};
};

}  // namespace eng
