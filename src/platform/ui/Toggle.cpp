/*
 * A tap released over the toggle runs through Click and SetIsOn into SetIsOnWithoutNotify, which
 * stores the state and enables or disables the graphic to match before listeners hear of it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

namespace eng {

void Toggle::Awake() { RefreshGraphic(); }

void Toggle::OnPointerUp(Vec2 point, bool over) {
  Selectable::OnPointerUp(point, over);
  if (over) Click();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again stays silent, so a listener that sets it back causes no loop.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  RefreshGraphic();
}

void Toggle::Click() {
  if (!AcceptsPointer()) return;
  SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>();
  t.Field("isOn", &Toggle::isOn_);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOn);
  t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  t.Method("Click", &Toggle::Click);
}

GS_REGISTER_COMPONENT(Toggle);

}  // namespace eng
