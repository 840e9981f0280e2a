// ValueEvent: what a toggle, slider or dropdown does when its value changes.
//
// The calls set up in the scene file (a click list, field "onValueChanged")
// run first, then the listeners added by code, which get the new value. A
// listener is owned by the component that adds it (see Subscription.h).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/core/World.h"
#include "platform/scene/ClickList.h"

namespace eng {

template <class T>
class ValueEvent {
 public:
  void AddListener(SubscriptionOwner& owner, std::function<void(T)> fn) { listeners_.AddListener(owner, std::move(fn)); }
  [[nodiscard]] Subscription Subscribe(std::function<void(T)> fn) { return listeners_.Subscribe(std::move(fn)); }
  void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
  std::size_t listenerCount() const { return listeners_.listenerCount(); }

  void Invoke(T value) {
    calls.Invoke();
    listeners_.ForEach([&](const auto& fn) { World::Call(nullptr, "value listener", [&] { fn(value); }); });
  }

  // The scene file's calls.
  ClickList calls;

 private:
  Signal<T> listeners_;
};

}  // namespace eng
