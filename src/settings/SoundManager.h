// SoundManager: the game-wide sound values (volumes, music source, links, the
// click counter, the makeup-studio hairstyle) and the one sound manager that
// lives for the whole run.
//
// The statics live from process start to process end and survive every scene
// load; other classes read and write them directly. The surviving manager
// also owns the device's back key for every scene (settings window first,
// then the rating dialog, otherwise the exit dialog) and hides or restores the
// banner when the application loses or regains focus.
//
// Every scene may carry a manager object, so that a run started in any scene
// has music and a back key; when one already lives, the newcomer switches its
// object off in Awake (so its music never starts) and destroys it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SoundManager : public eng::Behaviour {
 public:
  // Advertising switch of the build; set once before the first frame when
  // activeteAds is on, never set back.
  static inline bool ActiveAds = false;
  // The music source of the surviving sound manager; both read null once
  // their object is gone.
  static inline eng::Handle<eng::AudioSource> musicSource;
  static inline eng::Handle<SoundManager> instance;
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

  // Scene-editor switch: this build shows advertisements.
  bool activeteAds = false;

  // Applies MusicVolume to the music source (nothing before one exists).
  static void ChangeMusicVolume();
  // Kept for the scenes that call it; it has no effect.
  static void PlayNormalSong();
  // One more sounding click; the counter stops at its largest value instead
  // of wrapping round to a negative one.
  static void CountClick();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // This frame's back press: closes the settings window, else the rating
  // dialog, else opens the exit dialog, and takes the press when it acts.
  void HandleBack();

  static void Reflect(eng::TypeBuilder<SoundManager>& t);

 private:
  bool duplicate_ = false;
};
