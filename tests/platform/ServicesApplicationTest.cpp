/*
 * Checks how settings are loaded over built-in defaults, which addresses may be opened, and how
 * open and quit requests travel to an exchangeable backend. Application and PlatformBridge are
 * reached through static calls, so their state is shared by the whole test program. Tests
 * therefore work inside scoped objects or hand the previous backend back at the end. The recorders
 * stand at the end of the path and keep the requests, which lets a test compare what arrived with
 * what was asked for.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "ServicesTestSupport.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/PlatformBridge.h"

using namespace eng;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

// The log capture is declared first, so it is built before the other members and destroyed after
// them.
class ConfigTest : public ::testing::Test {
 protected:
  ScopedLogCapture log_;
  ScopedConfig config_;
  TempDir dir_;
};

}  // namespace

TEST_F(ConfigTest, ThePackagedConfigurationLoads) {
  ASSERT_TRUE(Application::LoadConfig(std::string(GS_TEST_SOURCE_DIR) + "/assets/config.json"));
  EXPECT_EQ(Application::identifier(), "com.glamstudio.makeup");
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::productName(), "Glam Studio");
  EXPECT_EQ(Application::ConfigString("links.rate"),
            "https://play.google.com/store/apps/details?id=" + Application::identifier());
  EXPECT_TRUE(Application::IsOpenableUrl(Application::ConfigString("links.policy")));
  EXPECT_EQ(Application::ConfigString("links.developerQuery"), "id=Glam+Studio");
  // rfind with start position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(Application::ConfigString("ads.appId").rfind("ca-app-pub-", 0), 0u);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ConfigTest, FileValuesOverrideDefaultsKeyByKey) {
  // The file gives version as a number although the string accessor expects text, and it sets only
  // one key inside links. That covers a wrong type and a partly filled group in a single load.
  WriteFile(dir_ / "config.json",
            R"({"productName":"Other","links":{"rate":"https://x.test/r"},"ads":{"retries":3},)"
            R"("version":7})");
  ASSERT_TRUE(Application::LoadConfig(dir_ / "config.json"));
  EXPECT_EQ(Application::productName(), "Other");
  EXPECT_EQ(Application::ConfigString("links.rate"), "https://x.test/r");
  // Keys the file leaves out keep their defaults, and so do keys of the wrong type.
  EXPECT_EQ(Application::ConfigString("links.policy"), "https://glamstudio.example/privacy");
  // The same key answers by type: the string accessor passes over the 7 and gives the default,
  // while ConfigInt below reads the 7.
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::ConfigInt("ads.retries"), 3);
  EXPECT_EQ(Application::ConfigInt("version"), 7);
  EXPECT_EQ(Application::ConfigInt("productName", -1), -1);
  // Dots step into nested objects. links.rate is a string, so there is nothing to step into and
  // the caller's fallback comes back.
  EXPECT_EQ(Application::ConfigString("links.rate.deeper", "def"), "def");
  EXPECT_EQ(Application::ConfigString("", "def"), "def");
  EXPECT_EQ(Application::ConfigString("links.", "def"), "def");
}

TEST_F(ConfigTest, AMissingOrBrokenFileGivesDefaultsAndALogLine) {
  WriteFile(dir_ / "broken.json", R"({"productName":"Half)");
  WriteFile(dir_ / "array.json", "[]");
  // Three separate causes: no file, JSON cut off inside a string, and well-formed JSON whose top
  // level is not an object.
  for (const std::string& path : {dir_ / "missing.json", dir_ / "broken.json", dir_ / "array.json"}) {
    SCOPED_TRACE(path);
    // A recognisable earlier configuration is loaded first, so the checks below show that a failed
    // load goes back to the defaults and does not keep the old values. The log is cleared
    // afterwards so that the single expected line belongs to the failing load.
    Application::LoadConfigText(R"({"productName":"Before"})", "test");
    Logger::Clear();
    EXPECT_FALSE(Application::LoadConfig(path));
    EXPECT_EQ(Application::productName(), "Glam Studio");
    EXPECT_EQ(Application::ConfigString("ads.bannerId"), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(Logger::Lines().size(), 1u);
  }
}

// ---------------------------------------------------------------------------

TEST(ApplicationUrl, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const Case c : {Case{"https://play.google.com/store/apps/details?id=a", true},
                       Case{"http://example.com", true}, Case{"HTTPS://EXAMPLE.COM", true},
                       Case{"mailto:help@example.com", true}, Case{"file:///etc/passwd", false},
                       Case{"javascript:alert(1)", false}, Case{"/usr/bin/xterm", false},
                       Case{"--help", false}, Case{"https://", false}, Case{"", false},
                       Case{"https://a.test/\nrm -rf", false}, Case{" https://a.test", false}}) {
    EXPECT_EQ(Application::IsOpenableUrl(c.url), c.allowed) << c.url;
  }
}

TEST(ApplicationUrl, RefusedAddressesNeverReachTheBackend) {
  ScopedLogCapture log;
  ScopedApplication app;
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(Application::OpenURL("https://a.test/policy"));
  // The recorder holds only the accepted address, so the refusal happened before the backend was
  // called and not inside it.
  EXPECT_EQ(app.recorder().openedUrls, std::vector<std::string>{"https://a.test/policy"});
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"OpenURL: refused \"file:///etc/passwd\""});
}

TEST(Application, TheDefaultBackendOnlyLogsAddressesAndQuitsThroughTheHandler) {
  ScopedLogCapture log;
  // A null backend selects the default one. The one that was installed is returned and has to be
  // kept, since it is put back at the end.
  auto previous = Application::SetBackend(nullptr);
  int quits = 0;
  Application::SetQuitHandler([&quits] { ++quits; });
  EXPECT_TRUE(Application::OpenURL("https://a.test/page"));
  Application::Quit();
  EXPECT_EQ(quits, 1);
  // The handler refers to the local quits, so it must be removed before this test returns.
  Application::SetQuitHandler(nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"OpenURL: https://a.test/page"});
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  Application::SetBackend(std::move(previous));
}

TEST(Application, TheRecorderStandsInForPlatformAndReachability) {
  ScopedApplication app;
  // Platform and reachability are plain settings on the recorder, and the queries below simply
  // reflect them.
  app.recorder().platform = RuntimePlatform::Android;
  app.recorder().reachability = NetworkReachability::NotReachable;
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  Application::Quit();
  EXPECT_EQ(app.recorder().quitRequests, 1);
}

// ---------------------------------------------------------------------------

TEST(PlatformBridge, OnTheDesktopItQuitsAndOpensThroughApplication) {
  ScopedLogCapture log;
  ScopedApplication app;
  // The real desktop bridge is placed over a recording Application, so its forwarding can be
  // observed without opening a page or ending the test process.
  auto previous = PlatformBridge::SetBackend(std::make_unique<DesktopPlatformBridge>());
  PlatformBridge::StartViewIntent("https://play.google.com/store/apps/details?id=com.glamstudio.makeup");
  // This address is missing from the recorded list below, because the bridge goes through
  // Application's own address check.
  PlatformBridge::StartViewIntent("intent://not-a-web-address");
  PlatformBridge::SystemExit(0);
  EXPECT_EQ(app.recorder().openedUrls,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.glamstudio.makeup"});
  EXPECT_EQ(app.recorder().quitRequests, 1);
  PlatformBridge::SetBackend(std::move(previous));
}

TEST(PlatformBridge, TheRecorderKeepsTheCallsInOrder) {
  ScopedPlatformBridge bridge;
  PlatformBridge::StartViewIntent("https://a.test");
  PlatformBridge::SystemExit(0);
  using Kind = RecordingPlatformBridge::Call::Kind;
  // Calls of both kinds share one list, which is what preserves their relative order. The field a
  // call does not use stays at 0 or empty.
  EXPECT_EQ(bridge.recorder().calls,
            (std::vector<RecordingPlatformBridge::Call>{{Kind::StartViewIntent, 0, "https://a.test"},
                                                        {Kind::SystemExit, 0, ""}}));
}
