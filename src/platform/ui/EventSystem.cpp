#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace eng {

GameObject* EventSystem::HitTest(const World& world, Vec2 point) {
  GameObject* hit = nullptr;
  world.VisitActive([&](GameObject& o) {
    // A scroll view's content is only there to be hit inside its viewport.
    if (const auto* view = o.GetComponent<ScrollView>(); view && view->enabled() && !o.WorldRect().Contains(point))
      return false;
    // Nor is what a mask cuts away.
    if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled() && !o.WorldRect().Contains(point))
      return false;
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget && o.WorldRect().Contains(point)) {
        hit = &o;  // later in draw order = on top
        break;
      }
    }
    return true;
  });
  return hit;
}

Component* EventSystem::HandlerAt(const World& world, Vec2 point) {
  for (GameObject* o = HitTest(world, point); o; o = o->parent())
    for (const auto& c : o->components())
      if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  return nullptr;
}

Component* EventSystem::LivePressed(World& world) {
  GameObject* o = world.FindById(pressedObject_);
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c.get() == pressed_) return pressed_;
  return nullptr;
}

void EventSystem::PointerDown(World& world, Vec2 point) {
  pressed_ = nullptr;
  pressedObject_ = 0;
  dragged_ = false;
  Component* c = HandlerAt(world, point);
  if (!c) return;
  auto* h = dynamic_cast<PointerHandler*>(c);
  if (!h->AcceptsPointer()) return;  // a disabled control still swallows the tap
  pressed_ = c;
  pressedObject_ = c->gameObject()->id();
  pressPoint_ = point;
  World::Call(c, "OnPointerDown", [&] { h->OnPointerDown(point); });
}

Component* EventSystem::DragHandlerAbove(Component* from) {
  for (GameObject* o = from->gameObject(); o; o = o->parent())
    for (const auto& c : o->components()) {
      if (c.get() == from || !c->enabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && h->HandlesDrag() && h->AcceptsPointer()) return c.get();
    }
  return nullptr;
}

void EventSystem::PointerMove(World& world, Vec2 point) {
  Component* c = LivePressed(world);
  if (!c) return;
  auto* h = dynamic_cast<PointerHandler*>(c);
  const float dx = point.x - pressPoint_.x;
  const float dy = point.y - pressPoint_.y;
  const bool beyond = dx * dx + dy * dy > kDragThreshold * kDragThreshold;
  dragged_ = dragged_ || beyond;
  if (!h->HandlesDrag() && beyond) {
    // A press on a button in a scrolling list that starts to move is a scroll,
    // not a click: the button lets go and the list takes over from the press point.
    if (Component* scroller = DragHandlerAbove(c)) {
      World::Call(c, "OnPointerUp", [&] { h->OnPointerUp(point, false); });
      pressed_ = scroller;
      pressedObject_ = scroller->gameObject()->id();
      auto* sh = dynamic_cast<PointerHandler*>(scroller);
      World::Call(scroller, "OnPointerDown", [&] { sh->OnPointerDown(pressPoint_); });
      c = scroller;
      h = sh;
    }
  }
  World::Call(c, "OnPointerDrag", [&] { h->OnPointerDrag(point); });
}

void EventSystem::PointerUp(World& world, Vec2 point) {
  Component* c = LivePressed(world);
  pressed_ = nullptr;
  pressedObject_ = 0;
  if (!c) return;
  const bool over = HandlerAt(world, point) == c;
  auto* h = dynamic_cast<PointerHandler*>(c);
  const bool dragged = dragged_;
  dragged_ = false;
  World::Call(c, "OnPointerUp", [&] { h->OnPointerUp(point, over); });
  // Destruction waits for the end of the frame, so c is still there.
  if (dragged) World::Call(c, "OnEndDrag", [&] { h->OnEndDrag(point); });
}

void EventSystem::Scroll(World& world, Vec2 point, Vec2 notches) {
  for (GameObject* o = HitTest(world, point); o; o = o->parent())
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !h->HandlesScroll() || !h->AcceptsPointer()) continue;
      World::Call(c.get(), "OnScroll", [&] { h->OnScroll(notches); });
      return;
    }
}

void EventSystem::Reset() {
  pressed_ = nullptr;
  pressedObject_ = 0;
  dragged_ = false;
}

}  // namespace eng
