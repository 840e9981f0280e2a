/*
 * Computes the aspect ratio afresh on each call.
 */
#include "platform/ui/Camera.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"

namespace eng {

float Camera::aspect() const {
  const Vec2 screen = Gui::ScreenSize();
  // The negated comparisons also turn a NaN size into 0.
  if (!(screen.x > 0.f) || !(screen.y > 0.f)) return 0.f;
  return screen.x / screen.y;
}

void Camera::Reflect(TypeBuilder<Camera>&) {}

GS_REGISTER_COMPONENT(Camera);

}  // namespace eng
