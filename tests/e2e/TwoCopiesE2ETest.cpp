// [E2E][Files] two copies of the real game on one data folder: posts made at
// once are all kept, the album browser's deletion keeps the other copy's
// posts, a consent withdrawn in one stays withdrawn when the other saves, and
// a second window says the game is running and ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"

namespace {

// Holds a copy still, but never while it holds the data folder's write lock
// (a preferences flush can take it at any frame): a copy stopped inside the
// lock would only make the other one wait and give up.
bool StopOutsideTheLock(pid_t pid, const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool stopped = false;
  for (int attempt = 0; attempt < 1000 && !stopped; ++attempt) {
    ::kill(pid, SIGSTOP);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::flock(fd, LOCK_UN);
      stopped = true;
    } else {
      ::kill(pid, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ::close(fd);
  return stopped;
}

nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

std::string Posts(int n) {
  std::string s = "frames 2\n";
  for (int i = 0; i < n; ++i)
    s += "click PostButtons/Tablet\nclick Tableta/Controls/Post\nwait 1\nclick Tableta/Close\n";
  return s;
}

struct Count {
  int makeup = 0;
  int dressup = 0;
};

Count CountPosts(const nlohmann::json& album) {
  Count c;
  for (const auto& p : album["Poze"]) (p["Makeup"] == true ? c.makeup : c.dressup)++;
  return c;
}

TEST(TwoCopiesE2E, PostsMadeAtOnceAreAllKept) {
  // Each trial: one copy posts five times from the makeup studio, the other
  // five times from the skirt studio, at the same time.
  constexpr int kTrials = 4;
  constexpr int kEach = 5;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir dir;
    std::filesystem::create_directories(dir.Path("data"));
    dir.Write("a.txt", Posts(kEach));
    dir.Write("b.txt", Posts(kEach));
    GameProcess a(HeadlessArgs(dir, {"--scene", "Makeup", "--seed", "1", "--script", dir.Path("a.txt")}), dir, "a");
    GameProcess b(HeadlessArgs(dir, {"--scene", "DressupFuste", "--seed", "2", "--script", dir.Path("b.txt")}),
                  dir, "b");
    ASSERT_EQ(a.Wait(), 0) << a.Output();
    ASSERT_EQ(b.Wait(), 0) << b.Output();
    const nlohmann::json album = Json(dir, "data/Saves.json");
    ASSERT_TRUE(album.is_object()) << dir.Read("data/Saves.json");
    const Count c = CountPosts(album);
    EXPECT_EQ(c.makeup, kEach);
    EXPECT_EQ(c.dressup, kEach);
  }
}

TEST(TwoCopiesE2E, TheAlbumBrowsersDeletionKeepsTheOtherCopysPosts) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  // Two makeup posts with 60 and 61 likes, the first one shown.
  auto post = [](int likes) {
    return nlohmann::json{{"Makeup", true}, {"NrLikeuri", likes}, {"IDBackground", 1}}.dump();
  };
  dir.Write("data/Saves.json", "{\"Poze\":[" + post(60) + "," + post(61) + "]}");
  dir.Write("browse.txt", "frames 2\nclick Canvas/MyPosts/Open\nstate " + dir.Path("opened.json") +
                              "\nframes 2\nclick Tableta/Delete\nframes 2\n");
  dir.Write("post.txt", Posts(3));
  GameProcess browser(HeadlessArgs(dir, {"--scene", "Album", "--script", dir.Path("browse.txt")}), dir, "browser");
  ASSERT_TRUE(WaitForFile(dir.Path("opened.json"))) << browser.Output();
  // The browser has read the album; it waits while the other copy posts.
  ASSERT_TRUE(StopOutsideTheLock(browser.pid, dir.Path("data")));
  GameProcess poster(HeadlessArgs(dir, {"--scene", "DressupFuste", "--script", dir.Path("post.txt")}), dir, "poster");
  const int posterStatus = poster.Wait();
  ::kill(browser.pid, SIGCONT);
  ASSERT_EQ(posterStatus, 0) << poster.Output();
  ASSERT_EQ(browser.Wait(), 0) << browser.Output();

  const nlohmann::json album = Json(dir, "data/Saves.json");
  ASSERT_TRUE(album.is_object()) << dir.Read("data/Saves.json");
  const Count c = CountPosts(album);
  EXPECT_EQ(c.dressup, 3) << album.dump();
  ASSERT_EQ(c.makeup, 1) << album.dump();
  for (const auto& p : album["Poze"])
    if (p["Makeup"] == true) {
      EXPECT_EQ(p["NrLikeuri"], 61) << "the shown post (60 likes) is the one deleted";
    }
}

TEST(TwoCopiesE2E, AConsentWithdrawnInOneCopyStaysWithdrawnWhenTheOtherSaves) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  dir.Write("data/prefs.json", R"({"ints":{"AdConsent":1,"Age":30},"floats":{"MusicVolume":1.0}})");
  const std::string settings = "Canvas/Background/DeTestat/Settings/";
  // The later copy starts first, with consent given, and is held there.
  dir.Write("later.txt", "frames 2\nstate " + dir.Path("started.json") + "\nframes 2\nclick Canvas/BtnSettings\n" +
                             "frames 2\nclick " + settings + "Main/Music\nclick " + settings +
                             "Main/Close\nframes 2\nquit\n");
  dir.Write("withdraw.txt", "frames 2\nclick Canvas/BtnSettings\nframes 2\nclick " + settings +
                                "Main/PrivacySettings\nframes 2\nclick " + settings + "Consent/No\nframes 2\nquit\n");
  GameProcess later(HeadlessArgs(dir, {"--scene", "Makeup", "--script", dir.Path("later.txt")}), dir, "later");
  ASSERT_TRUE(WaitForFile(dir.Path("started.json"))) << later.Output();
  ASSERT_TRUE(StopOutsideTheLock(later.pid, dir.Path("data")));
  GameProcess withdraw(HeadlessArgs(dir, {"--scene", "Makeup", "--script", dir.Path("withdraw.txt")}), dir,
                       "withdraw");
  const int withdrawStatus = withdraw.Wait();
  ::kill(later.pid, SIGCONT);
  ASSERT_EQ(withdrawStatus, 0) << withdraw.Output();
  ASSERT_EQ(Json(dir, "data/prefs.json")["ints"]["AdConsent"], 0) << dir.Read("data/prefs.json");
  ASSERT_EQ(later.Wait(), 0) << later.Output();

  const nlohmann::json prefs = Json(dir, "data/prefs.json");
  EXPECT_EQ(prefs["ints"]["AdConsent"], 0) << prefs.dump();
  EXPECT_EQ(prefs["ints"]["Age"], 30);
  // The later copy's own change is there too.
  EXPECT_NE(prefs["floats"]["MusicVolume"], 1.0) << prefs.dump();
}

TEST(TwoCopiesE2E, ASecondWindowSaysTheGameIsRunningAndEnds) {
  TempDir dir;
  ScopedEnv env({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::vector<std::string> window{"--assets", GS_TEST_ASSET_DIR, "--data-dir", dir.Path("data"),
                                        "--gallery-dir", dir.Path("gallery")};
  GameProcess first(window, dir, "first");
  const std::string lock = dir.Path("data/.running.lock");
  for (int i = 0; i < 6000 && !IsLocked(lock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(IsLocked(lock)) << first.Output();

  GameProcess second(window, dir, "second");
  EXPECT_EQ(second.Wait(60.0), 1) << second.Output();
  EXPECT_NE(second.Output().find("Glam Studio is already running with the data folder " + dir.Path("data")),
            std::string::npos)
      << second.Output();

  // A headless run (a script, a test) goes on beside it, merging its writes.
  GameProcess headless(HeadlessArgs(dir, {"--frames", "2"}), dir, "headless");
  EXPECT_EQ(headless.Wait(), 0) << headless.Output();
  EXPECT_NE(headless.Output().find("Another copy of Glam Studio is using"), std::string::npos) << headless.Output();

  ::kill(first.pid, SIGTERM);
  EXPECT_NE(first.Wait(30.0), -2) << "the window did not end on SIGTERM";
  EXPECT_FALSE(IsLocked(lock));
}

}  // namespace
