// SdlAudio: the AudioDevice on SDL_mixer.
//
// A clip's file is decoded into a chunk once, on its first play, and kept by
// AudioClip::id. Each play takes a free mixer channel; the voice id names
// the channel and the play on it, so a stale id never stops the sound that
// took its channel later. A streamed clip (the Ogg Vorbis music) is not
// decoded whole: it plays through SDL_mixer's one music stream, which
// decodes as it goes; starting another streamed clip replaces it.
//
// A browser page opens its sound late (making the page's audio context
// blocks it for a good part of a frame, and no sound plays before the first
// tap anyway): a device made by Later() keeps the music it is asked for and
// starts it when OpenNow() opens the device; short sounds until then are
// dropped, as a closed device would.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"

namespace eng {

class SdlAudio final : public AudioDevice {
 public:
  static constexpr int kChannels = 16;

  // Opens the audio device; nullptr (and one log line) when there is none.
  // SDL's audio subsystem must already be initialised.
  static std::unique_ptr<SdlAudio> Open();
  // A device that opens at OpenNow(); its sources play silently until then.
  static std::unique_ptr<SdlAudio> Later();
  // Opens the device of Later() and starts the music asked for so far; false
  // (and one log line) when there is no device. True when already open.
  bool OpenNow();
  bool isOpen() const { return open_; }
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(std::uint32_t voice, float volume) override;
  void Stop(std::uint32_t voice) override;
  bool IsPlaying(std::uint32_t voice) const override;

  std::size_t loadedChunks() const;
  std::size_t openMusic() const;

 private:
  SdlAudio() = default;
  bool OpenMixer();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  Mix_Music* MusicFor(const AudioClip& clip);
  std::uint32_t PlayMusic(const AudioClip& clip, float volume, bool loop);
  std::uint32_t NextVoice(int slot);
  bool IsMusic(std::uint32_t voice) const;
  // The channel a voice plays on, or -1 when that play is over or replaced.
  int ChannelOf(std::uint32_t voice) const;

  std::vector<Mix_Chunk*> chunks_;  // by AudioClip::id
  std::vector<std::uint8_t> tried_;
  std::vector<Mix_Music*> music_;  // by AudioClip::id
  std::vector<std::uint8_t> musicTried_;
  std::uint32_t musicVoice_ = 0;   // the play on the music stream, 0 when none
  bool ogg_ = false;               // SDL_mixer's Ogg Vorbis decoder is loaded
  std::array<std::uint32_t, kChannels> voices_{};
  std::uint32_t nextPlay_ = 1;
  bool warnedBusy_ = false;
  bool open_ = false;
  // The music asked for while not open yet: started by OpenNow().
  struct PendingMusic {
    AudioClip clip;
    float volume = 1.f;
    bool loop = false;
  };
  std::optional<PendingMusic> pendingMusic_;
};

}  // namespace eng
