// Camera: the view a scene is drawn through. Ours always shows the whole
// 1080 x 1920 canvas letterboxed into the window, so it has no settings; it
// fills the window as a phone's camera fills the screen, and its aspect ratio
// is the window's width over its height.
#pragma once

#include "platform/core/Component.h"

namespace eng {

class Camera : public Component {
 public:
  // Width over height of the screen; 0 when the screen has no size.
  float aspect() const;

  static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace eng
