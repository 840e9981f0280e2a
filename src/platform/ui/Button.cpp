/*
 * Keeps a control's interactable and pressed state and shows it as a tint on the Graphic beside
 * it. Releasing a Button over itself also runs its click list.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  interactable = on;
  RefreshTint();
}

void Selectable::RefreshTint() {
  if (!gameObject()) return;
  // Disabled wins over pressed, so a control switched off during a press shows disabledTint.
  if (auto* g = gameObject()->GetComponent<Graphic>())
    g->tint = !interactable ? disabledTint : (pressed_ ? pressedTint : Color::White());
}

void Selectable::OnPointerDown(Vec2) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(Vec2, bool) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
  t.Method("SetInteractable", &Selectable::SetInteractable);
}

void Button::OnPointerUp(Vec2 point, bool over) {
  // The base call comes first so the pressed tint is gone before listeners run.
  Selectable::OnPointerUp(point, over);
  if (over) Click();
}

void Button::Click() {
  // Checked here as well because scripts call Click without a pointer event.
  if (!AcceptsPointer()) return;
  onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Method("Click", &Button::Click);
}

GS_REGISTER_COMPONENT(Button);

}  // namespace eng
