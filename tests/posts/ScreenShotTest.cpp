// [Posts][Screenshot] the camera button on a small scene built in code, with
// a renderer that remembers what each frame drew and what was read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/DateTime.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/headless/InputDriver.h"
#include "platform/headless/ScriptedPermission.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "posts/PostsTestSupport.h"
#include "posts/ScreenShot.h"
#include "settings/SoundManager.h"
#include "support/Gestures.h"

namespace {

// Takes pictures with the ScreenShot button on a small scene and follows the sequence frame by
// frame: permission, a 0.1 s wait, hiding the controls, reading the frame, saving, then showing
// the controls again with flash and shutter sound. The renderer records sprite paths instead of
// pixels, so a test can tell which controls a picture contains. Permission answers, the clock and
// the gallery folder are all scripted, which fixes file names and timing. Frame counts start from
// the frame of the tap, at 24 frames a second.
constexpr const char* kCamera = "Sprites/ui/icon-camera";
constexpr const char* kClose = "Sprites/ui/icon-close";
constexpr const char* kPost = "Sprites/ui/icon-post";
constexpr const char* kFace = "Sprites/ui/bg-makeup";

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

using posts_test::FrameRecorder;

class Screenshot : public ::testing::Test {
 protected:
  Screenshot() {
    // Pictures go to a temporary folder, so Pictures() sees only what this test saved.
    eng::Gallery::SetRoot(gallery.path());
    // An unusual volume, so the check on the shutter shows that it follows the game's setting.
    SoundManager::SoundVolume = 0.25f;
    auto image = [&](eng::GameObject* parent, const char* name, const char* sprite) {
      eng::GameObject* o = parent->CreateChild(name);
      o->rect = {0, 0, 100, 100};
      // The sprite's path is what the recorder notes when the image is drawn, which is how the
      // tests look for a control in a picture.
      o->AddComponent<eng::Image>()->sprite = eng::Resources::LoadSprite(sprite);
      return o;
    };
    canvas = engine.world().CreateObject("Canvas");
    canvas->rect = {0, 0, 1080, 1920};
    image(canvas, "Face", kFace);
    closeButton = image(canvas, "Close", kClose);
    postButton = image(canvas, "Post", kPost);
    flash = canvas->CreateChild("Flash");
    auto* anim = flash->AddComponent<eng::Animator>();
    eng::Animator::State s;
    s.name = "Flash";
    s.duration = 0.5f;
    anim->AddState(s);
    flash->SetActive(false);
    panel = canvas->CreateChild("Panel");  // the camera sits on a panel that can close
    camera = image(panel, "Camera", kCamera);
    camera->AddComponent<eng::Button>();
    shutter = camera->AddComponent<eng::AudioSource>();
    shot = camera->AddComponent<ScreenShot>();
    shot->CameraFlash = flash;
    // These two are judged by whether their Image is enabled, while the post button below is
    // judged by whether its object is active. The camera carries the ScreenShot itself, so
    // switching off its whole object would cut the sequence short.
    shot->hiders = {camera, closeButton};
    shot->specialHide = {postButton};
    engine.Frame();  // Start binds the button
  }
  // The body runs before the members are destroyed, so the gallery root is reset while the
  // temporary folder still exists.
  ~Screenshot() override {
    eng::Gallery::SetRoot("");
    SoundManager::SoundVolume = volume_;
  }

  // A tap on the camera button through real hit-testing, and its frame
  // (the frame a sequence started by the tap counts from).
  void Tap() { testsupport::Click(input, "Canvas/Panel/Camera"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  std::vector<std::string> Pictures() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing album folder gives an empty list instead of an exception,
    // which the tests without a saved picture rely on.
    for (const auto& e : std::filesystem::directory_iterator(gallery.path() + "/Glam Studio", ec))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
  }
  bool ControlsShown() const {
    return camera->GetComponent<eng::Image>()->enabled() && closeButton->GetComponent<eng::Image>()->enabled() &&
           postButton->activeSelf();
  }

  // Initialised before the constructor body sets 0.25, so it holds the value to put back.
  float volume_ = SoundManager::SoundVolume;
  posts_test::TempDir gallery;
  eng::ScopedLogCapture logs;
  eng::ScopedPermission permission;
  eng::ScopedNow now{{2025, 3, 7, 18, 4, 9, 58}};
  FrameRecorder renderer;
  // The engine keeps using this renderer by pointer, so the renderer is declared first and
  // outlives it.
  eng::Engine engine{std::make_unique<eng::VirtualClock>(), &renderer};
  eng::InputDriver input{engine};
  eng::GameObject *canvas = nullptr, *panel = nullptr, *camera = nullptr, *closeButton = nullptr, *postButton = nullptr,
                  *flash = nullptr;
  eng::AudioSource* shutter = nullptr;
  ScreenShot* shot = nullptr;
};

TEST_F(Screenshot, FileNamesUseOneClockReadingAndPlainDigits) {
  // Month, day, hour, minute and second are padded to two digits, but milliseconds are not: 58
  // stays "58" and 0 stays "0".
  EXPECT_EQ(ScreenShot::FileNameFor({2025, 3, 7, 18, 4, 9, 58}), "2025-03-07 18-04-09-58.png");
  EXPECT_EQ(ScreenShot::FileNameFor({2026, 12, 31, 0, 0, 0, 0}), "2026-12-31 00-00-00-0.png");
  EXPECT_EQ(ScreenShot::FileNameFor({2026, 1, 2, 23, 59, 59, 999}), "2026-01-02 23-59-59-999.png");
}

TEST_F(Screenshot, WithPermissionThePictureLeavesOutTheControlsAndThenTheyComeBack) {
  permission.script().granted.insert(eng::kWriteExternalStorage);
  Tap();
  EXPECT_TRUE(shot->busy());
  Frames(1);  // 1/24 s: still inside the 0.1 s wait
  EXPECT_TRUE(renderer.reads.empty());
  EXPECT_TRUE(ControlsShown());
  // Three frames after the tap is 0.125 s, the first frame past the wait; two frames were only
  // 0.083 s.
  Frames(2);  // the wait ends, the controls go, and the frame drawn without them is read
  ASSERT_EQ(renderer.reads.size(), 1u);
  const auto& picture = renderer.reads[0];
  EXPECT_TRUE(Has(picture, kFace));
  EXPECT_FALSE(Has(picture, kCamera));
  EXPECT_FALSE(Has(picture, kClose));
  EXPECT_FALSE(Has(picture, kPost));
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"2025-03-07 18-04-09-58.png"}));
  EXPECT_EQ(shot->lastSaved(), gallery.path() + "/Glam Studio/2025-03-07 18-04-09-58.png");
  EXPECT_FALSE(flash->activeSelf());  // not before the controls are back

  // The controls return one frame after the read, and flash and sound come with them, so neither
  // can appear in the picture.
  Frames(1);
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(flash->GetComponent<eng::Animator>()->currentState(), "Flash");
  EXPECT_EQ(shutter->playCount(), 1);
  EXPECT_FLOAT_EQ(shutter->volume, 0.25f);
  EXPECT_FALSE(shot->busy());
  Frames(1);
  EXPECT_TRUE(Has(renderer.lastFrame, kCamera));
}

TEST_F(Screenshot, ARefusedPermissionGivesNoPictureNoFlashNoSoundAndAsksAgainNextTime) {
  permission.script().answer = eng::ScriptedPermission::Answer::Deny;
  Tap();
  // Ten frames are about 0.42 s, well past the wait, so a capture that ignored the refusal would
  // have happened by now.
  Frames(10);
  EXPECT_TRUE(renderer.reads.empty());
  EXPECT_TRUE(Pictures().empty());
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(shutter->playCount(), 0);
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(eng::Logger::Contains("ScreenShot: no permission to save to the gallery"));
  EXPECT_FALSE(shot->busy());
  Tap();
  Frames(2);
  // A refusal is not remembered: the second tap makes a second request.
  EXPECT_EQ(permission.script().requests, 2);
}

TEST_F(Screenshot, ALateYesIsWaitedForAndTheCaptureFollowsIt) {
  permission.script().answer = eng::ScriptedPermission::Answer::Grant;
  permission.script().delaySeconds = 2.f;
  Tap();
  Frames(24);  // one second: still thinking
  EXPECT_TRUE(renderer.reads.empty());
  EXPECT_TRUE(ControlsShown());
  // Now 54 frames, or 2.25 s, after the tap: the answer came at 2 s and the 0.1 s wait has passed
  // as well.
  Frames(30);
  EXPECT_EQ(renderer.reads.size(), 1u);
  EXPECT_EQ(Pictures().size(), 1u);
  Frames(2);
  EXPECT_EQ(shutter->playCount(), 1);
}

TEST_F(Screenshot, TapsWhileAPictureIsBeingTakenAreIgnored) {
  permission.script().granted.insert(eng::kWriteExternalStorage);
  // Two taps in the frame that starts the picture, one in the next.
  input.Taps(camera->WorldRect().Center(), 2);
  Tap();
  // A picture takes four frames, so a second sequence started by one of the extra taps would have
  // made its own read by now.
  Frames(6);
  EXPECT_EQ(renderer.reads.size(), 1u);
  EXPECT_EQ(Pictures().size(), 1u);
  EXPECT_EQ(shutter->playCount(), 1);
  EXPECT_TRUE(eng::Logger::Contains("ScreenShot: a picture is already being taken"));
}

TEST_F(Screenshot, TheControlsComeBackEvenWhenTheSequenceIsCutShort) {
  permission.script().granted.insert(eng::kWriteExternalStorage);
  Tap();
  Frames(3);
  // Captured, and hidden until the next frame has been drawn.
  ASSERT_EQ(renderer.reads.size(), 1u);
  ASSERT_FALSE(postButton->activeSelf());
  // Closing the panel deactivates the camera and stops its sequence between the read and the
  // return of the controls. The close and post buttons sit on the canvas, outside the panel, so
  // they would stay hidden if nothing restored them.
  panel->SetActive(false);
  Frames(1);
  EXPECT_TRUE(postButton->activeSelf());
  EXPECT_TRUE(closeButton->GetComponent<eng::Image>()->enabled());
  EXPECT_FALSE(shot->busy());
  // Only the controls are restored after a cut; the shutter sound belongs to a sequence that runs
  // to its end.
  EXPECT_EQ(shutter->playCount(), 0);
}

TEST_F(Screenshot, AFailedSaveGetsNoFlashButTheControlsBack) {
  permission.script().granted.insert(eng::kWriteExternalStorage);
  // A file where the album folder should be.
  posts_test::WriteFile(gallery.path() + "/Glam Studio", "not a folder");
  Tap();
  Frames(6);
  // The frame was still read, so it is the save that fails, and the flash and sound depend on its
  // result.
  EXPECT_EQ(renderer.reads.size(), 1u);
  EXPECT_TRUE(ControlsShown());
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(shutter->playCount(), 0);
  EXPECT_TRUE(eng::Logger::Contains("ScreenShot: the picture was not saved"));
}

}  // namespace
