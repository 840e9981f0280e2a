/*
 * Hooks a sparkle to the button on the same object: Start registers one click listener, which does
 * the rest.
 */
#include "makeup/PlayParticles.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ParticleEffect.h"

void PlayParticles::Start() {
  auto* button = gameObject()->GetComponent<eng::Button>();
  if (!button) {
    eng::Log("PlayParticles: '" + gameObject()->Path() + "' has no Button");
    return;
  }
  // dressParticles is read at each click, not at registration, so an effect assigned later is
  // still picked up.
  button->onClick.AddListener(*this, [this] {
    if (!dressParticles) {
      eng::Log("PlayParticles: no dressParticles assigned");
      return;
    }
    // The effect's object is left as it is: a hidden effect stays hidden.
    dressParticles->Stop();
    // Played after Stop, so a click during a running sparkle starts it over.
    dressParticles->Play();
  });
}

void PlayParticles::Reflect(eng::TypeBuilder<PlayParticles>& t) {
  t.Field("dressParticles", &PlayParticles::dressParticles);
}

GS_REGISTER_COMPONENT(PlayParticles);
