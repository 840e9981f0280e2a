// Guarded: a code listener that calls back into a component only while that
// component still exists, since a button can outlive the behaviour that
// subscribed to it by a frame.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace posts {

template <class T, class Fn>
std::function<void()> Guarded(T* self, Fn fn) {
  const std::uint64_t id = self->gameObject() ? self->gameObject()->id() : 0;
  return [id, self, fn] {
    eng::World* w = eng::World::Current();
    eng::GameObject* o = w ? w->FindById(id) : nullptr;
    if (!o) return;
    for (const auto& c : o->components())
      if (c.get() == self) {
        fn(*self);
        return;
      }
  };
}

}  // namespace posts
