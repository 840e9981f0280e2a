/*
 * Slides a row of pages sideways by changing its object's rect.x. A click only changes
 * ObiectCurent and loads T; Update then moves the row towards that page's place while T runs.
 * Start has to come first, since page places are measured from the origin_ it sets.
 */
#include "shell/MenuMovement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kSlideSeconds = 0.5f;

void SetUsable(eng::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}
}  // namespace

// Adding the offset turns the row's present place into that of page 0: at x 0 on page 1 with an
// offset of 480, origin_ is 480 and PagePlace(1) gives 0 again.
void MenuMovement::Start() {
  // The row starts on page ObiectCurent (0 unless the scene says otherwise).
  origin_ = gameObject()->rect.x + Offset(ObiectCurent);
  obiecte.assign(static_cast<std::size_t>(gameObject()->childCount()), nullptr);
  if (Next) Next->onClick.AddListener(*this, [this] { ClickNext(); });
  if (Prev) Prev->onClick.AddListener(*this, [this] { ClickPrev(); });
}

void MenuMovement::ClickNext() {
  if (ObiectCurent + 1 >= NrObiecte) {
    // T is left alone, so a slide still under way finishes.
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

bool MenuMovement::Step(int k, float& step) const {
  if (k < 0 || static_cast<std::size_t>(k) >= Distances.size()) return false;
  // A distance of 5 gives a tenth of the reference width per frame, 1.2 widths over twelve steps.
  step = Distances[static_cast<std::size_t>(k)] / 100.f * eng::kReferenceWidth * 2.f;
  // A NaN or infinite distance counts as missing, which keeps it out of rect.x.
  return std::isfinite(step);
}

float MenuMovement::Offset(int k) const {
  float offset = 0.f;
  for (int i = 1; i <= k; ++i) {
    float step = 0.f;
    // A gap without a distance adds nothing, so its two pages share one place.
    if (Step(i, step)) offset += step * static_cast<float>(kStepsPerSlide);
  }
  return offset;
}

float MenuMovement::PagePlace(int k) const { return origin_ - Offset(k); }

void MenuMovement::Update() {
  if (T <= 0.f) return;
  // ObiectCurent has already changed: going from page 2 back to 1 it is 1, but the gap crossed is
  // 2.
  const int gap = Left ? ObiectCurent + 1 : ObiectCurent;
  float step = 0.f;
  if (!Step(gap, step)) {
    // A row with fewer distances than pages: this slide has nowhere to go.
    eng::Log("MenuMovement on '" + gameObject()->Path() + "': no distance for page " + std::to_string(gap));
    T = 0.f;
    return;
  }
  // Towards the page's place (after a click during a slide that may be back
  // the way the row came), never past it.
  float& x = gameObject()->rect.x;
  const float target = PagePlace(ObiectCurent);
  // The absolute value keeps the clamp's bounds in order for a negative distance. With 100 to go
  // and a step of 40, the row moves 40, 40, then 20.
  x += std::clamp(target - x, -std::abs(step), std::abs(step));
  T -= eng::Time::deltaTime();
  // Long frames use up T in fewer steps, so the last one covers whatever is left.
  if (T <= 0.f) x = target;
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
