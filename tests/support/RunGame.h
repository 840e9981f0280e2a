// RunGame: starts the real game binary headless, for end-to-end tests.
//
//   TempDir dir;
//   dir.Write("s.txt", "click Canvas/Tabs/Ruj\nstate state.json\n");
//   GameRun run = RunGame({"--script", dir.Path("s.txt"), "--log", dir.Path("log.txt")}, dir);
//   EXPECT_EQ(run.exitCode, 0) << run.output;
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A fresh folder under /tmp, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("gs_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path(const std::string& name = "") const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

struct GameRun {
  int exitCode = -1;   // -1: did not end normally; -2: killed after the timeout
  std::string output;  // stdout and stderr together
  bool timedOut = false;
};

// Starts a program (argv[0] is its path) with stdout and stderr going to
// outputFile, and does not wait for it; its pid, or -1 when it cannot start.
inline pid_t StartProgram(std::vector<std::string> argv, const std::string& outputFile = "/dev/null") {
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs glamstudio --headless with the build's assets, a data folder and a
// gallery folder inside dir, and the given extra arguments. A game that has
// not ended after timeoutSeconds (generous: machines are busy) is killed, and
// the run says so instead of hanging the suite.
inline GameRun RunGame(const std::vector<std::string>& args, const TempDir& dir, double timeoutSeconds = 180.0) {
  std::vector<std::string> argv{GS_GAME_BINARY, "--headless", "--assets", GS_TEST_ASSET_DIR,
                                "--data-dir", dir.Path("data"), "--gallery-dir", dir.Path("gallery")};
  std::filesystem::create_directories(dir.Path("data"));
  argv.insert(argv.end(), args.begin(), args.end());
  GameRun run;
  const pid_t pid = StartProgram(std::move(argv), dir.Path("game-output.txt"));
  if (pid > 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.timedOut = true;
      run.exitCode = -2;
    } else if (ended == pid && WIFEXITED(status)) {
      run.exitCode = WEXITSTATUS(status);
    }
  }
  run.output = dir.Read("game-output.txt");
  if (run.timedOut) run.output += "\n[RunGame: killed after " + std::to_string(timeoutSeconds) + " s]\n";
  return run;
}
