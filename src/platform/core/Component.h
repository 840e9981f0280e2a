// Component: the base of every behaviour and widget attached to a GameObject.
//
// Lifecycle, in the order the engine guarantees (tests pin it):
//  - A scene's objects are all built first; then, for every object that is
//    active in the hierarchy, in tree order (parent before children, children
//    in order), each component gets Awake and then OnEnable. Only after all of
//    that does any Start run.
//  - An object that is inactive when its scene loads gets Awake/OnEnable when
//    it is first activated. A component added at run time to an active object
//    gets them at once.
//  - Start runs once, in the frame loop's start step, before the component's
//    first Update. A component enabled during a frame starts at the next one.
//  - Update runs once a frame, OnGUI after the tree is drawn.
//  - OnDisable runs when the object leaves the active hierarchy or the
//    component is disabled; its timed sequences end then.
//  - Destroy only marks; at the end of the frame the engine runs OnDisable
//    (if it was active) and OnDestroy, drops the subscriptions the component
//    owns (listeners it added elsewhere), then frees the object.
//  - An exception escaping any callback is caught and logged; the frame goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/core/Task.h"

namespace eng {

class GameObject;
class Renderer;
class World;
template <class T>
class TypeBuilder;

// Owns the subscriptions it adds (event.AddListener(*this, ...)).
class Component : public SubscriptionOwner {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  // The registered type name ("Image", "SelectItemMenu").
  const std::string& typeName() const;

  // Unity-style enabled flag: a disabled component gets no Update and is not drawn.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Callbacks; the defaults do nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void OnGUI();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // Widgets that draw themselves override this (see Graphic).
  virtual void Draw(Renderer& /*renderer*/) {}

  // Timed sequences owned by this component.
  void StartCoroutine(Task task);
  void StopAllCoroutines();
  int runningCoroutines() const;

 protected:
  // Set by drawable widgets so the draw walk skips everything else.
  bool drawable_ = false;

 private:
  friend class GameObject;
  friend class World;
  friend class Registry;

  GameObject* gameObject_ = nullptr;
  const std::string* typeName_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable did not yet
  // Cleared by the default Update/OnGUI the first time they run, so the
  // frame loop stops calling components that never override them.
  bool wantsUpdate_ = true;
  bool wantsGUI_ = true;
  bool inStartList_ = false;
  bool dying_ = false;  // its object is marked for destruction
  bool holdsRefs_ = false;  // has scene fields the world clears when their target goes
  bool inTaskList_ = false;
  std::int32_t liveIndex_ = -1;  // slot in the world's component list

  std::vector<Task> tasks_;
  int runningTask_ = -1;  // index of the task being resumed, or -1
  bool stopRunning_ = false;  // StopAllCoroutines ran from inside a sequence
};

using Behaviour = Component;

}  // namespace eng
