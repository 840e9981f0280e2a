// RectMask: a window onto its object's rectangle. Images on the object and
// below it draw only the part inside that rectangle (the renderer clips them,
// so a picture larger than its frame shows cut at the frame's edge), and a
// press outside it reaches none of them. A photo framed from the waist up is
// the whole figure under a mask the size of the photo.
//
// The nearest mask above an image counts; text is not clipped.
#pragma once

#include "platform/core/Component.h"

namespace eng {

class RectMask : public Component {
 public:
  RectMask();
  static void Reflect(TypeBuilder<RectMask>& t);
};

}  // namespace eng
