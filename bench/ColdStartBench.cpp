// Cold start: from process start to the first drawn frame of "Loading",
// headless, beside a bare SDL program that opens the same renderer and draws
// one picture. Both processes run to their exit, so each figure also holds
// one process teardown. The counters report both and their ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with its output thrown away; seconds of wall time, or -1 on failure.
double Run(std::vector<std::string> argv) {
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  double seconds = -1.0;
  if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

std::string DataDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("gs_coldstart_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> GameArgs(const std::string& data) {
  return {GS_GAME_BINARY, "--headless", "--assets", GS_TEST_ASSET_DIR, "--data-dir", data, "--frames", "1"};
}

std::vector<std::string> BareArgs() {
  return {GS_BARE_SDL_BINARY, std::string(GS_TEST_ASSET_DIR) + "/Sprites/ui/bg-menu.png"};
}

void BM_ColdStart_Game(benchmark::State& state) {
  const std::string data = DataDir();
  for (auto _ : state) {
    // A fresh data folder: the first run, with the age question drawn.
    std::filesystem::remove_all(data + "/prefs.json");
    const double s = Run(GameArgs(data));
    if (s < 0) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(s);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStart_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdStart_BareSdl(benchmark::State& state) {
  for (auto _ : state) {
    const double s = Run(BareArgs());
    if (s < 0) {
      state.SkipWithError("the bare SDL program failed");
      break;
    }
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_ColdStart_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both in turn, so a busy machine weighs on both alike; reports the ratio.
void BM_ColdStart_Ratio(benchmark::State& state) {
  const std::string data = DataDir();
  double game = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(data + "/prefs.json");
    const double g = Run(GameArgs(data));
    const double b = Run(BareArgs());
    if (g < 0 || b < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    game += g;
    bare += b;
    state.SetIterationTime(g + b);
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && bare > 0) {
    state.counters["game_ms"] = game / n * 1e3;
    state.counters["bare_sdl_ms"] = bare / n * 1e3;
    state.counters["ratio"] = game / bare;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStart_Ratio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
