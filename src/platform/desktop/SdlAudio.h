// SdlAudio: the AudioDevice on SDL_mixer.
//
// A clip's file is decoded into a chunk once, on its first play, and kept by
// AudioClip::id. Each play takes a free mixer channel; the voice id names
// the channel and the play on it, so a stale id never stops the sound that
// took its channel later. A streamed clip (the Ogg Vorbis music) is not
// decoded whole: it plays through SDL_mixer's one music stream, which
// decodes as it goes; starting another streamed clip replaces it.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace eng {

class SdlAudio final : public AudioDevice {
 public:
  static constexpr int kChannels = 16;

  // Opens the audio device; nullptr (and one log line) when there is none.
  // SDL's audio subsystem must already be initialised.
  static std::unique_ptr<SdlAudio> Open();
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
};

}  // namespace eng
