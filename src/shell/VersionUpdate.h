// VersionUpdate: the label on its own object reads "V:" and the
// application's version.
#pragma once

#include "platform/core/Component.h"

class VersionUpdate : public eng::Behaviour {
 public:
  void Start() override;

  static void Reflect(eng::TypeBuilder<VersionUpdate>& t);
};
