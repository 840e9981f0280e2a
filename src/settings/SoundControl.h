// SoundControl: an empty marker some scene objects carry; it does nothing.
#pragma once

#include "platform/core/Component.h"

class SoundControl : public eng::Behaviour {
 public:
  static void Reflect(eng::TypeBuilder<SoundControl>&) {}
};
