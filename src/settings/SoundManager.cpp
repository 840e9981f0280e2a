#include "settings/SoundManager.h"

#include "platform/headless/GameState.h"
#include "platform/scene/Registry.h"

void SoundManager::ChangeMusicVolume() {
  if (musicSource) musicSource->SetVolume(MusicVolume);
}

void SoundManager::PlayNormalSong() {}

void SoundManager::OnDestroy() {
  // The statics must never point at a freed source.
  if (musicSource && musicSource->gameObject() == gameObject()) musicSource = nullptr;
  if (instance == this) instance = nullptr;
}

void SoundManager::Reflect(eng::TypeBuilder<SoundManager>&) {}

GS_REGISTER_COMPONENT(SoundManager);

namespace {
const bool registeredState = eng::GameState::Register("SoundManager", [](eng::StateWriter& w) {
  w.Bool("ActiveAds", SoundManager::ActiveAds);
  w.Float("MusicVolume", SoundManager::MusicVolume);
  w.Float("SoundVolume", SoundManager::SoundVolume);
  w.String("LinkRate", SoundManager::LinkRate);
  w.String("LinkMore", SoundManager::LinkMore);
  w.String("LinkPolicy", SoundManager::LinkPolicy);
  w.Int("NrClickuri", SoundManager::NrClickuri);
  w.Int("CoafuraMakeup", SoundManager::CoafuraMakeup);
});
}  // namespace
