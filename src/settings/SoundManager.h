// SoundManager: the game-wide sound values (volumes, music source, links, the
// click counter, the makeup-studio hairstyle) and the surviving sound manager.
//
// The statics live from process start to process end and survive every scene
// load; other classes read and write them directly.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class SoundManager : public eng::Behaviour {
 public:
  // Advertising switch of the build; set once before the first frame when
  // activeteAds is on, never set back.
  static inline bool ActiveAds = false;
  // The music source of the surviving sound manager.
  static inline eng::AudioSource* musicSource = nullptr;
  static inline SoundManager* instance = nullptr;
  static inline float MusicVolume = 1.0f;
  static inline float SoundVolume = 1.0f;
  static inline std::string LinkRate;
  static inline std::string LinkMore;
  static inline std::string LinkPolicy;
  // Sounding clicks since the last interstitial; starts at 4 so the first
  // click already makes the next advertising transition eligible.
  static inline int NrClickuri = 4;
  // Hairstyle last chosen in the makeup studio, 0 for none.
  static inline int CoafuraMakeup = 0;

  // Applies MusicVolume to the music source (nothing before one exists).
  static void ChangeMusicVolume();
  // Kept for the scenes that call it; it has no effect.
  static void PlayNormalSong();

  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<SoundManager>& t);
};
