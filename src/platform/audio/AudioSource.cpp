#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eng {

AudioDevice* AudioDevice::current = nullptr;

namespace {
float Clamp01(float v) { return v != v ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  Stop();
  ++playCount_;
  playing_ = clip != nullptr;
  if (clip && AudioDevice::current) voice_ = AudioDevice::current->Play(*clip, Clamp01(volume), loop);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float scale) {
  ++playCount_;
  if (oneShot && AudioDevice::current) AudioDevice::current->Play(*oneShot, Clamp01(volume * scale), false);
}

void AudioSource::Stop() {
  if (voice_ && AudioDevice::current) AudioDevice::current->Stop(voice_);
  voice_ = 0;
  playing_ = false;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_ && AudioDevice::current) AudioDevice::current->SetVolume(voice_, Clamp01(v));
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (voice_ && AudioDevice::current) return AudioDevice::current->IsPlaying(voice_);
  // Without a device a looping clip plays forever, a single one as long as it lasts.
  return loop;
}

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
