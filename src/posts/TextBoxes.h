// TextBoxes: four caption boxes over the post view, one after another. Each
// of the first three stays Timer seconds, plays its "TextClose" animation for
// 0.8 s and hands over to the next; the last stays 20 s and closes too.
// The chain starts over, from the first box, each time its object becomes
// active (a new post in the same visit).
#pragma once

#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

class TextBoxes : public eng::Behaviour {
 public:
  static constexpr float kCloseSeconds = 0.8f;
  static constexpr float kLastSeconds = 20.f;

  eng::GameObject* Text1 = nullptr;
  eng::GameObject* Text2 = nullptr;
  eng::GameObject* Text3 = nullptr;
  eng::GameObject* Text4 = nullptr;
  float Timer = 3.f;

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<TextBoxes>& t);

 private:
  eng::Task Chain();
};
