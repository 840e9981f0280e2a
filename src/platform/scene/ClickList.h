// ClickList: what a button does when clicked.
//
// The calls set up in the scene file run first, in their order (each a method
// of a component, with its argument), then the listeners added by code. A
// listener is owned by the component that adds it (see Subscription.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/Registry.h"

namespace eng {

class GameObject;

struct PersistentCall {
  std::uint64_t targetObject = 0;    // looked up again at call time
  const TypeInfo* targetType = nullptr;  // nullptr: a call on the object itself
  const MethodInfo* method = nullptr;
  CallArg arg;
  bool setActive = false;  // "GameObject.SetActive" with a bool
  std::string description;  // "Canvas/ItemPanel SelectItemMenu.SelectI(5)", for logs
};

class ClickList {
 public:
  void AddListener(SubscriptionOwner& owner, std::function<void()> fn) { listeners_.AddListener(owner, std::move(fn)); }
  [[nodiscard]] Subscription Subscribe(std::function<void()> fn) { return listeners_.Subscribe(std::move(fn)); }
  void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
  void AddPersistent(PersistentCall call) { calls_.push_back(std::move(call)); }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  std::size_t listenerCount() const { return listeners_.listenerCount(); }

  void Invoke();
  // Only the calls set up in the scene file: what the button does, without
  // what code hung on it (its click sound and click count).
  void InvokePersistent();

 private:
  std::vector<PersistentCall> calls_;
  Signal<> listeners_;
};

}  // namespace eng
