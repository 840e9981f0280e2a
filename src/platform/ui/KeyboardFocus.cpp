/*
 * Moves a keyboard focus between controls and draws a ring round the focused one. The shared state
 * is two statics: the focused object's id, 0 for none, and whether the ring shows. Step gathers
 * the reachable controls in reading order, resolves the stored id back to a control, falls back to
 * a start control when that fails, and then lets one action use the key: changing a value,
 * pressing, or moving on. Reachability is asked again on each lookup, so a control that gets
 * covered loses the focus without being told.
 */
#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace eng {

void FocusStart::Reflect(TypeBuilder<FocusStart>& t) { t.Field("target", &FocusStart::target); }

GS_REGISTER_COMPONENT(FocusStart);

namespace {

// The reference is there for its initialiser, which hands over a callback that clears the focus
// and the ring when statics are restored.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("KeyboardFocus").OnRestore([] { KeyboardFocus::Reset(); });

// The walk starts at the parent, so a scroll view on o itself does not count. A disabled view is
// passed over and the search goes on outwards.
ScrollView* EnclosingScrollView(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) return sv;
  return nullptr;
}

// True for root itself too. A null o, as from a hit test that met nothing, gives false.
bool IsInside(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Brings a row of a scroll view's content wholly into its viewport.
void ScrollIntoView(ScrollView& sv, const Rect& r) {
  const Rect v = sv.ViewportRect();
  const float range = sv.ScrollRange().y;
  // A range of zero means the content fits, and would otherwise be a divisor below.
  if (!sv.vertical || range <= 0.f) return;
  float t = sv.verticalNormalizedPosition();
  // The overhang becomes a share of the scroll range: a row starting 50 units above the view, with
  // a range of 400, lowers t by 0.125. A row too tall for the view that sticks out above it is
  // aligned by its top, since that test comes first.
  if (r.y < v.y) t -= (v.y - r.y) / range;
  else if (r.y + r.h > v.y + v.h) t += (r.y + r.h - v.y - v.h) / range;
  else return;
  // A glide left running would carry the row away again after the jump.
  sv.StopMovement();
  sv.SetVerticalNormalizedPosition(std::clamp(t, 0.f, 1.f));
}

}  // namespace

bool KeyboardFocus::Reachable(const World& world, const Selectable& s) {
  if (!s.isActiveAndEnabled() || !s.interactable) return false;
  const GameObject& o = *s.gameObject();
  // Asks what a tap at the centre would find, so the control counts only if it would be the one to
  // handle that tap.
  if (EventSystem::HandlerAt(world, o.WorldRect().Center()) == &s) return true;
  // A row scrolled out of a list is still the list's: reachable while the list is.
  if (const ScrollView* sv = EnclosingScrollView(o))
    return IsInside(EventSystem::HitTest(world, sv->ViewportRect().Center()), sv->gameObject());
  return false;
}

std::vector<Selectable*> KeyboardFocus::Order(const World& world) {
  std::vector<Selectable*> found;
  world.VisitActive([&](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && Reachable(world, *s)) found.push_back(s);
    return true;
  });
  auto centre = [](const Selectable* s) { return s->gameObject()->WorldRect().Center(); };
  // Rows: top to bottom by centre; a control joins the row while its centre is
  // within half the row's first control's height of that one's.
  std::stable_sort(found.begin(), found.end(),
                   [&](const Selectable* a, const Selectable* b) { return centre(a).y < centre(b).y; });
  std::vector<Selectable*> ordered;
  ordered.reserve(found.size());
  // Each round takes one row, found[i] to found[j - 1], and sorts it by x. Since j starts at i +
  // 1, a row holds at least one control and the loop moves on even when heights are zero.
  for (std::size_t i = 0; i < found.size();) {
    const Rect first = found[i]->gameObject()->WorldRect();
    // Distance is taken from the row's first control, not the previous one, so a slightly slanting
    // line of controls cannot chain into one endless row. With a first centre at y 100 and a
    // height of 80, a centre at 140 joins and one at 141 opens the next row.
    std::size_t j = i + 1;
    while (j < found.size() && centre(found[j]).y - first.Center().y <= first.h * 0.5f) ++j;
    std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(j),
                     [&](const Selectable* a, const Selectable* b) { return centre(a).x < centre(b).x; });
    ordered.insert(ordered.end(), found.begin() + static_cast<std::ptrdiff_t>(i),
                   found.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  return ordered;
}

// Looks the id up afresh instead of keeping a pointer between frames. Null covers no focus, an
// object no longer found, one without a Selectable, and one that cannot be reached now.
Selectable* KeyboardFocus::Focused(const World& world) {
  GameObject* o = focused_ ? world.FindById(focused_) : nullptr;
  if (!o) return nullptr;
  auto* s = o->GetComponent<Selectable>();
  return s && Reachable(world, *s) ? s : nullptr;
}

Selectable* KeyboardFocus::StartControl(const World& world, const std::vector<Selectable*>& order) {
  // Later matches overwrite earlier ones, so the last mark visited wins. A target missing from the
  // order is ignored, which keeps the focus off a covered screen's main control.
  Selectable* start = nullptr;
  // The topmost marked main control that can be reached.
  world.VisitActive([&](GameObject& o) {
    if (auto* mark = o.GetComponent<FocusStart>(); mark && mark->isActiveAndEnabled() && mark->target)
      if (auto* s = mark->target->GetComponent<Selectable>(); s && std::find(order.begin(), order.end(), s) != order.end())
        start = s;
    return true;
  });
  if (start) return start;
  return order.empty() ? nullptr : order.front();
}

// Null clears the focus. Otherwise the id is stored and the control scrolled into view if a list
// holds it.
void KeyboardFocus::Focus(Selectable* s) {
  focused_ = s ? s->gameObject()->id() : 0;
  if (!s) return;
  if (ScrollView* sv = EnclosingScrollView(*s->gameObject())) ScrollIntoView(*sv, s->gameObject()->WorldRect());
}

void KeyboardFocus::Press(World& world, Selectable& s) {
  const GameObject& o = *s.gameObject();
  // Must come before the centre is read: a row scrolled out of its list counts as reachable, but a
  // tap lands on it only once it is inside the viewport.
  if (ScrollView* sv = EnclosingScrollView(o)) ScrollIntoView(*sv, o.WorldRect());
  // Exactly a tap at the centre: the same hit-testing, the same click path.
  const Vec2 p = o.WorldRect().Center();
  EventSystem::PointerDown(world, p);
  EventSystem::PointerUp(world, p);
}

void KeyboardFocus::Step(World& world) {
  const bool tab = Input::ConsumeKey(Key::Tab);
  const bool backTab = Input::ConsumeKey(Key::Tab, kShift);
  // The arrows, Return and Space are only looked at here. They are consumed in the branch that
  // uses them.
  const bool left = Input::GetKeyDown(Key::Left), right = Input::GetKeyDown(Key::Right);
  const bool up = Input::GetKeyDown(Key::Up), down = Input::GetKeyDown(Key::Down);
  const bool press = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space);
  if (!tab && !backTab && !left && !right && !up && !down && !press) return;

  const std::vector<Selectable*> order = Order(world);
  Selectable* current = Focused(world);
  ringShown_ = true;
  if (!current) {
    // The first key only shows where the focus is (the screen's main control).
    Focus(StartControl(world, order));
    // The arrow that brought up the focus is used up, so it does not also act elsewhere in this
    // frame.
    Input::ConsumeKey(Key::Left);
    Input::ConsumeKey(Key::Right);
    Input::ConsumeKey(Key::Up);
    Input::ConsumeKey(Key::Down);
    if (!press) return;
    // A press goes on to act on the control just focused. The lookup is still null when the screen
    // has no reachable control.
    current = Focused(world);
    if (!current) return;
  }

  // Values first: a slider takes Left / Right, a closed list Up / Down.
  if (auto* slider = dynamic_cast<Slider*>(current); slider && (left || right)) {
    Input::ConsumeKey(left ? Key::Left : Key::Right);
    const float span = slider->maxValue() - slider->minValue();
    // A slider from 0 to 50 moves by 5 a key, or by 1 if it holds whole numbers.
    const float step = slider->wholeNumbers() ? 1.f : span / 10.f;
    slider->SetValue(slider->value() + (right ? step : -step));
    return;
  }
  // An open list is left out, so Up and Down fall through to moving the focus.
  if (auto* list = dynamic_cast<Dropdown*>(current); list && !list->isShown() && (up || down)) {
    Input::ConsumeKey(up ? Key::Up : Key::Down);
    list->SetValue(list->value() + (down ? 1 : -1));
    return;
  }
  if (press) {
    Input::ConsumeKey(Key::Return);
    Input::ConsumeKey(Key::Space);
    Press(world, *current);
    return;
  }

  const auto at = std::find(order.begin(), order.end(), current);
  // Without this, i would equal n and the steps below would start from a control that is not
  // there.
  if (at == order.end()) return;
  const std::size_t i = static_cast<std::size_t>(at - order.begin());
  const std::size_t n = order.size();
  if (tab || right) {
    Input::ConsumeKey(Key::Right);
    Focus(order[(i + 1) % n]);
    return;
  }
  if (backTab || left) {
    Input::ConsumeKey(Key::Left);
    // Adding n first keeps the unsigned index from wrapping below zero: from i = 0 with n = 5 this
    // gives 4, the last control.
    Focus(order[(i + n - 1) % n]);
    return;
  }
  // Up / Down: the nearest control, by centre, of the next row that way.
  Input::ConsumeKey(up ? Key::Up : Key::Down);
  const Vec2 from = current->gameObject()->WorldRect().Center();
  const float halfHeight = current->gameObject()->WorldRect().h * 0.5f;
  Selectable* best = nullptr;
  float bestRow = std::numeric_limits<float>::max(), bestDx = std::numeric_limits<float>::max();
  for (Selectable* s : order) {
    const Vec2 c = s->gameObject()->WorldRect().Center();
    const float dy = up ? from.y - c.y : c.y - from.y;
    // Drops the current control itself (dy is 0), its neighbours in the same row and whatever lies
    // the other way.
    if (dy <= halfHeight) continue;
    const float dx = std::fabs(c.x - from.x);
    // The closest row first (rows within half a control of each other are one), then the closest column.
    if (dy < bestRow - halfHeight || (std::fabs(dy - bestRow) <= halfHeight && dx < bestDx)) {
      best = s;
      bestRow = dy;
      bestDx = dx;
    }
  }
  // At the top or bottom row nothing qualifies, so the focus stays put instead of wrapping round.
  if (best) Focus(best);
}

void KeyboardFocus::Draw(const World& world, Renderer& renderer) {
  if (!ringShown_) return;
  const Selectable* s = Focused(world);
  if (!s) return;
  const Rect r = s->gameObject()->WorldRect();
  const float g = kRingGap, w = kRingWidth;
  // The ring lies wholly outside the control: with a gap of 6 and a width of 8, a 100 by 50
  // control gets an outer frame of 128 by 78.
  const Rect outer{r.x - g - w, r.y - g - w, r.w + 2 * (g + w), r.h + 2 * (g + w)};
  // A dark band with a white line inside it shows on light and dark screens alike.
  const Color dark{74, 20, 120, 255};
  const Color light{255, 255, 255, 255};
  // Four bars make a frame. The side bars are shortened by t at both ends so the corners are not
  // painted twice.
  auto frame = [&](const Rect& o, float t, Color c) {
    renderer.DrawRect({o.x, o.y, o.w, t}, c);
    renderer.DrawRect({o.x, o.y + o.h - t, o.w, t}, c);
    renderer.DrawRect({o.x, o.y + t, t, o.h - 2 * t}, c);
    renderer.DrawRect({o.x + o.w - t, o.y + t, t, o.h - 2 * t}, c);
  };
  frame(outer, w, dark);
  frame({outer.x + w, outer.y + w, outer.w - 2 * w, outer.h - 2 * w}, 3.f, light);
}

}  // namespace eng
