// AudioSource: plays one clip at a volume, once or looping.
//
// The sound itself goes through the AudioDevice the desktop backend installs;
// without one (headless, tests, no sound device) it goes through NullAudio,
// which plays silently in game time, so isPlaying answers the same everywhere.
// A source with no clip (a missing file) plays nothing.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace eng {

struct AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a clip; returns a voice id (0 when it could not start).
  virtual std::uint32_t Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(std::uint32_t voice, float volume) = 0;
  virtual void Stop(std::uint32_t voice) = 0;
  virtual bool IsPlaying(std::uint32_t voice) const = 0;

  // The installed device; NullAudio::Shared() when there is none.
  static AudioDevice* current;
  static AudioDevice& Get();
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1.f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Plays the clip from its start (a playing clip restarts).
  void Play();
  // Plays a clip once on top of whatever plays, at volume * scale.
  void PlayOneShot(const AudioClip* oneShot, float scale = 1.f);
  void Stop();
  void SetVolume(float v);
  bool isPlaying() const;
  int playCount() const { return playCount_; }

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  std::uint32_t voice_ = 0;
  int playCount_ = 0;
};

}  // namespace eng
