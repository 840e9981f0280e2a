// [Desktop][Audio] the SDL_mixer device under the dummy driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace {

using desktoptest::Headless;

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    click = eng::Resources::LoadClip("Audio/click");
    music = eng::Resources::LoadClip("Audio/music");
    ASSERT_NE(click, nullptr) << "soundgen did not write Audio/click";
    ASSERT_NE(music, nullptr);
  }
  // Waits up to two seconds of real time for a short clip to end.
  static bool EndsSoon(eng::AudioDevice& d, std::uint32_t voice) {
    for (int i = 0; i < 200 && d.IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !d.IsPlaying(voice);
  }
  eng::ScopedLogCapture logs;
  const eng::AudioClip* click = nullptr;
  const eng::AudioClip* music = nullptr;
};

TEST_F(Audio, TheDeviceLivesAndDiesWithTheDesktop) {
  {
    Headless h(540, 960, /*audio=*/true);
    ASSERT_TRUE(h.desktop);
    if (!eng::AudioDevice::current) {
      // No device at all is allowed, said once, and the game plays on silently.
      const std::vector<std::string> lines = logs.Lines();  // a copy: one range, not two temporaries
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("Audio: no sound device", 0) == 0; }));
      GTEST_SKIP() << "no audio device here";
    }
  }
  EXPECT_EQ(eng::AudioDevice::current, nullptr);
  Headless quiet(540, 960, /*audio=*/false);
  EXPECT_EQ(eng::AudioDevice::current, nullptr);
}

TEST_F(Audio, PlaysLoopsAndStopsClips) {
  Headless h(540, 960, /*audio=*/true);
  eng::AudioDevice* d = eng::AudioDevice::current;
  if (!d) GTEST_SKIP() << "no audio device here";

  const std::uint32_t loop = d->Play(*music, 0.5f, true);
  const std::uint32_t once = d->Play(*click, 1.f, false);
  ASSERT_NE(loop, 0u);
  ASSERT_NE(once, 0u);
  EXPECT_NE(loop, once);
  EXPECT_TRUE(d->IsPlaying(loop));
  EXPECT_TRUE(EndsSoon(*d, once)) << "a 75 ms click should end";
  EXPECT_TRUE(d->IsPlaying(loop));
  d->SetVolume(loop, 0.f);
  EXPECT_TRUE(d->IsPlaying(loop));
  d->Stop(loop);
  EXPECT_FALSE(d->IsPlaying(loop));
  EXPECT_FALSE(d->IsPlaying(0));
}

// A browser page opens its sound after the first frame: the music asked for
// before keeps its voice and starts then; a click before is dropped; music
// stopped before never starts.
TEST_F(Audio, ALateDeviceStartsTheMusicItWasAskedForWhenItOpens) {
  eng::DesktopOptions o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  o.assetDir = GS_TEST_ASSET_DIR;
  o.audio = true;
  o.audioLater = true;
  std::string error;
  std::unique_ptr<eng::Desktop> desktop = eng::Desktop::Create(o, error);
  ASSERT_TRUE(desktop) << error;
  auto* d = dynamic_cast<eng::SdlAudio*>(eng::AudioDevice::current);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isOpen());

  EXPECT_EQ(d->Play(*click, 1.f, false), 0u);
  const std::uint32_t stopped = d->Play(*music, 1.f, true);
  ASSERT_NE(stopped, 0u);
  d->Stop(stopped);
  EXPECT_FALSE(d->IsPlaying(stopped));
  const std::uint32_t voice = d->Play(*music, 0.25f, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(d->IsPlaying(voice));
  d->SetVolume(voice, 0.5f);

  desktop->OpenAudioNow();
  if (!eng::AudioDevice::current) {
    // No device here: the game plays on silently, said once.
    const std::vector<std::string> lines = logs.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Audio: no sound device", 0) == 0; }));
    GTEST_SKIP() << "no audio device here";
  }
  ASSERT_EQ(eng::AudioDevice::current, d);
  EXPECT_TRUE(d->isOpen());
  EXPECT_EQ(d->openMusic(), 1u);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_TRUE(d->IsPlaying(voice));
  EXPECT_NE(d->Play(*click, 1.f, false), 0u);
  d->Stop(voice);
  EXPECT_FALSE(d->IsPlaying(voice));
  desktop->OpenAudioNow();  // once only
  EXPECT_EQ(eng::AudioDevice::current, d);
}

TEST_F(Audio, AnOldVoiceCannotStopTheSoundThatTookItsChannel) {
  Headless h(540, 960, /*audio=*/true);
  eng::AudioDevice* d = eng::AudioDevice::current;
  if (!d) GTEST_SKIP() << "no audio device here";
  const std::uint32_t first = d->Play(*click, 1.f, false);
  ASSERT_TRUE(EndsSoon(*d, first));
  const std::uint32_t second = d->Play(*music, 1.f, true);  // same free channel
  d->Stop(first);
  d->SetVolume(first, 0.f);
  EXPECT_TRUE(d->IsPlaying(second));
  EXPECT_FALSE(d->IsPlaying(first));
}

TEST_F(Audio, AnAudioSourcePlaysThroughTheDevice) {
  Headless h(540, 960, /*audio=*/true);
  if (!eng::AudioDevice::current) GTEST_SKIP() << "no audio device here";
  eng::AudioSource source;
  source.clip = music;
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, AMissingFileDoesNotPlay) {
  Headless h(540, 960, /*audio=*/true);
  eng::AudioDevice* d = eng::AudioDevice::current;
  if (!d) GTEST_SKIP() << "no audio device here";
  eng::AudioClip ghost;
  ghost.file = "/nonexistent/ghost.wav";
  ghost.id = 100000;
  EXPECT_EQ(d->Play(ghost, 1.f, false), 0u);
  EXPECT_EQ(d->Play(ghost, 1.f, false), 0u);
}

// The music loop ships as Ogg Vorbis and plays through SDL_mixer's music
// stream: it is never decoded whole into a chunk, and effects stay WAVs.
TEST_F(Audio, TheMusicIsStreamedOggVorbisAndEffectsStayShortWavs) {
  EXPECT_TRUE(music->streamed);
  EXPECT_EQ(music->file.substr(music->file.size() - 4), ".ogg");
  EXPECT_NEAR(music->length, 76.8f, 0.05f) << "the length comes from the last Ogg page";
  EXPECT_FALSE(click->streamed);
  EXPECT_EQ(click->file.substr(click->file.size() - 4), ".wav");
  EXPECT_NEAR(click->length, 0.075f, 0.005f);

  Headless h(540, 960, /*audio=*/true);
  auto* d = dynamic_cast<eng::SdlAudio*>(eng::AudioDevice::current);
  if (!d) GTEST_SKIP() << "no audio device here";
  const std::uint32_t voice = d->Play(*music, 0.5f, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(d->IsPlaying(voice));
  EXPECT_EQ(d->loadedChunks(), 0u) << "the music must not be decoded into a chunk";
  EXPECT_EQ(d->openMusic(), 1u);
  const std::uint32_t effect = d->Play(*click, 1.f, false);
  EXPECT_NE(effect, 0u);
  EXPECT_EQ(d->loadedChunks(), 1u);
  EXPECT_TRUE(d->IsPlaying(voice)) << "an effect plays beside the music";
  d->SetVolume(voice, 0.2f);
  EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.2f * MIX_MAX_VOLUME)));
  // Playing the music again restarts the one stream; the old voice is over.
  const std::uint32_t again = d->Play(*music, 0.5f, true);
  EXPECT_TRUE(d->IsPlaying(again));
  EXPECT_FALSE(d->IsPlaying(voice));
  d->Stop(voice);  // stale: must not stop the new play
  EXPECT_TRUE(d->IsPlaying(again));
  d->Stop(again);
  EXPECT_FALSE(d->IsPlaying(again));
}

}  // namespace
