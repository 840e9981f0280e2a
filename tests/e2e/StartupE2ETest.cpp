// [E2E][Start-up] what a newcomer meets when starting the real game: a log
// that is a FIFO, a log inside a fresh data folder, a script cut short by a
// signal, --data-dir making no other folder, folder names from the
// configuration kept inside the user's data folder, and a window start
// without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameProcess.h"

namespace {

// Starts the real binary in a TempDir for each test and judges it by exit status, output text and
// the files left behind. Tests that need only the finished result use RunGame; those that signal
// the process or pick its whole argument list hold a GameProcess. Where the environment matters,
// ScopedEnv is set before the process starts, so the child inherits it. The helper here stops at
// the first entry that is not a directory, and a folder that does not exist counts as empty, since
// the error code makes the iterator an end iterator.
bool IsEmptyTree(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (!e.is_directory()) return false;
  return true;
}

// Opening a FIFO for writing normally blocks until someone reads it, and nobody does here. The 60
// second limit turns such a stall into timedOut instead of hanging the suite.
TEST(StartupE2E, ALogThatIsAFifoIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Path("log.fifo").c_str(), 0644), 0);
  const GameRun run = RunGame({"--frames", "2", "--log", dir.Path("log.fifo")}, dir, 60.0);
  EXPECT_FALSE(run.timedOut) << "a FIFO log stalled the start";
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("Log: refused log file " + dir.Path("log.fifo") + ": not a regular file"),
            std::string::npos)
      << run.output;
}

TEST(StartupE2E, ALogInsideAFreshDataFolderOpens) {
  TempDir dir;
  // The README's example: the log inside a data folder that does not exist yet.
  const GameRun run = RunGame({"--data-dir", dir.Path("fresh"), "--log", dir.Path("fresh/log.txt"), "--frames", "2"},
                              dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(dir.Exists("fresh/log.txt"));
}

// Covers both ways a headless run is kept going, a script and a frame count, since each has to
// notice the signal. Each case gets its own folder, so a marker file from the case before cannot
// be mistaken for this one's.
TEST(StartupE2E, AStopSignalCutsAHeadlessRunShortWithAFailingStatus) {
  const struct {
    int sig;
    const char* name;
    bool script;
  } cases[] = {{SIGTERM, "SIGTERM", true}, {SIGINT, "SIGINT", true}, {SIGTERM, "SIGTERM", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.script ? " during a script" : " during --frames"));
    TempDir dir;
    std::filesystem::create_directories(dir.Path("data"));
    // The state line leaves a marker once a frame has run; the huge wait then keeps the script
    // busy, so only the signal can end it in time.
    dir.Write("s.txt", "frames 1\nstate " + dir.Path("started.json") + "\nwait 100000\n");
    const std::vector<std::string> more =
        c.script ? std::vector<std::string>{"--script", dir.Path("s.txt")}
                 : std::vector<std::string>{"--frames", "100000000", "--log", dir.Path("data/log.txt")};
    GameProcess game(HeadlessArgs(dir, more), dir, "game");
    // Under way: the script's marker, or the first frame's log lines.
    if (c.script) ASSERT_TRUE(WaitForFile(dir.Path("started.json"))) << game.Output();
    else ASSERT_TRUE(WaitForFile(dir.Path("data/Saves.json"), 0.5) || WaitForFile(dir.Path("data/log.txt")));
    // The marker shows up just before the long wait begins; the pause lets the run get well into
    // it before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(game.pid, c.sig);
    // The shell's convention for a run ended by a signal: 143 for SIGTERM (15), 130 for SIGINT
    // (2).
    EXPECT_EQ(game.Wait(60.0), 128 + c.sig) << game.Output();
    EXPECT_NE(game.Output().find(std::string("cut short by ") + c.name), std::string::npos) << game.Output();
  }
}

TEST(StartupE2E, WithDataDirNoOtherDataFolderIsMade) {
  TempDir dir;
  // XDG_DATA_HOME lies below HOME at the usual default place, so one look at home/.local catches a
  // folder made through either variable.
  ScopedEnv env({{"HOME", dir.Path("home")}, {"XDG_DATA_HOME", dir.Path("home/.local/share")}});
  std::filesystem::create_directories(dir.Path("home"));
  GameProcess given(HeadlessArgs(dir, {"--frames", "2"}), dir, "given");
  ASSERT_EQ(given.Wait(), 0) << given.Output();
  EXPECT_FALSE(dir.Exists("home/.local")) << "a per-user data folder was made";

  // Without it the per-user folder is the one used (so the check above can fail).
  GameProcess plain({"--headless", "--assets", GS_TEST_ASSET_DIR, "--gallery-dir", dir.Path("gallery"), "--frames",
                     "2"},
                    dir, "plain");
  ASSERT_EQ(plain.Wait(), 0) << plain.Output();
  EXPECT_TRUE(dir.Exists("home/.local/share/Glam Studio/Glam Studio/prefs.json") ||
              std::filesystem::is_directory(dir.Path("home/.local/share/Glam Studio/Glam Studio")));
}

TEST(StartupE2E, AFolderNameFromTheConfigurationCannotLeaveTheUsersDataFolder) {
  TempDir dir;
  // The build's assets, but a config.json whose maker name climbs out.
  std::filesystem::create_directories(dir.Path("assets"));
  // Links stand in for copies of the assets. config.json is left out because writing through its
  // link would change the build's own file.
  for (const auto& e : std::filesystem::directory_iterator(GS_TEST_ASSET_DIR)) {
    if (e.path().filename() == "config.json") continue;
    std::filesystem::create_symlink(e.path(), dir.Path("assets") + "/" + e.path().filename().string());
  }
  std::ifstream in(std::string(GS_TEST_ASSET_DIR) + "/config.json");
  nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(config.is_object());
  config["companyName"] = "../../escape";
  dir.Write("assets/config.json", config.dump());
  // With the data home at one/two, the name "../../escape" would resolve to "escape" directly in
  // the temporary folder, which is where the check below looks.
  ScopedEnv env({{"HOME", dir.Path("home")}, {"XDG_DATA_HOME", dir.Path("one/two")}});
  std::filesystem::create_directories(dir.Path("one/two"));

  GameProcess game({"--headless", "--assets", dir.Path("assets"), "--gallery-dir", dir.Path("gallery"), "--frames",
                    "2"},
                   dir, "game");
  ASSERT_EQ(game.Wait(), 0) << game.Output();
  EXPECT_FALSE(dir.Exists("escape")) << "a folder was made outside XDG_DATA_HOME";
  // The refused maker name is dropped rather than replaced: the product folder sits directly in
  // the data home, without the maker's level above it.
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("one/two/Glam Studio")));
  EXPECT_NE(game.Output().find("the folder name '../../escape' from the configuration is not a plain name"),
            std::string::npos)
      << game.Output();
}

TEST(StartupE2E, AWindowWithoutADisplaySaysSoAndEnds) {
  TempDir dir;
  // SDL_VIDEODRIVER is cleared as well, or a dummy driver set by the surrounding test run would
  // let the window open without a display.
  ScopedEnv env({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                 {"SDL_AUDIODRIVER", "dummy"}});
  GameProcess game({"--assets", GS_TEST_ASSET_DIR, "--data-dir", dir.Path("data"), "--gallery-dir",
                    dir.Path("gallery")},
                   dir, "game");
  const int status = game.Wait(60.0);
  // Wait gives -2 when the process is still running at the time limit, so this tells an endless
  // run from a wrong exit status.
  EXPECT_NE(status, -2) << "the window ran on unseen";
  EXPECT_EQ(status, 1) << game.Output();
  EXPECT_NE(game.Output().find("no display; use --headless"), std::string::npos) << game.Output();
  EXPECT_TRUE(IsEmptyTree(dir.Path("gallery")));
}

}  // namespace

namespace {

TEST(StartupE2E, TheSampleFirstStartScriptAnswersTheAgeQuestionAndPosts) {
  TempDir dir;
  const GameRun run = RunGame({"--script", std::string(GS_TEST_SOURCE_DIR) + "/examples/first-start.txt", "--log",
                               dir.Path("data/log.txt")},
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json prefs = nlohmann::json::parse(dir.Read("data/prefs.json"), nullptr, false);
  // The Age key proves the script got through the age question, and the single entry in Poze that
  // exactly one post was saved.
  EXPECT_TRUE(prefs["ints"].contains("Age")) << prefs.dump();
  const nlohmann::json album = nlohmann::json::parse(dir.Read("data/Saves.json"), nullptr, false);
  EXPECT_EQ(album["Poze"].size(), 1u) << dir.Read("data/Saves.json");
}

}  // namespace

namespace {

// A leftover has to pass two tests before it goes: its name must have the full pattern of a
// temporary, and it must be old enough. The table varies the name with the age fixed; the file
// written after it has a matching name but is new.
TEST(StartupE2E, AtStartOurOldTemporariesGoAndThePlayersFilesStay) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  std::filesystem::create_directories(dir.Path("gallery/Glam Studio"));
  const struct {
    const char* path;
    bool removed;
  } files[] = {
      {"data/.prefs.json.tmp-4242-17a3f9c0", true},
      {"data/.Saves.json.tmp-mine", false},
      {"gallery/Glam Studio/.gallery-4242.png", true},
      {"gallery/Glam Studio/..gallery-4242.png.tmp-4242-0abcdef", true},
      {"gallery/Glam Studio/.gallery-holiday.png", false},
  };
  // Five minutes back is old enough to be cleared. The time is set after each write, because
  // writing would make the file new again.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& f : files) {
    dir.Write(f.path, "x");
    std::filesystem::last_write_time(dir.Path(f.path), old);
  }
  // A fresh one may belong to a save under way in another copy.
  dir.Write("data/.prefs.json.tmp-4243-27a3f9c0", "x");
  const GameRun run = RunGame({"--frames", "2"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Runs in both directions: a removed file must be gone, and a file that merely looks similar,
  // such as one ending in "mine" or "holiday", must remain.
  for (const auto& f : files) EXPECT_EQ(dir.Exists(f.path), !f.removed) << f.path;
  EXPECT_TRUE(dir.Exists("data/.prefs.json.tmp-4243-27a3f9c0"));
}

}  // namespace
