#include "shell/MenuMovement.h"

#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "shell/Guarded.h"

namespace {
constexpr float kSlideSeconds = 0.5f;

void SetUsable(eng::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}
}  // namespace

void MenuMovement::Start() {
  obiecte.assign(static_cast<std::size_t>(gameObject()->childCount()), nullptr);
  if (Next) Next->onClick.AddListener(shell::Guarded(this, [](MenuMovement& m) { m.ClickNext(); }));
  if (Prev) Prev->onClick.AddListener(shell::Guarded(this, [](MenuMovement& m) { m.ClickPrev(); }));
}

void MenuMovement::ClickNext() {
  if (ObiectCurent + 1 >= NrObiecte) {
    SetUsable(Next, false);
    return;
  }
  SetUsable(Prev, true);
  SetUsable(Next, true);
  Left = false;
  ++ObiectCurent;
  T = kSlideSeconds;
}

void MenuMovement::ClickPrev() {
  if (ObiectCurent <= 0) {
    SetUsable(Prev, false);
    return;
  }
  SetUsable(Prev, true);
  SetUsable(Next, true);
  Left = true;
  --ObiectCurent;
  T = kSlideSeconds;
}

void MenuMovement::Update() {
  if (T <= 0.f) return;
  const int gap = Left ? ObiectCurent + 1 : ObiectCurent;
  if (gap < 0 || static_cast<std::size_t>(gap) >= Distances.size()) {
    // A row with fewer distances than pages: this slide has nowhere to go.
    eng::Log("MenuMovement on '" + gameObject()->Path() + "': no distance for page " + std::to_string(gap));
    T = 0.f;
    return;
  }
  const float step = Distances[static_cast<std::size_t>(gap)] / 100.f * eng::kReferenceWidth * 2.f;
  gameObject()->rect.x += Left ? step : -step;
  T -= eng::Time::deltaTime();
}

void MenuMovement::Reflect(eng::TypeBuilder<MenuMovement>& t) {
  t.Field("NrObiecte", &MenuMovement::NrObiecte);
  t.Field("Distances", &MenuMovement::Distances);
  t.Field("Next", &MenuMovement::Next);
  t.Field("Prev", &MenuMovement::Prev);
  t.Field("Left", &MenuMovement::Left);
  t.Field("ObiectCurent", &MenuMovement::ObiectCurent);
  t.Field("T", &MenuMovement::T);
  t.Method("ClickNext", &MenuMovement::ClickNext);
  t.Method("ClickPrev", &MenuMovement::ClickPrev);
}

GS_REGISTER_COMPONENT(MenuMovement);
