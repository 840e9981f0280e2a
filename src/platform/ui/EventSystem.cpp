#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace eng {

GameObject* EventSystem::HitTest(const World& world, Vec2 point) {
  GameObject* hit = nullptr;
  world.VisitActive([&](GameObject& o) {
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
  Component* c = HandlerAt(world, point);
  if (!c) return;
  auto* h = dynamic_cast<PointerHandler*>(c);
  if (!h->AcceptsPointer()) return;  // a disabled control still swallows the tap
  pressed_ = c;
  pressedObject_ = c->gameObject()->id();
  World::Call(c, "OnPointerDown", [&] { h->OnPointerDown(point); });
}

void EventSystem::PointerMove(World& world, Vec2 point) {
  Component* c = LivePressed(world);
  if (!c) return;
  auto* h = dynamic_cast<PointerHandler*>(c);
  World::Call(c, "OnPointerDrag", [&] { h->OnPointerDrag(point); });
}

void EventSystem::PointerUp(World& world, Vec2 point) {
  Component* c = LivePressed(world);
  pressed_ = nullptr;
  pressedObject_ = 0;
  if (!c) return;
  const bool over = HandlerAt(world, point) == c;
  auto* h = dynamic_cast<PointerHandler*>(c);
  World::Call(c, "OnPointerUp", [&] { h->OnPointerUp(point, over); });
}

void EventSystem::Reset() {
  pressed_ = nullptr;
  pressedObject_ = 0;
}

}  // namespace eng
