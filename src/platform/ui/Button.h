// Button: runs its click list when pressed and released over it.
#pragma once

#include "platform/scene/ClickList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  ClickList onClick;

  void OnPointerUp(Vec2 point, bool over) override;
  // What a tap does; also used by tests and scripts.
  void Click();

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace eng
