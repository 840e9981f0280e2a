/*
 * Start hooks CoolDown to the click of each listed button, CoolDown disables the whole group and
 * loads the timer, and Update counts it down until Restore enables the group again. enabledO tells
 * the two phases apart, so Update does nothing while it is true.
 */
#include "shell/ButtonsCooldown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"

namespace {
eng::Button* ButtonOf(eng::GameObject* o) { return o ? o->GetComponent<eng::Button>() : nullptr; }
}  // namespace

void ButtonsCooldown::Start() {
  for (eng::GameObject* o : Butoane) {
    if (eng::Button* b = ButtonOf(o))
      b->onClick.AddListener(*this, [this] { CoolDown(); });
    else
      eng::Log("ButtonsCooldown on '" + gameObject()->Path() + "': an entry has no button");
  }
}

void ButtonsCooldown::CoolDown() {
  // A call during a running pause starts the full time again.
  TimeCD = TimeDisabled;
  for (eng::GameObject* o : Butoane)
    if (eng::Button* b = ButtonOf(o)) b->SetEnabled(false);
  enabledO = false;
}

void ButtonsCooldown::Update() {
  if (!enabledO && TimeCD > 0.f) TimeCD -= eng::Time::deltaTime();
  // Tested after the subtraction, so the frame that uses up the time also ends the pause; with
  // TimeDisabled at 0 the next Update does.
  if (TimeCD <= 0.f && !enabledO) Restore();
}

void ButtonsCooldown::Restore() {
  for (eng::GameObject* o : Butoane)
    if (eng::Button* b = ButtonOf(o)) b->SetEnabled(true);
  enabledO = true;
}

void ButtonsCooldown::Reflect(eng::TypeBuilder<ButtonsCooldown>& t) {
  t.Field("Butoane", &ButtonsCooldown::Butoane);
  t.Field("TimeDisabled", &ButtonsCooldown::TimeDisabled);
  t.Method("Restore", &ButtonsCooldown::Restore);
}

GS_REGISTER_COMPONENT(ButtonsCooldown);
