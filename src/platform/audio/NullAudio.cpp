#include "platform/audio/NullAudio.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/resources/Resources.h"

namespace eng {

NullAudio& NullAudio::Shared() {
  static NullAudio device;
  return device;
}

std::uint32_t NullAudio::Play(const AudioClip& clip, float volume, bool loop) {
  // Finished voices go, so a long run keeps only what still sounds.
  std::erase_if(voices_, [this](const Voice& v) { return !Sounding(v); });
  const std::uint32_t id = next_++;
  if (next_ == 0) next_ = 1;  // 0 means "did not start"
  const double length = clip.length > 0.f ? static_cast<double>(clip.length) : 0.0;
  voices_.push_back({id, Time::time() + length, loop, volume});
  return id;
}

void NullAudio::SetVolume(std::uint32_t voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

void NullAudio::Stop(std::uint32_t voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudio::IsPlaying(std::uint32_t voice) const {
  const Voice* v = Find(voice);
  return v && Sounding(*v);
}

std::size_t NullAudio::playingCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return Sounding(v); }));
}

float NullAudio::volumeOf(std::uint32_t voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.f;
}

const NullAudio::Voice* NullAudio::Find(std::uint32_t voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

// A clip started in a frame sounds through the frames that begin before its
// end; one of length 0 is over at once.
bool NullAudio::Sounding(const Voice& v) const { return v.loop || Time::time() + 1e-9 < v.endsAt; }

}  // namespace eng
