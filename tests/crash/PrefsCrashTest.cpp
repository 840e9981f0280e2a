// [E2E][Crash] the real game killed with SIGKILL at random moments while it
// keeps changing a stored preference: the preferences file, once it exists,
// always parses and holds either the old or the new value, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/services/Prefs.h"
#include "support/RunGame.h"

namespace {

const char* kSettings = "Canvas/Background/DeTestat/Settings";

// Opens the consent page of the settings and flips the consent toggles for as
// long as the run lasts, a second of game time apart (the store writes at most
// once a second).
std::string FlipScript() {
  std::string s = "frames 2\nclick Canvas/BtnSettings\nframes 2\nclick " + std::string(kSettings) +
                  "/Main/PrivacySettings\nframes 2\n";
  for (int i = 0; i < 400; ++i)
    s += "click " + std::string(kSettings) + "/Consent/" + (i % 2 ? "No" : "Yes") + "\nframes 30\n";
  return s;
}

pid_t StartGame(const TempDir& dir) {
  return StartProgram({GS_GAME_BINARY, "--headless", "--assets", GS_TEST_ASSET_DIR, "--scene", "Makeup", "--data-dir",
                       dir.Path("data"), "--script", dir.Path("s.txt")});
}

}  // namespace

TEST(PrefsCrash, AKilledGameLeavesAPreferencesFileThatParsesWithTheOldOrNewValue) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  dir.Write("s.txt", FlipScript());
  // A full run first: the script really does change the stored consent.
  {
    const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    eng::PrefsData data;
    ASSERT_TRUE(eng::FilePrefsStore::Parse(dir.Read("data/prefs.json"), data)) << dir.Read("data/prefs.json");
    ASSERT_EQ(data.ints.count("AdConsent"), 1u) << dir.Read("data/prefs.json");
  }
  std::mt19937 random(1224);
  int killedMidRun = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    const pid_t pid = StartGame(dir);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 400)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    killedMidRun += WIFSIGNALED(status) ? 1 : 0;
    const std::string text = dir.Read("data/prefs.json");
    eng::PrefsData data;
    ASSERT_TRUE(eng::FilePrefsStore::Parse(text, data)) << text;
    ASSERT_EQ(data.ints.count("AdConsent"), 1u) << text;
    const int consent = data.ints.at("AdConsent");
    EXPECT_TRUE(consent == 0 || consent == 1) << text;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("data/prefs.json.corrupt"))) << text;
  }
  EXPECT_GT(killedMidRun, 0);
}
