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
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

 private:
  friend class Engine;
  static inline float delta_ = 0.f;
  static inline double time_ = 0.0;
  static inline std::uint64_t frame_ = 0;
  static inline int targetFrameRate_ = 60;
};

enum class Key : std::uint8_t { Escape };

class Input {
 public:
  // True during the frame in which the key went down (Escape = the device's back key).
  static bool GetKeyDown(Key key) { return key == Key::Escape && escapeDown_; }
  static Vec2 pointerPosition() { return pointer_; }

 private:
  friend class Engine;
  static inline bool escapeDown_ = false;
  static inline Vec2 pointer_{};
};

}  // namespace eng
