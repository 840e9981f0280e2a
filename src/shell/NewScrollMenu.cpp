/*
 * Scrolls a list by changing its content's rect.y. An arrow click sets the direction and loads
 * Timer; Update then moves the content until the time runs out, an end is reached or a drag takes
 * over, and sets both arrows from the position. Start has to run before any scroll, because it
 * converts procMove into the speed that Update uses.
 */
#include "shell/NewScrollMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {
void SetUsable(eng::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}
}  // namespace

// Each level is looked up only when its parent exists. On false, p may be partly filled, so
// callers must not use it.
bool NewScrollMenu::FindParts(Parts& p) {
  eng::GameObject* self = gameObject();
  p.area = self->childCount() > 0 ? self->GetChild(0) : nullptr;
  p.content = p.area && p.area->childCount() > 0 ? p.area->GetChild(0) : nullptr;
  p.length = p.area && p.area->childCount() > 1 ? p.area->GetChild(1) : nullptr;
  if (p.area && p.content && p.length) return true;
  if (!loggedLayout_) eng::Log("NewScrollMenu on '" + self->Path() + "': needs an area with content and a length");
  loggedLayout_ = true;
  return false;
}

void NewScrollMenu::Start() {
  Parts p;
  if (FindParts(p) && p.content->childCount() > 0) ChenarH = p.content->GetChild(0)->rect.h;
  if (ButtonNext) ButtonNext->onClick.AddListener(*this, [this] { NextItems(); });
  if (ButtonPrev) ButtonPrev->onClick.AddListener(*this, [this] { PrevItems(); });
  // With cells 120 high, a procMove of 2 becomes 240 units per second. Without an item cell
  // ChenarH stays 0, and so does the speed.
  procMove *= ChenarH;
}

eng::ScrollView* NewScrollMenu::AreaScroll() {
  // Null stands for a wrong layout as well as for an area without a ScrollView.
  Parts p;
  return FindParts(p) ? p.area->GetComponent<eng::ScrollView>() : nullptr;
}

void NewScrollMenu::NextItems() {
  // Clicks during a scroll are dropped, so they neither lengthen it nor turn it round.
  if (Timer > 0.f) return;
  Move = true;
  Up = false;
  Timer = TimerStart;
  SetUsable(ButtonPrev, true);
  // A glide left from a flick would add its own movement to the scroll.
  if (auto* scroll = AreaScroll()) scroll->StopMovement();
}

void NewScrollMenu::PrevItems() {
  if (Timer > 0.f) return;
  Move = true;
  Up = true;
  Timer = TimerStart;
  SetUsable(ButtonNext, true);
  if (auto* scroll = AreaScroll()) scroll->StopMovement();
}

void NewScrollMenu::Update() {
  Parts p;
  if (!FindParts(p)) return;
  const float dt = eng::Time::deltaTime();
  const float L = p.length->rect.h;
  const float V = p.area->rect.h;
  const float s = procMove * dt;
  float y = -p.content->rect.y;
  // A finger on the list wins: the scroll in progress ends where the drag took it.
  if (auto* scroll = p.area->GetComponent<eng::ScrollView>(); scroll && scroll->dragging()) {
    Timer = 0.f;
    Move = false;
  }

  if (Move && !Up) {
    if (Timer > 0.f) {
      // This is how much of the list lies below the view: length 1000, view 400 and y 650 give
      // -50. Clearing Timer makes the next frame drop Move and set the arrows.
      if (L - y - V < 0.f) {
        Timer = 0.f;
        return;
      }
      y += s;
      Timer -= dt;
    } else {
      Move = false;
    }
  }
  if (Move && Up) {
    if (Timer > 0.f) {
      // Tested before moving, so this step cannot take y below 0: at y 5 with a step of 10 the
      // list stays at 5.
      if (y - s < 0.f) {
        Timer = 0.f;
        return;
      }
      y -= s;
      Timer -= dt;
    } else {
      Move = false;
    }
  }
  p.content->rect.y = -y;
  // Strictly more list below the view: a list that ends exactly at the bottom
  // edge has nothing left to show, so its arrow is not offered.
  SetUsable(ButtonNext, L - y - V > 0.f);
  // The same test as for scrolling up, so the arrow is off when less than one frame's step
  // remains.
  SetUsable(ButtonPrev, y - s >= 0.f);
}

void NewScrollMenu::ResetPozition() {
  Parts p;
  if (!FindParts(p)) return;
  if (auto* scroll = p.area->GetComponent<eng::ScrollView>()) scroll->StopMovement();
  // Holds until the next Update, which sets both arrows from the position again.
  SetUsable(ButtonPrev, false);
  if (Vertical) p.content->rect.y = 0.f;
}

void NewScrollMenu::Reflect(eng::TypeBuilder<NewScrollMenu>& t) {
  t.Field("procMove", &NewScrollMenu::procMove);
  t.Field("Vertical", &NewScrollMenu::Vertical);
  t.Field("TimerStart", &NewScrollMenu::TimerStart);
  t.Field("ButtonNext", &NewScrollMenu::ButtonNext);
  t.Field("ButtonPrev", &NewScrollMenu::ButtonPrev);
  t.Method("NextItems", &NewScrollMenu::NextItems);
  t.Method("PrevItems", &NewScrollMenu::PrevItems);
  t.Method("ResetPozition", &NewScrollMenu::ResetPozition);
}

GS_REGISTER_COMPONENT(NewScrollMenu);
