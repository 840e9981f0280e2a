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

TEST(ApplicationUrl, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutWaiting) {
  ScopedLogCapture log;
  TempDir dir;
  const std::string script = dir / "opener";
  // Records its argument, then lingers like a browser would.
  WriteFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\nsleep 1\n");
  ::chmod(script.c_str(), 0755);
  DesktopApplication desktop(script);
  const std::string url = "https://a.test/?q=1;touch${IFS}pwned&x=$(id) 'quoted'";

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(desktop.OpenURL(url));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  // Nothing is left for the game to reap.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

  for (int i = 0; i < 500 && !std::filesystem::exists(script + ".out"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(svc_test::ReadFile(script + ".out"), url);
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
