// NullAudio: the audio device when there is no sound device (headless runs,
// CI, tests, a desktop without sound). It plays nothing but keeps time like
// a device would: a voice plays in game time (Time::time()) from the frame
// it started and ends after its clip's length; a looping voice plays until
// stopped. So AudioSource::isPlaying answers the same with or without sound.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace eng {

class NullAudio final : public AudioDevice {
 public:
  std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(std::uint32_t voice, float volume) override;
  void Stop(std::uint32_t voice) override;
  bool IsPlaying(std::uint32_t voice) const override;

  // Forgets every voice (tests).
  void Clear() { voices_.clear(); }
  // Voices still sounding now (tests).
  std::size_t playingCount() const;
  float volumeOf(std::uint32_t voice) const;

  // The device sources use when none is installed.
  static NullAudio& Shared();

 private:
  struct Voice {
    std::uint32_t id = 0;
    double endsAt = 0.0;
    bool loop = false;
    float volume = 0.f;
  };
  const Voice* Find(std::uint32_t voice) const;
  bool Sounding(const Voice& v) const;

  std::vector<Voice> voices_;
  std::uint32_t next_ = 1;
};

}  // namespace eng
