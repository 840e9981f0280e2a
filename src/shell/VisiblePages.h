// VisiblePages: keeps the pages (children) of a carousel row active only while
// they overlap the canvas, so a page that has slid off screen costs no drawing
// on any backend, not even the walk over its pictures. It sits
// after the row's MenuMovement on the same object, so it sees each frame's
// step before the frame is drawn: a page coming in is drawn from its first
// sliver, one going out is switched off once it is wholly gone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class VisiblePages : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<VisiblePages>& t);

 private:
  void Refresh();
  // Where the row was at the last refresh: a row at rest costs one comparison.
  eng::Rect last_{};
  bool known_ = false;
};
