// Guarded: a handler that a component adds to a widget outside its own
// lifetime's reach (a button on another object, a slider in another panel).
// It runs only while the component still lives on its object, so a click
// after the component's object was freed does nothing instead of touching
// freed memory.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace shell {

// The component, if it still lives on the object with that id.
template <class T>
T* Alive(std::uint64_t objectId, const T* self) {
  eng::World* w = eng::World::Current();
  eng::GameObject* o = w ? w->FindById(objectId) : nullptr;
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c.get() == self) return const_cast<T*>(self);
  return nullptr;
}

// Wraps fn(T&, args...) so it runs only while self is alive.
template <class T, class F>
auto Guarded(T* self, F fn) {
  const std::uint64_t id = self->gameObject()->id();
  return [id, self, fn = std::move(fn)](auto&&... args) {
    if (T* live = Alive(id, self)) fn(*live, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace shell
