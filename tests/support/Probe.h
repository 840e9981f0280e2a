// A behaviour that records its own callbacks into a shared list, so tests can
// assert the lifecycle order as a sentence.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace testsupport {

class Probe : public eng::Behaviour {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  std::string tag = "probe";
  std::function<void(Probe&)> onAwake, onStart, onUpdate;
  bool throwInUpdate = false;
  int updates = 0;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + "." + what);
  }
};

}  // namespace testsupport
