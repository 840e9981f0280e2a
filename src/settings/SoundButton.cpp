/*
 * Ties a button's click to the audio source beside it and to the click counter, finding both
 * components on its own object.
 */
#include "settings/SoundButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "settings/SoundManager.h"

void SoundButton::Start() {
  if (auto* button = gameObject()->GetComponent<eng::Button>())
    button->onClick.AddListener(*this, [this] { PlaySound(); });
  else
    eng::Log("SoundButton on '" + gameObject()->Path() + "' has no Button");
  if (auto* source = gameObject()->GetComponent<eng::AudioSource>()) source->SetVolume(SoundManager::SoundVolume);
}

void SoundButton::PlaySound() {
  if (auto* source = gameObject()->GetComponent<eng::AudioSource>()) {
    // Read again at each click, because moving a volume slider changes only the static.
    source->SetVolume(SoundManager::SoundVolume);
    source->Play();
  }
  // Counted even when the object has no audio source to play.
  SoundManager::CountClick();
}

void SoundButton::Reflect(eng::TypeBuilder<SoundButton>& t) { t.Method("PlaySound", &SoundButton::PlaySound); }

GS_REGISTER_COMPONENT(SoundButton);
