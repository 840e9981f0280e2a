// Toggle: an on/off switch. A click flips it; its graphic (a check mark) is
// drawn only while it is on.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class Image;

class Toggle : public Selectable {
 public:
  // The check mark; may be on a child object.
  Image* graphic = nullptr;
  ValueEvent<bool> onValueChanged;

  void Awake() override;
  void OnPointerUp(Vec2 point, bool over) override;

  bool isOn() const { return isOn_; }
  // Notifies when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // What a tap does.
  void Click();

  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  void RefreshGraphic();
  bool isOn_ = false;
};

}  // namespace eng
