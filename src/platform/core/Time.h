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

enum class Key : std::uint8_t { Escape };

// The device's back key (Escape on the desktop) is one press per frame that
// the first handler to take it consumes, so stacked dialogs (settings over
// the rate dialog over the exit dialog) close one at a time:
//   if (Input::ConsumeBack()) Close();   // topmost handler first
// Handlers that only look use GetBackDown(); it reads false once consumed.
class Input {
 public:
  // True during the frame in which the key went down and no handler took it
  // yet (Escape = the device's back key).
  static bool GetKeyDown(Key key) { return key == Key::Escape && GetBackDown(); }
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
    backDown_ = false;
    backConsumed_ = false;
    pointer_ = {};
  }

 private:
  friend class Engine;
  static inline bool backDown_ = false;
  static inline bool backConsumed_ = false;
  static inline Vec2 pointer_{};
};

}  // namespace eng
