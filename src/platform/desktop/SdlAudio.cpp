#include "platform/desktop/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
constexpr std::uint32_t kChannelBits = 5;  // room for kChannels and the music stream
constexpr int kMusicSlot = SdlAudio::kChannels;
static_assert(kMusicSlot < (1 << kChannelBits));

int MixVolume(float volume) {
  if (!(volume > 0.f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  auto audio = std::unique_ptr<SdlAudio>(new SdlAudio());
  if (!audio->OpenMixer()) return nullptr;
  return audio;
}

std::unique_ptr<SdlAudio> SdlAudio::Later() { return std::unique_ptr<SdlAudio>(new SdlAudio()); }

bool SdlAudio::OpenMixer() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log(std::string("Audio: no sound device, playing silently (") + Mix_GetError() + ")");
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  ogg_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  if (!ogg_) Log(std::string("Audio: no Ogg Vorbis decoder, the music stays silent (") + Mix_GetError() + ")");
  return true;
}

bool SdlAudio::OpenNow() {
  if (open_) return true;
  if (!OpenMixer()) {
    pendingMusic_.reset();
    musicVoice_ = 0;
    return false;
  }
  if (pendingMusic_) {
    // The sources hold the voice they were given: the music keeps it.
    const PendingMusic wanted = *pendingMusic_;
    pendingMusic_.reset();
    const std::uint32_t voice = musicVoice_;
    if (PlayMusic(wanted.clip, wanted.volume, wanted.loop) != 0) musicVoice_ = voice;
  }
  return true;
}

SdlAudio::~SdlAudio() {
  // Sources must not reach a device that is gone.
  if (AudioDevice::current == this) AudioDevice::current = nullptr;
  if (!open_) return;
  // Channels must be quiet before their chunks are freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  for (Mix_Music* m : music_)
    if (m) Mix_FreeMusic(m);
  Mix_CloseAudio();
  if (ogg_) Mix_Quit();
}

std::size_t SdlAudio::loadedChunks() const {
  return static_cast<std::size_t>(std::count_if(chunks_.begin(), chunks_.end(), [](Mix_Chunk* c) { return c; }));
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
  if (clip.id == 0) return nullptr;
  const std::size_t id = clip.id;
  if (id >= chunks_.size()) {
    chunks_.resize(id + 1, nullptr);
    tried_.resize(id + 1, 0);
  }
  if (!chunks_[id] && !tried_[id]) {
    tried_[id] = 1;
    // Read through the file system's checks; the mixer copies the samples it decodes.
    const std::optional<std::string> bytes = ReadFileOfKind(clip.file, FileKind::Sound);
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    if (rw) chunks_[id] = Mix_LoadWAV_RW(rw, 1);
    if (!chunks_[id]) Log("Audio: cannot load " + clip.file + (rw ? std::string(": ") + Mix_GetError() : std::string()));
  }
  return chunks_[id];
}

std::size_t SdlAudio::openMusic() const {
  return static_cast<std::size_t>(std::count_if(music_.begin(), music_.end(), [](Mix_Music* m) { return m; }));
}

Mix_Music* SdlAudio::MusicFor(const AudioClip& clip) {
  if (clip.id == 0) return nullptr;
  const std::size_t id = clip.id;
  if (id >= music_.size()) {
    music_.resize(id + 1, nullptr);
    musicTried_.resize(id + 1, 0);
  }
  if (!music_[id] && !musicTried_[id]) {
    musicTried_[id] = 1;
    // Opens the file and its decoder; samples are decoded as the stream plays.
    music_[id] = Mix_LoadMUS(clip.file.c_str());
    if (!music_[id]) Log("Audio: cannot open " + clip.file + ": " + Mix_GetError());
  }
  return music_[id];
}

std::uint32_t SdlAudio::NextVoice(int slot) {
  const std::uint32_t play = nextPlay_++;
  if (nextPlay_ >= (1u << (32 - kChannelBits))) nextPlay_ = 1;
  return (play << kChannelBits) | static_cast<std::uint32_t>(slot);
}

bool SdlAudio::IsMusic(std::uint32_t voice) const { return voice != 0 && voice == musicVoice_; }

std::uint32_t SdlAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  Mix_Music* music = MusicFor(clip);
  if (!music) return 0;
  Mix_VolumeMusic(MixVolume(volume));
  // Replaces whatever the stream played.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Log("Audio: cannot play " + clip.file + ": " + Mix_GetError());
    musicVoice_ = 0;
    return 0;
  }
  musicVoice_ = NextVoice(kMusicSlot);
  return musicVoice_;
}

int SdlAudio::ChannelOf(std::uint32_t voice) const {
  const auto channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
  if (voice == 0 || channel >= kChannels || voices_[static_cast<std::size_t>(channel)] != voice) return -1;
  return channel;
}

std::uint32_t SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!open_) {
    // Only the music waits for the device: a click now would be heard late.
    if (!clip.streamed || clip.id == 0) return 0;
    pendingMusic_ = PendingMusic{clip, volume, loop};
    musicVoice_ = NextVoice(kMusicSlot);
    return musicVoice_;
  }
  if (clip.streamed) return PlayMusic(clip, volume, loop);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  // Only this thread starts sounds, so a channel found idle stays idle until we use it;
  // choosing it first lets the volume be right from the first sample.
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!Mix_Playing(c)) channel = c;
  if (channel < 0) {
    if (!warnedBusy_) Log("Audio: all " + std::to_string(kChannels) + " channels busy, a sound was dropped");
    warnedBusy_ = true;
    return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log("Audio: cannot play " + clip.file + ": " + Mix_GetError());
    return 0;
  }
  const std::uint32_t voice = NextVoice(channel);
  voices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void SdlAudio::SetVolume(std::uint32_t voice, float volume) {
  if (!open_) {
    if (IsMusic(voice) && pendingMusic_) pendingMusic_->volume = volume;
    return;
  }
  if (IsMusic(voice)) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(std::uint32_t voice) {
  if (!open_) {
    if (IsMusic(voice)) {
      pendingMusic_.reset();
      musicVoice_ = 0;
    }
    return;
  }
  if (IsMusic(voice)) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<std::size_t>(channel)] = 0;
}

bool SdlAudio::IsPlaying(std::uint32_t voice) const {
  // Music waiting for the device plays as far as its sources can tell.
  if (!open_) return IsMusic(voice) && pendingMusic_.has_value();
  if (IsMusic(voice)) return Mix_PlayingMusic() != 0;
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace eng
