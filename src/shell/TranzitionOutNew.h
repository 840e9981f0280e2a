// TranzitionOutNew: a scene change by name that starts by itself the first
// time its object is active (the loading scene's start button turns it on).
// It waits 2 s under its cover, or loads at once with instantTranzition, and
// may show a full-screen advertisement first when Adds is on.
//
// Other code treats an active object named "TranzitionOutNew" as a transition
// in progress (the banner stays hidden while it exists), so scenes give the
// object that name.
#pragma once

#include <string>

#include "platform/core/Component.h"

class TranzitionOutNew : public eng::Behaviour {
 public:
  std::string SceneName;
  bool instantTranzition = false;
  bool Adds = false;

  static constexpr float kWait = 2.0f;

  void Start() override;

  static void Reflect(eng::TypeBuilder<TranzitionOutNew>& t);

 private:
  eng::Task Sequence();
};
