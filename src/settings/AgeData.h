// AgeData: the age gate's game-wide values: whether the age question is on
// screen, the player's age and whether she is underage. Only the age gate
// writes them; everyone else reads the properties.
#pragma once

#include "platform/core/Component.h"

class AgeData : public eng::Behaviour {
 public:
  static bool IsActive() { return isActive_; }
  static int Age() { return age_; }
  static bool IsUnderage() { return isUnderage_; }

  static void Reflect(eng::TypeBuilder<AgeData>& t);

 protected:
  // Written by the age gate.
  static inline bool isActive_ = false;
  static inline int age_ = 0;
  static inline bool isUnderage_ = false;
};
