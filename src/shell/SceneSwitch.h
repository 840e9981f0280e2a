// SceneSwitch: a plain scene change from a button's click list. The scene
// transitions with their cover and advertising will take over from it.
#pragma once

#include <string>

#include "platform/core/Component.h"

class SceneSwitch : public eng::Behaviour {
 public:
  // Loads the named scene at the start of the next frame.
  void Load(std::string sceneName);

  static void Reflect(eng::TypeBuilder<SceneSwitch>& t);
};
