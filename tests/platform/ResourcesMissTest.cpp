// [Resources] a path looked up before its file existed is found once the file
// appears: a miss is only cached for a while of game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

class ResourcesMiss : public ::testing::Test {
 protected:
  ResourcesMiss() : engine(std::make_unique<eng::VirtualClock>()) {
    engine.Frame();
    dir = fs::temp_directory_path() / ("gs_miss_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sprites");
    fs::create_directories(dir / "Audio");
    eng::Resources::SetRoot(dir.string());
  }
  ~ResourcesMiss() override {
    eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
    fs::remove_all(dir);
  }
  // Puts a packaged picture or sound in the temporary asset folder.
  void Arrive(const std::string& from, const std::string& to) {
    fs::copy_file(fs::path(GS_TEST_ASSET_DIR) / from, dir / to, fs::copy_options::overwrite_existing);
  }
  // Frames of the virtual clock until `seconds` of game time have passed since now.
  void RunFor(double seconds) {
    const double until = eng::Time::time() + seconds;
    while (eng::Time::time() < until) engine.Frame();
  }
  eng::Engine engine;
  fs::path dir;
};

TEST_F(ResourcesMiss, AFileThatAppearsIsFoundAfterTheRetryTime) {
  EXPECT_EQ(eng::Resources::LoadSprite("Sprites/late"), nullptr);
  EXPECT_EQ(eng::Resources::LoadClip("Audio/late"), nullptr);
  Arrive("Audio/click.wav", "Audio/late.wav");
  for (const auto& e : fs::recursive_directory_iterator(fs::path(GS_TEST_ASSET_DIR) / "Sprites"))
    if (e.path().extension() == ".png") {
      fs::copy_file(e.path(), dir / "Sprites" / "late.png");
      break;
    }
  ASSERT_TRUE(fs::exists(dir / "Sprites" / "late.png"));
  // Drawing every frame does not look for the file every frame...
  EXPECT_EQ(eng::Resources::LoadSprite("Sprites/late"), nullptr);
  RunFor(eng::Resources::kMissRetrySeconds - 0.1);
  EXPECT_EQ(eng::Resources::LoadSprite("Sprites/late"), nullptr);
  // ...but once the retry time of game time has passed it is looked for again.
  RunFor(0.1);
  const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/late");
  ASSERT_NE(s, nullptr);
  EXPECT_GT(s->width, 0);
  EXPECT_EQ(eng::Resources::LoadSprite("Sprites/late"), s);  // and kept from then on
  const eng::AudioClip* c = eng::Resources::LoadClip("Audio/late");
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->length, 0.f);
}

TEST_F(ResourcesMiss, AMissFromALaterTimeThanNowIsOld) {
  RunFor(30.0);
  EXPECT_EQ(eng::Resources::LoadClip("Audio/later"), nullptr);
  Arrive("Audio/click.wav", "Audio/later.wav");
  // A new engine's clock starts again at 0: the miss, thirty seconds "ahead",
  // must not hold for thirty seconds more.
  eng::Engine next(std::make_unique<eng::VirtualClock>());
  next.Frame();
  EXPECT_NE(eng::Resources::LoadClip("Audio/later"), nullptr);
}

TEST_F(ResourcesMiss, ForgetMissingLooksAgainAtOnceAndKeepsWhatWasFound) {
  Arrive("Audio/click.wav", "Audio/here.wav");
  const eng::AudioClip* here = eng::Resources::LoadClip("Audio/here");
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(eng::Resources::LoadClip("Audio/soon"), nullptr);
  Arrive("Audio/click.wav", "Audio/soon.wav");
  EXPECT_EQ(eng::Resources::LoadClip("Audio/soon"), nullptr);
  eng::Resources::ForgetMissing();
  EXPECT_NE(eng::Resources::LoadClip("Audio/soon"), nullptr);
  EXPECT_EQ(eng::Resources::LoadClip("Audio/here"), here);
}

}  // namespace
