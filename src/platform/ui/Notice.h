// Notice: a short message to the player, drawn over the scene for a few
// seconds ("The album is full..."). Show() builds it as the last top-level
// object, so it is drawn above everything, and replaces a notice still up.
// It catches no taps.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace eng {

class GameObject;

class Notice : public Behaviour {
 public:
  static constexpr const char* kObjectName = "Notice";
  static constexpr float kDefaultSeconds = 4.f;

  float Seconds = kDefaultSeconds;  // left on screen

  void Update() override;

  // Nothing (a log line only) when no world is running.
  static GameObject* Show(const std::string& text, float seconds = kDefaultSeconds);

  static void Reflect(TypeBuilder<Notice>& t);
};

}  // namespace eng
