// CanvasScript: classifies the screen's aspect ratio when it is created.
// The camera is the object named "Main Camera"; our camera always fills the
// screen, so its aspect ratio is the screen's width over its height.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

class CanvasScript : public eng::Behaviour {
 public:
  enum class AspectRatios { Normal = 0, High = 1, Wide = 2 };

  static inline AspectRatios AspectRatio = AspectRatios::Normal;
  static inline float BannerHeight = 0.f;
  static inline float BannerWidth = 0.f;
  static inline bool showGui = false;

  // The "Main Camera" object found at creation.
  eng::GameObject* currentCamera = nullptr;
  float currentAspectRatio = 0.f;

  void Awake() override;

  // Normal for exactly 9:16 portrait, High for taller screens, Wide otherwise.
  static AspectRatios Classify(float width, float height);

  static void Reflect(eng::TypeBuilder<CanvasScript>& t);
};
