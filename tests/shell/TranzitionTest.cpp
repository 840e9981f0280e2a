// [Shell][Transitions] Tranzition and TranzitionOutNew over tiny scenes: the
// wait, the advertising rule, the latest request winning, and the real
// title scene's Play button.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/AdsSimulation.h"
#include "shell/ShellTestSupport.h"
#include "shell/TranzitionOutNew.h"

namespace {

using shell_test::FramesUntilScene;
using shell_test::SavedShellState;
using shell_test::TinyScenes;

// Scenes are small JSON texts registered through TinyScenes. A click on "Go" calls
// LoadNextScene(1) on the inactive "Cover", which counts down and then loads "To", either directly
// or from the action that runs when an ad closes. FramesUntilScene measures the delay, which is
// compared with the two frame constants. Click count, ad switch and transition values are static,
// so SavedShellState comes first in each test and is destroyed last, and the tests set these
// values after the scene has opened.
std::string FromScene(bool playAdd) {
  return std::string(R"({ "objects": [
    { "name": "Go", "rect": [0, 0, 200, 200],
      "components": [ { "type": "Image" },
                      { "type": "Button", "onClick": [ { "target": "Cover", "component": "Tranzition", "method": "LoadNextScene", "arg": 1 } ] } ] },
    { "name": "Cover", "active": false, "rect": [0, 400, 1080, 200],
      "components": [ { "type": "Image" }, { "type": "Tranzition", "PlayAdd": )") +
         (playAdd ? "true" : "false") + R"( } ] } ] })";
}

// A frame at 24 fps: the waits are whole numbers of frames, give or take one
// for the rounding of the frame time.
constexpr int kFramesPlain = 12;
// At 24 frames a second, 0.5 s gives the 12 frames above and 2 s gives 48.
constexpr int kFramesWithAds = 48;

TEST(Tranzition, WaitsHalfASecondOrTwoAndAsksForAnAdOnlyPastFourClicks) {
  const struct {
    const char* name;
    bool playAdd;
    bool activeAds;
    int clicks;
    int frames;
    bool adAsked;
  } cases[] = {
      {"no advertising: half a second whatever the clicks", false, true, 9, kFramesPlain, false},
      {"advertising, 4 clicks: two seconds, no ad", true, true, 4, kFramesWithAds, false},
      {"advertising, 5 clicks: two seconds, then the ad", true, true, 5, kFramesWithAds, true},
      {"advertising switched off for the build: no ad", true, false, 9, kFramesWithAds, false},
  };
  // State, scenes and harness are rebuilt for each case, so the clicks or the ad request of one
  // row cannot affect the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavedShellState saved;
    TinyScenes scenes;
    GameHarness game;
    scenes.UseWithFrom(FromScene(c.playAdd));
    game.Open("From");
    SoundManager::ActiveAds = c.activeAds;
    SoundManager::NrClickuri = c.clicks;
    // -1 is no scene index, so a later 1 shows that the ad request stored the target scene.
    Tranzition::Nrs = -1;

    ASSERT_TRUE(game.Click("Go"));
    EXPECT_TRUE(game.Find("Cover")) << "the cover turns active with the click";
    const int frames = FramesUntilScene(game, "To", 200);
    // The load starts at the end of the countdown and takes effect one frame later.
    EXPECT_GE(frames, c.frames) << "loaded too early";
    // For a wait of 48 frames the load may be seen after 48 to 50: one frame for rounding and one
    // for the load to take effect.
    EXPECT_LE(frames, c.frames + 2) << "loaded too late";
    EXPECT_EQ(Tranzition::SceneIDs, 1);
    // Four clicks leave -1 and five give 1, which fixes the limit at more than four. With
    // advertising switched off, even nine clicks leave -1, though the two second wait stays.
    EXPECT_EQ(Tranzition::Nrs, c.adAsked ? 1 : -1);
    // With nothing to show, the close action has already run.
    EXPECT_FALSE(Tranzition::AdIsPlayng);
  }
}

TEST(Tranzition, TheLatestRequestWinsForEverySequence) {
  SavedShellState saved;
  TinyScenes scenes;
  scenes.Add("Other", R"({ "objects": [ { "name": "Elsewhere" } ] })");
  GameHarness game;
  // "From" becomes index 0 and "To" index 1, which puts the added "Other" at 2.
  scenes.UseWithFrom(FromScene(false));
  game.Open("From");
  ASSERT_TRUE(game.Click("Go"));
  // Three of the twelve frames are used up, so the first countdown is still running when the
  // second request arrives.
  game.Frames(3);
  // A second request, to "Other" (index 2), while the first counts down.
  game.Find("Cover")->GetComponent<Tranzition>()->LoadNextScene(2);
  EXPECT_GT(FramesUntilScene(game, "Other", 40), 0);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Other");
  // Twenty more frames exceed the whole twelve frame wait, so a first sequence left running would
  // have loaded "To" by now.
  game.Frames(20);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Other") << "the first sequence must not load 'To' afterwards";
}

TEST(Tranzition, CoverBlocksTapsWhileItCountsDown) {
  SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  // "Go" fills the whole canvas, so a second click that passed through the cover would be certain
  // to hit it.
  scenes.UseWithFrom(R"({ "objects": [
    { "name": "Go", "rect": [0, 0, 1080, 1920],
      "components": [ { "type": "Image" },
                      { "type": "Button", "onClick": [ { "target": "Cover", "component": "Tranzition", "method": "LoadNextScene", "arg": 1 } ] } ] },
    { "name": "Cover", "active": false, "components": [ { "type": "Image" }, { "type": "Tranzition" } ] } ] })");
  game.Open("From");
  ASSERT_TRUE(game.Click("Go"));
  game.Frames(2);
  // Taken before the second click, so that a further sequence started by it would show as a higher
  // count.
  const int sequences = game.Find("Cover")->GetComponent<Tranzition>()->runningCoroutines();
  ASSERT_TRUE(game.Click("Go"));  // lands on the cover, not on the button
  EXPECT_EQ(game.Find("Cover")->GetComponent<Tranzition>()->runningCoroutines(), sequences);
  EXPECT_GT(FramesUntilScene(game, "To", 20), 0);
}

TEST(TranzitionOutNew, StartsByItselfAndLoadsTheNamedSceneAfterTwoSeconds) {
  SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(R"({ "objects": [
    { "name": "TranzitionOutNew", "active": false, "components": [ { "type": "TranzitionOutNew", "SceneName": "To", "Adds": true } ] } ] })");
  game.Open("From");
  // With no clicks counted, Adds gives the long wait but no ad that could hold up the load.
  SoundManager::NrClickuri = 0;
  game.Frames(30);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "From") << "nothing happens while the object is inactive";
  eng::GameObject* root = nullptr;
  // Find passes over inactive objects, so the object is looked up in the list of the world.
  for (auto& o : game.engine.world().sceneObjects())
    if (o->name() == "TranzitionOutNew") root = o.get();
  ASSERT_NE(root, nullptr);
  root->SetActive(true);
  // It starts in the next frame's start step; then as Tranzition.
  const int frames = FramesUntilScene(game, "To", 200);
  // The one extra frame is the start step. This bound also proves the idle phase: a countdown
  // running during the 30 frames above would have had only about 18 left.
  EXPECT_GE(frames, kFramesWithAds + 1);
  EXPECT_LE(frames, kFramesWithAds + 3);
}

TEST(TranzitionOutNew, InstantTransitionLoadsBeforeTheFirstFrame) {
  SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(R"({ "objects": [
    { "name": "TranzitionOutNew", "components": [ { "type": "TranzitionOutNew", "SceneName": "To", "instantTranzition": true } ] } ] })");
  game.Open("From");
  // The request is already there after Open, before any frame has run; the next frame carries it
  // out.
  EXPECT_TRUE(eng::SceneManager::hasPendingLoad());
  game.Frames(1);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "To");
}

TEST(TranzitionOutNew, AnUnknownSceneNameIsLoggedAndTheSceneStays) {
  SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(R"({ "objects": [
    { "name": "TranzitionOutNew", "components": [ { "type": "TranzitionOutNew", "SceneName": "Nowhere", "instantTranzition": true } ] } ] })");
  game.Open("From");
  game.Frames(2);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "From");
  // Only the presence of a log entry is checked, not its wording.
  EXPECT_FALSE(game.logs.Lines().empty());
}

TEST(TitleScene, PlayGoesToTheMakeupStudioThroughTheAdvertisingTransition) {
  SavedShellState saved;
  GameHarness game;
  game.Open("Title");
  SoundManager::ActiveAds = false;  // no ad manager in this run
  ASSERT_TRUE(game.Click("Canvas/Play"));
  auto* cover = game.Find("Tranzition");
  ASSERT_NE(cover, nullptr) << "Play shows the cover";
  EXPECT_TRUE(cover->GetComponent<Tranzition>()->PlayAdd);
  const int frames = FramesUntilScene(game, "Makeup", 200);
  // The cover has PlayAdd set, and that alone decides the length of the wait. Switching ActiveAds
  // off removes the ad but not the two seconds.
  EXPECT_GE(frames, kFramesWithAds);
  EXPECT_LE(frames, kFramesWithAds + 2);
}

}  // namespace

namespace {

// A first scene with the ad manager and its placements, initialised at once,
// beside the transition button.
std::string FromSceneWithAds(const std::string& transition) {
  // The argument is placed after a comma in the object list, so it has to be one complete JSON
  // object. The ad manager is kept across scene loads and finds its banner and interstitial by the
  // name of its own object.
  return R"({ "objects": [
    { "name": "AdMob", "components": [
        { "type": "AdBanner", "adUnitId": "ca-app-pub-1111111111111111/1111111111" },
        { "type": "AdInterstitial", "adUnitId": "ca-app-pub-1111111111111111/2222222222" },
        { "type": "AdReward", "adUnitId": "ca-app-pub-1111111111111111/3333333333" },
        { "type": "AdMob", "appID": "ca-app-pub-1111111111111111~1111111111", "banner": "AdMob", "interstital": "AdMob",
          "dontDestroyOnLoad": true, "initializeOnStart": true } ] },
    { "name": "Go", "rect": [0, 0, 200, 200],
      "components": [ { "type": "Image" },
                      { "type": "Button", "onClick": [ { "target": "Cover", "component": "Tranzition", "method": "LoadNextScene", "arg": 1 } ] } ] },
    { "name": "Cover", "active": false, "rect": [0, 400, 1080, 200],
      "components": [ { "type": "Image" }, { "type": "Tranzition", "PlayAdd": true } ] },
    )" + transition + R"( ] })";
}

// Fills the place of the transition object in tests that do not need one, since an empty text
// would leave a trailing comma in the JSON.
const char* kNoOutNew = R"({ "name": "Spare" })";

// Counts lines equal to the whole text; a line that merely contains it does not count.
int LogCount(const GameHarness& game, const std::string& line) {
  const auto lines = game.logs.Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(TranzitionWithAds, PastFourClicksTheSceneLoadsOnlyAfterTheInterstitialIsClosed) {
  shell_test::SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(FromSceneWithAds(kNoOutNew));
  game.Open("From");
  SoundManager::ActiveAds = true;
  SoundManager::NrClickuri = 5;
  game.Wait(0.5);  // the first interstitial has loaded
  ASSERT_TRUE(game.Click("Go"));
  // Fifty frames cover the 48 of the countdown plus rounding, so from here only the open ad holds
  // the scene back.
  game.Frames(kFramesWithAds + 2);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "From") << "waits for the ad";
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "interstitial");
  EXPECT_TRUE(Tranzition::AdIsPlayng);
  EXPECT_EQ(Tranzition::Nrs, 1);
  EXPECT_EQ(SoundManager::NrClickuri, 0) << "a shown ad restarts the count";
  EXPECT_GE(LogCount(game, "Showing interstitial ad"), 1);
  game.Frames(24);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "From") << "still waiting while the ad is on screen";

  // The load is the close action of the ad, so this click, and not the passing of time, brings the
  // next scene.
  ASSERT_TRUE(game.Click("AdOverlay/Close"));
  EXPECT_GT(FramesUntilScene(game, "To", 10), 0);
  EXPECT_FALSE(Tranzition::AdIsPlayng);
  // The slot is static. An action left in it could run again when a later interstitial closes and
  // load a scene nobody asked for.
  EXPECT_EQ(AdInterstitial::OnInterstitialClose, nullptr) << "the slot is empty after its one run";
}

TEST(TranzitionWithAds, WithNoFillTheSceneStillLoadsWhenTheCountdownEnds) {
  shell_test::SavedShellState saved;
  eng::ads::AdsConfig noFill = shell_test::GameClockAds();
  noFill.fill = 0.0;
  // Must be in force before the scene opens, because the ad manager there initialises at start and
  // requests its ads.
  eng::ads::ScopedAdsSimulation ads(noFill);
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(FromSceneWithAds(kNoOutNew));
  game.Open("From");
  SoundManager::ActiveAds = true;
  SoundManager::NrClickuri = 7;
  game.Wait(0.5);
  ASSERT_TRUE(game.Click("Go"));
  const int frames = FramesUntilScene(game, "To", 200);
  // The same 48 to 50 frames as without a manager: a missing ad must not lengthen the wait.
  EXPECT_GE(frames, kFramesWithAds);
  EXPECT_LE(frames, kFramesWithAds + 2);
  EXPECT_GE(LogCount(game, "No interstitial ad to show"), 1);
  EXPECT_EQ(SoundManager::NrClickuri, 7) << "nothing shown, nothing reset";
  EXPECT_FALSE(Tranzition::AdIsPlayng);
}

TEST(TranzitionWithAds, OutNewsCloseActionKeepsTheSceneNameWhenItsComponentIsGone) {
  shell_test::SavedShellState saved;
  TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(FromSceneWithAds(
      R"({ "name": "TranzitionOutNew", "active": false, "components": [ { "type": "TranzitionOutNew", "SceneName": "To", "Adds": true } ] })"));
  game.Open("From");
  SoundManager::NrClickuri = 5;
  game.Wait(0.5);
  eng::GameObject* outNew = nullptr;
  for (auto& o : game.engine.world().sceneObjects())
    if (o->name() == "TranzitionOutNew") outNew = o.get();
  ASSERT_NE(outNew, nullptr);
  outNew->SetActive(true);
  // One frame for the start step, 48 for the countdown and two to spare; the ad must be on screen
  // before the object is destroyed.
  game.Frames(kFramesWithAds + 3);
  ASSERT_EQ(eng::ads::AdsSimulation::FullScreen(), "interstitial");
  // The transition's object goes while the ad is on screen.
  eng::Destroy(outNew);
  // The frames let the destruction take effect, so the component is really gone when the ad
  // closes.
  game.Frames(2);
  ASSERT_TRUE(game.Click("AdOverlay/Close"));
  // The close action can no longer read SceneName from its component, so it has to hold its own
  // copy of "To"; reaching back into the destroyed object would be invalid.
  EXPECT_GT(FramesUntilScene(game, "To", 10), 0);
}

}  // namespace
