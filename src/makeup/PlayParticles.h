// PlayParticles: restarts a sparkle every time the button on its own object
// is clicked. The item menus play their own sparkles; this serves any other
// button a scene wants to sparkle.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class ParticleEffect;
}

class PlayParticles : public eng::Behaviour {
 public:
  eng::ParticleEffect* dressParticles = nullptr;

  // Adds the restart to the button's click list, after the scene's own calls.
  void Start() override;

  static void Reflect(eng::TypeBuilder<PlayParticles>& t);
};
