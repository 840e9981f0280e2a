// GameProcess: the real game started in the background, for end-to-end tests
// that run two copies at once, stop one half-way or send it a signal.
//
//   GameProcess a({"--headless", "--script", dir.Path("a.txt")}, dir, "a");
//   ... a.WaitForFile(dir.Path("started.json")); kill(a.pid, SIGSTOP); ...
//   EXPECT_EQ(a.Wait(), 0) << a.Output();
#pragma once

#include <sys/file.h>
#include <fcntl.h>

#include <cstdlib>
#include <optional>

#include "support/RunGame.h"

// Sets (or, with nullopt, removes) environment variables for the scope.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class GameProcess {
 public:
  // The game binary with `args` after it, its output in dir/<name>-output.txt.
  GameProcess(const std::vector<std::string>& args, const TempDir& dir, const std::string& name)
      : output_(dir.Path(name + "-output.txt")) {
    std::vector<std::string> argv{GS_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = StartProgram(std::move(argv), output_);
  }
  ~GameProcess() {
    if (pid > 0 && !ended_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The exit status; -1 when it did not exit normally, -2 when it was killed
  // after the timeout.
  int Wait(double timeoutSeconds = 180.0) {
    if (pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ended_ = true;
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  pid_t pid = -1;

 private:
  std::string output_;
  bool ended_ = false;
};

// Waits until `path` exists (a script's marker file); false after the timeout.
inline bool WaitForFile(const std::string& path, double timeoutSeconds = 120.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Whether some process holds a lock on the file at `path`.
inline bool IsLocked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return taken;
}

// The headless game's usual arguments on the data and gallery folders in dir.
inline std::vector<std::string> HeadlessArgs(const TempDir& dir, std::vector<std::string> more) {
  std::vector<std::string> args{"--headless", "--assets", GS_TEST_ASSET_DIR, "--data-dir", dir.Path("data"),
                                "--gallery-dir", dir.Path("gallery")};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}
