// [E2E][Ads] the real game binary with the simulated ad network: --ads, the
// request log under "ads" in `state`, the drawn test ads and AdOverlay/Close.
// The scene list is our own (the build's assets otherwise), so the run starts
// in a first scene that holds the ad manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

// The AdMob object carries the manager and the three ad kinds, and the buttons call its components
// by name. The banner and the first interstitial are requested without a click, while a rewarded
// ad needs ShowReward to request it and WatchReward to show it, which lets a script wait for
// loading in between.
const char* kAdsScene = R"({
  "objects": [
    { "name": "AdMob",
      "components": [
        { "type": "AdMob", "dontDestroyOnLoad": true, "initializeOnStart": true,
          "banner": "AdMob", "interstital": "AdMob" },
        { "type": "AdBanner" }, { "type": "AdInterstitial" }, { "type": "AdReward" } ] },
    { "name": "Canvas",
      "components": [ { "type": "Image", "sprite": "Sprites/ui/bg-makeup" } ],
      "children": [
        { "name": "BtnSettings", "rect": [40, 40, 160, 160],
          "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-settings" }, { "type": "BannerAddControl" } ] },
        { "name": "ShowAd", "rect": [300, 900, 480, 150],
          "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                          { "type": "Button", "onClick": [
                            { "target": "AdMob", "component": "AdInterstitial", "method": "Show" } ] } ] },
        { "name": "ShowReward", "rect": [300, 1100, 480, 150],
          "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill-mint" },
                          { "type": "Button", "onClick": [
                            { "target": "AdMob", "component": "AdReward", "method": "Request" } ] } ] },
        { "name": "WatchReward", "rect": [300, 1300, 480, 150],
          "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill-lilac" },
                          { "type": "Button", "onClick": [
                            { "target": "AdMob", "component": "AdReward", "method": "Show" } ] } ] } ] } ]
})";

// The build's assets with our own scene list.
void MakeAssets(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir.Path("assets");
  fs::create_directories(root / "scenes");
  // Everything but the scenes is linked rather than copied. The scenes folder has to be a real
  // one: through a link, the two writes below would land in the build's own assets.
  for (const auto& e : fs::directory_iterator(GS_TEST_ASSET_DIR))
    if (e.path().filename() != "scenes") fs::create_symlink(e.path(), root / e.path().filename());
  // With a single entry in the list, the game starts in AdsTest without a --scene argument.
  dir.Write("assets/scenes/scenes.json", R"({"scenes": ["AdsTest"]})");
  dir.Write("assets/scenes/AdsTest.json", kAdsScene);
}

nlohmann::json ReadJson(const TempDir& dir, const std::string& name) {
  // With exceptions turned off, a missing or broken file gives a discarded value, so the test can
  // report it through its own expectations.
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// Runs the game on the assets that MakeAssets() must already have put into `dir`. The script, the
// log and any state files named in the script stay in that folder, where the test reads them
// afterwards. An empty `ads` leaves the --ads option out altogether.
GameRun RunAds(const TempDir& dir, const std::string& ads, const std::string& script) {
  dir.Write("s.txt", script);
  std::vector<std::string> args{"--assets", dir.Path("assets"), "--script", dir.Path("s.txt"), "--log",
                                dir.Path("log.txt")};
  if (!ads.empty()) {
    args.push_back("--ads");
    args.push_back(ads);
  }
  return RunGame(args, dir);
}

}  // namespace

TEST(AdsEndToEnd, BannerAndInterstitialShowUpInStateAndOnScreen) {
  TempDir dir;
  MakeAssets(dir);
  // One second is well beyond the 0.3 latency, and fill=1 lets every request succeed, so both
  // first ads are loaded before the first state is written and the interstitial is ready when
  // ShowAd is clicked.
  const GameRun run = RunAds(dir, "fill=1,latency=0.3,showfail=0",
                          "wait 1\n"
                          "state " + dir.Path("banner.json") + "\nscreenshot " + dir.Path("banner.png") + "\n"
                          "click Canvas/ShowAd\nframes 2\n"
                          "state " + dir.Path("inter.json") + "\nscreenshot " + dir.Path("inter.png") + "\n"
                          "click AdOverlay/Close\nframes 3\n"
                          "state " + dir.Path("after.json") + "\n");
  // Stops here on failure, because the files read below exist only if the script got as far as
  // writing them.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto banner = ReadJson(dir, "banner.json");
  // contains() is false for a discarded value too, so a bad state file ends the test before the
  // lookups below.
  ASSERT_TRUE(banner.contains("ads")) << dir.Read("banner.json");
  const auto& requests = banner["ads"]["requests"];
  // Both come from the start of the scene, banner first; nothing has been clicked yet.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["kind"], "banner");
  EXPECT_EQ(requests[0]["unit"], "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(requests[0]["childDirected"], false);
  EXPECT_EQ(requests[0]["maxAdContentRating"], "G");
  // The whole object is compared, so an additional key such as "npa" would fail.
  EXPECT_EQ(requests[0]["extras"], (nlohmann::json{{"max_ad_content_rating", "G"}}));
  EXPECT_EQ(requests[1]["kind"], "interstitial");
  EXPECT_EQ(banner["ads"]["bannerVisible"], true);
  EXPECT_EQ(banner["ads"]["fullScreen"], "none");

  const auto inter = ReadJson(dir, "inter.json");
  EXPECT_EQ(inter["ads"]["fullScreen"], "interstitial");
  EXPECT_EQ(inter["ads"]["bannerVisible"], false);  // covered by the full-screen ad
  const auto after = ReadJson(dir, "after.json");
  EXPECT_EQ(after["ads"]["fullScreen"], "none");
  EXPECT_EQ(after["ads"]["requests"].size(), 3u);  // a fresh interstitial two frames after the close
  EXPECT_EQ(after["ads"]["requests"][2]["kind"], "interstitial");
  EXPECT_TRUE(dir.Exists("banner.png"));
  EXPECT_TRUE(dir.Exists("inter.png"));
  const std::string log = dir.Read("log.txt");
  for (const char* line : {"Loaded banner ad", "Showing interstitial ad", "Closed interstitial ad", "Ad closed"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(AdsEndToEnd, ARewardedAdCanBeClosedOnlyAfterItsCountdown) {
  TempDir dir;
  MakeAssets(dir);
  // The 0.5 wait covers the 0.3 latency, so the ad is loaded when WatchReward is clicked. Two
  // frames later the 2 second countdown is still running. The state is written before the last
  // click, because that click is expected to end the script with an error.
  const GameRun run = RunAds(dir, "latency=0.3,reward=2",
                             "click Canvas/ShowReward\nwait 0.5\nclick Canvas/WatchReward\nframes 2\n"
                             "state " + dir.Path("playing.json") + "\n"
                             "click AdOverlay/Close\n");
  // Before the countdown has run there is no close button to tap.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("click: no active object at 'AdOverlay/Close'"), std::string::npos) << run.output;
  EXPECT_EQ(ReadJson(dir, "playing.json")["ads"]["fullScreen"], "rewarded");

  // A second folder keeps the first run's log and saved data out of this one.
  TempDir again;
  MakeAssets(again);
  // The same steps, but 2.2 seconds pass after the ad is shown, just over the countdown of 2, so
  // the close button exists when it is clicked.
  const GameRun done = RunAds(again, "latency=0.3,reward=2",
                              "click Canvas/ShowReward\nwait 0.5\nclick Canvas/WatchReward\nwait 2.2\n"
                              "click AdOverlay/Close\nframes 2\nstate " + again.Path("s.json") + "\n");
  ASSERT_EQ(done.exitCode, 0) << done.output;
  const auto s = ReadJson(again, "s.json");
  EXPECT_EQ(s["ads"]["fullScreen"], "none");
  const std::string log = again.Read("log.txt");
  // The positions in the log give the order: the reward must be granted before the ad reports that
  // it closed.
  EXPECT_LT(log.find("Reward earned"), log.find("Reward ad closed"));
  // A new rewarded request follows the close.
  int rewarded = 0;
  // The comparison counts as 0 or 1, so banner and interstitial requests add nothing. The expected
  // two are the one from ShowReward and the one after the close.
  for (const auto& r : s["ads"]["requests"]) rewarded += r["kind"] == "rewarded";
  EXPECT_EQ(rewarded, 2);
}

TEST(AdsEndToEnd, NoFillRetriesEverySixSecondsOfGameTime) {
  TempDir dir;
  MakeAssets(dir);
  // 6.5 seconds leave room for one 6 second pause but not for a second, which would end after 12.
  // That makes two requests for each of the two kinds, four in all.
  const GameRun run = RunAds(dir, "fill=0", "wait 6.5\nstate " + dir.Path("s.json") + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto s = ReadJson(dir, "s.json");
  // The first banner and interstitial, and one retry of each after the 6 s pause.
  ASSERT_EQ(s["ads"]["requests"].size(), 4u) << s.dump();
  EXPECT_EQ(s["ads"]["bannerVisible"], false);
  const std::string log = dir.Read("log.txt");
  EXPECT_NE(log.find("Failed to load banner ad: No fill."), std::string::npos);
  EXPECT_NE(log.find("Failed to load interstitial ad (No fill.)"), std::string::npos);
}

TEST(AdsEndToEnd, TheSameScriptGivesTheSameRun) {
  auto once = [] {
    TempDir dir;
    MakeAssets(dir);
    // At fill=0.5 the seed decides which requests succeed, and 20 seconds allow several rounds of
    // retries, so a draw that ignored the seed would be likely to change the log.
    const GameRun run = RunAds(dir, "fill=0.5,seed=11", "wait 20\nstate " + dir.Path("s.json") + "\n");
    // EXPECT rather than ASSERT, since googletest's ASSERT macros need a function that returns
    // void and this lambda returns the log.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return dir.Read("log.txt");
  };
  // The complete logs are compared, so a line that includes the temporary folder or the real time
  // of day would break this test.
  EXPECT_EQ(once(), once());
}

TEST(AdsEndToEnd, ABadAdsOptionIsAnError) {
  TempDir dir;
  MakeAssets(dir);
  const GameRun run = RunAds(dir, "fill=2", "frames 1\n");
  // A failing script command also exits with 2, as the early close of a rewarded ad shows, so the
  // message below is what proves that the option was refused.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--ads: fill must be a number from 0 to 1"), std::string::npos) << run.output;
}
