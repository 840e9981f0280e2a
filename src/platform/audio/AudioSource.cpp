/*
 * Routes play, stop and volume calls to whichever AudioDevice is current and remembers a single
 * voice id, voice_, for the main clip. Play replaces that voice, while PlayOneShot discards the id
 * it gets, so Stop, SetVolume and isPlaying never reach a one-shot. Disabling and destroying both
 * go through Stop, which zeroes voice_, so a second call does nothing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/NullAudio.h"
#include "platform/core/Statics.h"

#include <algorithm>

#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eng {

AudioDevice* AudioDevice::current = nullptr;

AudioDevice& AudioDevice::Get() { return current ? *current : NullAudio::Shared(); }

namespace {
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("AudioDevice")
                                      .Kept("current", &AudioDevice::current)
                                      .OnRestore([] { NullAudio::Shared().Clear(); });
}  // namespace

namespace {
// NaN is tested first because std::clamp would pass it through; it becomes 0.
float Clamp01(float v) { return v != v ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  Stop();
  // Counts requests, so a source without a clip still raises it.
  ++playCount_;
  if (clip) voice_ = AudioDevice::Get().Play(*clip, Clamp01(volume), loop);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float scale) {
  ++playCount_;
  // Clamped after multiplying: volume 0.5 at scale 3 gives 1.5 and plays at 1.
  if (oneShot) AudioDevice::Get().Play(*oneShot, Clamp01(volume * scale), false);
}

void AudioSource::Stop() {
  if (voice_) AudioDevice::Get().Stop(voice_);
  voice_ = 0;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_) AudioDevice::Get().SetVolume(voice_, Clamp01(v));
}

// A looping clip plays until stopped, a single one as long as it lasts, on
// every device; a clip that could not start is not playing.
bool AudioSource::isPlaying() const { return voice_ != 0 && AudioDevice::Get().IsPlaying(voice_); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
}

GS_REGISTER_COMPONENT(AudioSource);

}  // namespace eng
