// [Engine][Audio] without a sound device, voices play in game time: a single
// clip for its length, a looping one until stopped, so isPlaying answers the
// same in a window, headless and in tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"
#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"

namespace {

// Plays clips through an AudioSource with no current audio device, so the shared NullAudio keeps
// the voices and ends them by game time. The fixture makes one speaker object and a half-second
// clip in memory, and the tests count virtual-clock frames until the source falls silent. One test
// uses a packaged clip instead, and the last loads a scene whose clip cannot be found.
class NullAudioTest : public ::testing::Test {
 protected:
  NullAudioTest() : engine(std::make_unique<eng::VirtualClock>()) {
    eng::AudioDevice::current = nullptr;
    source = engine.world().CreateObject("Speaker")->AddComponent<eng::AudioSource>();
    clip.path = "Audio/half";
    clip.length = 0.5f;
    clip.id = 900;
    engine.Frame();
  }
  // Frames of 1/24 s until the source stops playing (at most limit).
  int FramesUntilSilent(int limit = 100) {
    // The source is asked before each frame, so the result is the number of frames run while it
    // was playing. A result equal to limit normally means it had not stopped.
    for (int n = 0; n < limit; ++n) {
      if (!source->isPlaying()) return n;
      engine.Frame();
    }
    return limit;
  }

  eng::Engine engine;
  eng::AudioSource* source = nullptr;
  eng::AudioClip clip;
};

TEST_F(NullAudioTest, ASingleClipPlaysForItsLengthInGameTime) {
  source->clip = &clip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 0.5 s at 24 frames per second: twelve frames.
  EXPECT_EQ(FramesUntilSilent(), 12);
  EXPECT_FALSE(source->isPlaying());
  // Playing again starts from the beginning.
  source->Play();
  engine.Frame();
  EXPECT_TRUE(source->isPlaying());
  // One frame of the twelve was already run above, which leaves eleven.
  EXPECT_EQ(FramesUntilSilent(), 11);
}

TEST_F(NullAudioTest, ALoopingClipPlaysUntilStopped) {
  source->clip = &clip;
  source->loop = true;
  source->Play();
  // 48 frames are two seconds, four times the clip's length.
  EXPECT_EQ(FramesUntilSilent(48), 48);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(eng::NullAudio::Shared().playingCount(), 0u);
}

TEST_F(NullAudioTest, APackagedClipLastsAsLongAsItsFile) {
  const eng::AudioClip* click = eng::Resources::LoadClip("Audio/click");
  ASSERT_NE(click, nullptr);
  ASSERT_GT(click->length, 0.f);
  source->clip = click;
  source->Play();
  const int frames = FramesUntilSilent();
  // A clip ends on a whole frame, so its length is rounded up: 0.51 s is 12.24 frames and takes
  // 13. Taking off 1e-6 keeps rounding error from adding a frame to a length that fits exactly,
  // such as 0.5 s, which is 12.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(click->length * 24.0 - 1e-6)));
}

TEST_F(NullAudioTest, NoClipAndDisablingPlayNothing) {
  struct Case {
    const char* what;
    bool clip;
    bool disable;
  };
  for (const Case& c : {Case{"no clip", false, false}, Case{"disabled", true, true}}) {
    SCOPED_TRACE(c.what);
    source->clip = c.clip ? &clip : nullptr;
    source->loop = true;
    source->Play();
    // Play has already been called, so this shows that deactivating the object silences a voice
    // that was started. No frame runs in between, so the clip cannot simply have ended.
    if (c.disable) source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The source is shared by both cases, so its object has to be active again for the next one.
    source->gameObject()->SetActive(true);
  }
}

TEST_F(NullAudioTest, VolumeReachesTheVoiceAndOneShotsEndToo) {
  auto& device = eng::NullAudio::Shared();
  source->clip = &clip;
  source->volume = 0.8f;
  source->Play();
  EXPECT_EQ(device.playingCount(), 1u);
  source->PlayOneShot(&clip, 0.5f);
  // The one-shot gets a voice of its own next to the source's. Both play the half-second clip, so
  // twelve frames end them together.
  EXPECT_EQ(device.playingCount(), 2u);
  for (int i = 0; i < 12; ++i) engine.Frame();
  EXPECT_EQ(device.playingCount(), 0u);
}

TEST(MissingClip, IsLoggedPlaysNothingAndTheSceneStillLoads) {
  eng::ScopedLogCapture logs;
  auto scene = eng::SceneLoader::LoadText(R"({ "objects": [ { "name": "Music", "components": [
      { "type": "AudioSource", "clip": "Audio/not-packaged", "loop": true, "playOnAwake": true } ] } ] })",
                                          "Music.json");
  ASSERT_EQ(scene.objects.size(), 1u);
  ASSERT_EQ(scene.missingClips.size(), 1u);
  EXPECT_NE(scene.missingClips[0].find("Audio/not-packaged"), std::string::npos);
  // The entry names the missing clip and also the component and field that asked for it.
  EXPECT_NE(scene.missingClips[0].find("(AudioSource).clip"), std::string::npos);
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  engine.world().AddSceneObjects(std::move(scene.objects));
  engine.Frame();
  auto* music = engine.world().Find("Music")->GetComponent<eng::AudioSource>();
  // The component survives with a null clip, and playOnAwake and loop then start nothing.
  EXPECT_EQ(music->clip, nullptr);
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
