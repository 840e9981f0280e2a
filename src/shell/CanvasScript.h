// CanvasScript: classifies the screen's aspect ratio when it is created.
// The camera is the `eng::Camera` on the object named "Main Camera"; it fills
// the screen, so its aspect ratio is the screen's width over its height.
// Without that object or without a camera on it the class keeps its value.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Camera;
}

class CanvasScript : public eng::Behaviour {
 public:
  enum class AspectRatios { Normal = 0, High = 1, Wide = 2 };

  static inline AspectRatios AspectRatio = AspectRatios::Normal;
  static inline float BannerHeight = 0.f;
  static inline float BannerWidth = 0.f;
  static inline bool showGui = false;

  // The camera of "Main Camera", found at creation; null once it is gone.
  eng::Handle<eng::Camera> currentCamera;
  float currentAspectRatio = 0.f;

  void Awake() override;

  // Normal for exactly 9:16 portrait, High for taller screens, Wide otherwise.
  static AspectRatios Classify(float width, float height);

  static void Reflect(eng::TypeBuilder<CanvasScript>& t);
};
