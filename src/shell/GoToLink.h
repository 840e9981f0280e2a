// GoToLink: a button that opens the store page of the game (Rating), the
// maker's page in the store (More) or the privacy policy (Policy). The links
// are copied from the sound manager at click time. The store page goes
// through the platform's view intent (the store app on a phone); the others
// through the ordinary open-address call.
#pragma once

#include <string>

#include "platform/core/Component.h"

class GoToLink : public eng::Behaviour {
 public:
  enum class Links { More = 0, Rating = 1, Policy = 2 };

  Links Select = Links::More;
  std::string LinkRate;
  std::string LinkMore;
  std::string LinkPolicy;

  void Awake() override;
  void Start() override;

  void OpenLink();
  void OpenRateLink();

  static void Reflect(eng::TypeBuilder<GoToLink>& t);

 private:
  // Select as the scene file gives it (0 More, 1 Rating, 2 Policy).
  int selectNumber_ = 0;
};
