// [E2E][Posts] the real game posting in a loop, killed with SIGKILL at random
// moments: afterwards Saves.json always reads as a whole album, the one from
// before the run or one that grew from it, never a mix or a cut-off file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "posts/SerilizeElements.h"
#include "support/RunGame.h"

namespace {

constexpr int kWorkers = 16;
constexpr int kKillsPerWorker = 13;  // 208 kills in all

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The album on disk: nothing when there is no file yet.
struct OnDisk {
  bool exists = false;
  std::string text;
};
OnDisk Look(const std::string& file) {
  OnDisk d;
  d.exists = std::filesystem::exists(file);
  if (d.exists) d.text = ReadFile(file);
  return d;
}

// Whether `now` is `before` or grew from it by posts at the front (the
// oldest giving way at eleven). Empty when it is; else what is wrong.
std::string Check(const OnDisk& before, const OnDisk& now) {
  if (!now.exists) return before.exists ? "Saves.json disappeared" : "";
  const auto album = SerilizeElements::FromText(now.text);
  if (!album) return "Saves.json does not parse: " + now.text;
  if (SerilizeElements::ToText(*album) != now.text) return "Saves.json is not exactly what the game writes: " + now.text;
  if (album->Poze.size() > SerilizeElements::kMaxPosts) return "more than eleven posts";
  if (!before.exists) return "";
  const auto old = SerilizeElements::FromText(before.text);
  if (!old) return "the earlier album did not parse";
  // Some k new posts at the front, then the old ones in order.
  for (std::size_t k = 0; k <= album->Poze.size(); ++k) {
    bool match = true;
    for (std::size_t i = k; i < album->Poze.size() && match; ++i)
      match = i - k < old->Poze.size() && album->Poze[i] == old->Poze[i - k];
    if (match && (album->Poze.size() - k == std::min(old->Poze.size(), SerilizeElements::kMaxPosts - k) ||
                  album->Poze.size() - k == old->Poze.size()))
      return "";
  }
  return "Saves.json mixes albums:\nbefore " + before.text + "\nafter  " + now.text;
}

// One worker: its own data folder, the game started and killed again and again.
std::string Worker(const std::string& dir, const std::string& script, std::uint32_t seed) {
  std::mt19937 rng(seed);
  // Each run is killed at a random moment after its first post: a post is
  // written every few frames, so the kill falls anywhere in the loop, often
  // in the middle of a write. Start-up time does not matter, however loaded
  // the machine is.
  std::uniform_int_distribution<int> delayUs(0, 150000);
  const std::string data = dir + "/data";
  const std::string album = data + "/Saves.json";
  std::filesystem::create_directories(data);
  const std::vector<std::string> args{GS_GAME_BINARY, "--headless", "--assets", GS_TEST_ASSET_DIR, "--data-dir", data,
                                      "--gallery-dir", dir + "/gallery", "--scene", "Makeup", "--script", script};
  int landed = 0;
  for (int kill = 0; kill < kKillsPerWorker; ++kill) {
    const OnDisk before = Look(album);
    const pid_t pid = StartProgram(args);
    if (pid <= 0) return "cannot start the game";
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    bool exited = false;
    while (Look(album).text == before.text || !std::filesystem::exists(album)) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (exited) return "the game ended before it was killed (status " + std::to_string(status) + ")";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    const OnDisk after = Look(album);
    if (std::string wrong = Check(before, after); !wrong.empty())
      return "kill " + std::to_string(kill + 1) + " (seed " + std::to_string(seed) + "): " + wrong;
    if (after.text != before.text) ++landed;
    if (std::filesystem::exists(album + ".bad")) return "the game found its own album unreadable";
  }
  // The test is only worth something if the game really was posting.
  if (landed == 0) return "no run got as far as a post";
  return "";
}

TEST(AlbumCrash, KilledAtRandomMomentsTheAlbumIsAlwaysWholeOldOrNew) {
  char pattern[] = "/tmp/gs-crash-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  // Post, close, reopen, as fast as the frames go.
  std::string script = "click PostButtons/Tablet\n";
  for (int i = 0; i < 400; ++i) script += "click Tableta/Controls/Post\nclick Tableta/Close\nclick PostButtons/Tablet\n";
  const std::string scriptFile = root + "/loop.txt";
  std::ofstream(scriptFile) << script;

  const std::uint32_t base = std::random_device{}();
  std::vector<std::string> results(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    const std::string dir = root + "/w" + std::to_string(w);
    workers.emplace_back([&, w, dir] { results[static_cast<std::size_t>(w)] = Worker(dir, scriptFile, base + static_cast<std::uint32_t>(w)); });
  }
  for (auto& t : workers) t.join();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(results[static_cast<std::size_t>(w)], "") << "worker " << w;
}

}  // namespace
