#include "platform/desktop/DesktopApplication.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/services/Log.h"

namespace eng {

namespace {

// Resolved before fork: between fork and exec only async-signal-safe calls are
// allowed, and a PATH search is not one of them.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string candidate(dirs.substr(0, colon));
    if (candidate.empty()) candidate = ".";
    candidate += '/';
    candidate += name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

bool DesktopApplication::OpenURL(const std::string& url) {
  if (!Application::IsOpenableUrl(url)) {
    Log("OpenURL: refused \"" + url + "\"");
    return false;
  }
  const std::string program = FindProgram(opener_);
  if (program.empty()) {
    Log("OpenURL: " + opener_ + " not found");
    return false;
  }
  std::string arg0 = program;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};

  // Double fork: the middle process exits at once, so the game waits only for
  // that, and the opener is adopted (and reaped) by init however long it runs.
  const pid_t middle = ::fork();
  if (middle < 0) {
    const int err = errno;
    Log(std::string("OpenURL: fork failed: ") + std::strerror(err));
    return false;
  }
  if (middle == 0) {
    const pid_t opener = ::fork();
    if (opener == 0) {
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log("OpenURL: could not start " + program);
    return false;
  }
  return true;
}

}  // namespace eng
