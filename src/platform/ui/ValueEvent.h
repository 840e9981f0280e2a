// ValueEvent: what a toggle, slider or dropdown does when its value changes.
//
// The calls set up in the scene file (a click list, field "onValueChanged")
// run first, then the listeners added by code, which get the new value.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/ClickList.h"

namespace eng {

template <class T>
class ValueEvent {
 public:
  void AddListener(std::function<void(T)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(T value) {
    calls.Invoke();
    // A copy: a listener may add listeners while we walk.
    const auto listeners = listeners_;
    for (const auto& fn : listeners) World::Call(nullptr, "value listener", [&] { fn(value); });
  }

  // The scene file's calls.
  ClickList calls;

 private:
  std::vector<std::function<void(T)>> listeners_;
};

}  // namespace eng
