// [Desktop][Lifetime] what backend pieces leave behind when they go: the font
// table, the audio device and the renderer the GUI measures with.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/DesktopFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlText.h"
#include "platform/services/Log.h"

namespace {

using desktoptest::Headless;

// A font folder with the main face only, so text it cannot show has no fallback.
class MainFaceOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("gs_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(GS_TEST_ASSET_DIR) + "/fonts/Comfortaa-Regular.ttf",
                               dir / "Comfortaa-Regular.ttf", std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  eng::ScopedLogCapture logs;
};

TEST_F(MainFaceOnly, TextWithoutAFallbackStillRendersWhenTheFontTableIsFull) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::SdlText text(h.renderer->sdl(), dir.string());
  eng::TextStyle style;
  // Fill the table of open fonts with one size each (it holds 32).
  for (int px = 10; px < 42; ++px) ASSERT_NE(text.Render("a", style, px).texture, nullptr) << px;
  // Main face misses the glyph; opening the (missing) fallback empties the
  // table, which closed the main face it had just handed out.
  const eng::SdlText::Line& line = text.Render("漢 a", style, 41);
  EXPECT_NE(line.texture, nullptr);
  EXPECT_GT(line.width, 0);
  int width = 0;
  EXPECT_TRUE(text.Measure("字 b", style, 41, width));
  EXPECT_GT(width, 0);
}

TEST(SdlAudioLifetime, ADestroyedDeviceIsNoLongerTheCurrentOne) {
  eng::ScopedLogCapture logs;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  auto device = eng::SdlAudio::Open();
  if (!device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    GTEST_SKIP() << "no audio device here";
  }
  eng::AudioDevice::current = device.get();
  device.reset();
  EXPECT_EQ(eng::AudioDevice::current, nullptr);
  // A source used afterwards plays silently instead of reaching the freed device.
  eng::AudioSource source;
  source.SetVolume(0.5f);
  EXPECT_FALSE(source.isPlaying());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlRendererLifetime, TheGuiStopsUsingADestroyedRenderer) {
  {
    Headless h(540, 960);
    ASSERT_TRUE(h.renderer);
    eng::Gui::renderer = h.renderer;
  }
  EXPECT_EQ(eng::Gui::renderer, nullptr);
  eng::TextStyle style;
  EXPECT_GT(eng::Gui::Measure().Width("abc", style), 0.f);
}

}  // namespace
