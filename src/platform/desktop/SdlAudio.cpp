#include "platform/desktop/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
constexpr std::uint32_t kChannelBits = 5;  // room for kChannels
static_assert(SdlAudio::kChannels <= (1 << kChannelBits));

int MixVolume(float volume) {
  if (!(volume > 0.f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log(std::string("Audio: no sound device, playing silently (") + Mix_GetError() + ")");
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  // Sources must not reach a device that is gone.
  if (AudioDevice::current == this) AudioDevice::current = nullptr;
  // Channels must be quiet before their chunks are freed.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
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

int SdlAudio::ChannelOf(std::uint32_t voice) const {
  const auto channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
  if (voice == 0 || channel >= kChannels || voices_[static_cast<std::size_t>(channel)] != voice) return -1;
  return channel;
}

std::uint32_t SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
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
  std::uint32_t play = nextPlay_++;
  if (nextPlay_ >= (1u << (32 - kChannelBits))) nextPlay_ = 1;
  const std::uint32_t voice = (play << kChannelBits) | static_cast<std::uint32_t>(channel);
  voices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void SdlAudio::SetVolume(std::uint32_t voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(std::uint32_t voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<std::size_t>(channel)] = 0;
}

bool SdlAudio::IsPlaying(std::uint32_t voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace eng
