// Handle: a pointer to a scene object (or a component on one) that reads null
// once the object has been freed.
//
// It keeps the object's id next to the pointer and asks the current world
// whether that id still lives, so a static or a field that outlives the
// object (a manager's instance, the open settings window) never dangles and
// no OnDestroy has to clear it by hand:
//
//   static inline eng::Handle<SoundManager> instance;
//   instance = this;                  // in Awake
//   if (SoundManager* m = instance)   // null after its object is freed
//
// Ids are never reused, so a handle that outlives its world (a test, a scene
// load) reads null too. An object marked by Destroy still reads as itself
// until the end of the frame, as everywhere else in the engine. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/GameObject.h"

namespace eng {

// True while an object with this id lives in the current world.
bool ObjectAlive(std::uint64_t id);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: reads as a null pointer
  Handle(T* target) : target_(target), id_(IdOf(target)) {}  // NOLINT: stands in for T*

  T* get() const { return target_ && ObjectAlive(id_) ? target_ : nullptr; }
  operator T*() const { return get(); }  // NOLINT: stands in for T*
  T* operator->() const { return get(); }

 private:
  static std::uint64_t IdOf(const T* target) {
    // Here rather than on the class: a class may hold a handle to itself.
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a handle points at a scene object or a component");
    if (!target) return 0;
    if constexpr (std::is_same_v<T, GameObject>) {
      return target->id();
    } else {
      const GameObject* owner = target->gameObject();
      return owner ? owner->id() : 0;
    }
  }

  T* target_ = nullptr;
  std::uint64_t id_ = 0;  // 0: never alive
};

}  // namespace eng
