// The desktop's application backend: addresses go to the opener program as one
// argument, without a shell and without waiting for the browser.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ServicesTestSupport.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

using namespace eng;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

// Waits up to five seconds (machines are busy) for a file the opener writes.
bool AppearsSoon(const std::string& file) {
  for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(file);
}

TEST(ApplicationUrl, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutWaiting) {
  ScopedLogCapture log;
  TempDir dir;
  const std::string script = dir / "opener";
  // Records its argument, then lingers like a browser would: until the test
  // lets it go (or for a minute at most, so a game that waits still ends).
  WriteFile(script,
            "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n"
            "i=0; while [ ! -e \"$0.go\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
            "touch \"$0.done\"\n");
  ::chmod(script.c_str(), 0755);
  DesktopApplication desktop(script);
  const std::string url = "https://a.test/?q=1;touch${IFS}pwned&x=$(id) 'quoted'";

  ASSERT_TRUE(desktop.OpenURL(url));
  // Back while the opener still runs: the game did not wait for it...
  EXPECT_FALSE(std::filesystem::exists(script + ".done"));
  // ...and nothing is left for the game to reap.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

  ASSERT_TRUE(AppearsSoon(script + ".out"));
  EXPECT_EQ(svc_test::ReadFile(script + ".out"), url);
  WriteFile(script + ".go", "");
  EXPECT_TRUE(AppearsSoon(script + ".done"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ApplicationUrl, AMissingOpenerIsReported) {
  ScopedLogCapture log;
  DesktopApplication desktop("no-such-opener-program");
  EXPECT_FALSE(desktop.OpenURL("https://a.test"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Application, QuitRunsTheInstalledHandlerOnTheDesktop) {
  ScopedLogCapture log;
  auto previous = Application::SetBackend(std::make_unique<DesktopApplication>());
  int quits = 0;
  Application::SetQuitHandler([&quits] { ++quits; });
  Application::Quit();
  EXPECT_EQ(quits, 1);
  Application::SetQuitHandler(nullptr);
  Application::Quit();  // no handler: logged, not a crash
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Application::SetBackend(std::move(previous));
}

}  // namespace
