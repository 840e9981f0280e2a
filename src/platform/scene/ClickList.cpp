/*
 * Runs a button's click. Each call from the scene file stores its target as an id and finds the
 * object and component again in the current world, so a call whose target has gone is logged and
 * skipped while the rest still run. Both kinds of handler go through World::Call.
 */
#include "platform/scene/ClickList.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace eng {

void ClickList::Invoke() {
  InvokePersistent();
  listeners_.ForEach([](const auto& fn) { World::Call(nullptr, "click listener", [&] { fn(); }); });
}

void ClickList::InvokePersistent() {
  // Copies: a handler may add listeners or load a scene while we walk.
  const auto calls = calls_;
  for (const PersistentCall& call : calls) {
    // Read again on each pass, because an earlier handler may have changed the current world.
    World* world = World::Current();
    GameObject* target = world ? world->FindById(call.targetObject) : nullptr;
    if (!target) {
      Log("Click target is gone: " + call.description);
      continue;
    }
    if (call.setActive) {
      if (const bool* on = std::get_if<bool>(&call.arg)) target->SetActive(*on);
      continue;
    }
    Component* component = nullptr;
    for (const auto& c : target->components()) {
      Component* candidate = c.get();
      // An exact type match: a component of a class derived from targetType does not count.
      if (Registry::Find(typeid(*candidate)) == call.targetType) {
        component = candidate;
        break;
      }
    }
    if (!component || !call.method) {
      Log("Click target is gone: " + call.description);
      continue;
    }
    World::Call(component, call.method->name.c_str(), [&] { call.method->invoke(component, call.arg); });
  }
}

}  // namespace eng
