// Selectable: the shared part of pressable controls (Button, Toggle, Slider,
// Dropdown): the interactable flag and the tint it puts on its own graphic.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color pressedTint{210, 210, 210, 255};
  Color disabledTint{200, 200, 200, 160};

  void SetInteractable(bool on);
  bool AcceptsPointer() const override { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }

  void OnEnable() override { RefreshTint(); }
  void OnPointerDown(Vec2 point) override;
  void OnPointerUp(Vec2 point, bool over) override;

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  void RefreshTint();
  bool pressed_ = false;
};

}  // namespace eng
