// [Settings][Ads] the settings window, the back key, the exit dialog and focus
// changes against a loaded test banner; consent changes reaching the next
// ad request.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestSupport.h"
#include "ads/AdsTestSupport.h"
#include "ads/BannerAddControl.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Toggle.h"
#include "settings/SettingsMenu.h"

namespace {

// A studio's overlay: the settings button, "DeTestat" holding the settings
// window and the rating dialog, and the exit dialog under Background/MenuClose.
const char* kScene = R"(
{ "name": "SoundManager", "components": [ { "type": "SoundManager", "activeteAds": true },
                                          { "type": "AudioSource", "clip": "Audio/music", "loop": true, "playOnAwake": true } ] },
{ "name": "Canvas", "rect": [0, 0, 1080, 1920], "children": [
  { "name": "BtnSettings", "rect": [900, 20, 150, 150],
    "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-settings" }, { "type": "BannerAddControl" },
                    { "type": "Button", "onClick": [ { "target": "Canvas/DeTestat/Settings", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] },
  { "name": "DeTestat", "children": [
    { "name": "Settings", "active": false,
      "components": [ { "type": "Image", "color": "#00000080", "fillWhenEmpty": true },
                      { "type": "SettingsMenu", "YesConsent": "Canvas/DeTestat/Settings/Yes", "NoConsent": "Canvas/DeTestat/Settings/No" } ],
      "children": [
        { "name": "Yes", "rect": [140, 300, 120, 120], "components": [ { "type": "Image", "sprite": "Sprites/ui/toggle-off" }, { "type": "Toggle" } ] },
        { "name": "No", "rect": [140, 500, 120, 120], "components": [ { "type": "Image", "sprite": "Sprites/ui/toggle-off" }, { "type": "Toggle" } ] },
        { "name": "Close", "rect": [390, 1600, 300, 140],
          "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                          { "type": "Button", "onClick": [ { "target": "Canvas/DeTestat/Settings", "component": "SettingsMenu", "method": "CloseSettings" } ] } ] } ] },
    { "name": "Rate", "active": false } ] },
  { "name": "Background", "children": [ { "name": "MenuClose", "children": [
    { "name": "ExitDialog", "active": false, "rect": [90, 600, 900, 600],
      "components": [ { "type": "Image", "sprite": "Sprites/ui/panel-dialog" },
                      { "type": "CloseApp", "Yes": "Canvas/Background/MenuClose/ExitDialog/Yes", "No": "Canvas/Background/MenuClose/ExitDialog/No" } ],
      "children": [
        { "name": "Yes", "rect": [60, 400, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] },
        { "name": "No", "rect": [540, 400, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] } ] } ] } ] } ] })";

// Puts the overlay scene on top of an advertising world whose banner has already loaded, so each
// test starts with the banner visible and the window and dialog closed.
class BannerAndConsentTest : public ::testing::Test {
 protected:
  BannerAndConsentTest() {
    // The settings and advertising values are game-wide, so they are cleared before the manager is
    // built and could pick up what an earlier test left.
    settingstest::ResetGameWide();
    w.BuildManager();
    w.manager->Initialize();
    // The simulated banner needs some game time to load before the scene asks for it to be shown.
    w.Wait(0.5);
    // kScene holds only the list of objects, so it is wrapped here into the complete document the
    // loader reads.
    auto scene = eng::SceneLoader::LoadText(std::string("{ \"objects\": [") + kScene + "] }", "overlay");
    w.engine.world().AddSceneObjects(std::move(scene.objects));
    w.Frames(2);
  }
  ~BannerAndConsentTest() override {
    // The scene goes first, while the world still exists, so that nothing its components do on the
    // way out can undo the reset that follows.
    w.engine.world().UnloadScene();
    settingstest::ResetGameWide();
  }
  // The event is only queued; the frame after it is what delivers it, so callers can check the
  // result straight away.
  void Back() {
    w.engine.PushEvent({eng::InputEvent::Type::Back, {}});
    w.Frames(1);
  }
  void Focus(bool gained) {
    w.engine.PushEvent({gained ? eng::InputEvent::Type::FocusGained : eng::InputEvent::Type::FocusLost, {}});
    w.Frames(1);
  }
  bool Visible() { return eng::ads::AdsSimulation::BannerVisible(); }
  // The lookup skips inactive objects, so a window that exists but is switched off counts as not
  // active.
  bool Active(const std::string& path) { return w.engine.world().Find(path) != nullptr; }

  adstest::AdsWorld w;
  eng::ScopedApplication app;
  eng::ScopedPlatformBridge bridge;
};

TEST_F(BannerAndConsentTest, TheSettingsButtonShowsTheBannerAndTheWindowHidesItWhileOpen) {
  // This comes from the scene's SoundManager entry, which turns advertising on; the visible banner
  // depends on it.
  EXPECT_TRUE(SoundManager::ActiveAds);
  EXPECT_TRUE(Visible());
  w.Click("Canvas/BtnSettings");
  EXPECT_TRUE(SettingsMenu::IsOpen());
  EXPECT_FALSE(Visible());
  w.Click("Canvas/DeTestat/Settings/Close");
  EXPECT_FALSE(SettingsMenu::IsOpen());
  EXPECT_TRUE(Visible());
}

TEST_F(BannerAndConsentTest, BackOpensTheExitDialogWithoutTheBannerAndNoBringsItBack) {
  Back();
  // With nothing open, the back key leads to the exit dialog. With the settings window open it
  // closes that window instead, as the next test shows.
  EXPECT_TRUE(Active("Canvas/Background/MenuClose/ExitDialog"));
  EXPECT_FALSE(Visible());
  // Its buttons are wired in its first frame.
  w.Frames(1);
  w.Click("Canvas/Background/MenuClose/ExitDialog/No");
  EXPECT_FALSE(Active("Canvas/Background/MenuClose/ExitDialog"));
  EXPECT_TRUE(Visible());
}

TEST_F(BannerAndConsentTest, BackClosesTheSettingsWindowAndTheBannerReturns) {
  w.Click("Canvas/BtnSettings");
  Back();
  EXPECT_FALSE(SettingsMenu::IsOpen());
  // One press must do one thing: closing the window must not bring up the exit dialog as well.
  EXPECT_FALSE(Active("Canvas/Background/MenuClose/ExitDialog"));
  EXPECT_TRUE(Visible());
}

TEST_F(BannerAndConsentTest, FocusLossHidesTheBannerAndRegainingRestoresItUnlessSomethingCoversTheScene) {
  Focus(false);
  EXPECT_FALSE(Visible());
  Focus(true);
  EXPECT_TRUE(Visible());

  // Settings open: regaining focus leaves the banner hidden.
  w.Click("Canvas/BtnSettings");
  // The banner is already hidden by the window here. The point is that the focus returning must
  // not show it over the open settings.
  Focus(false);
  Focus(true);
  EXPECT_FALSE(Visible());
  // The focus change in between must not get in the way of the normal return: closing the window
  // still brings the banner back.
  w.Click("Canvas/DeTestat/Settings/Close");
  EXPECT_TRUE(Visible());

  // A transition running: hidden, and still hidden after focus comes back.
  w.engine.world().CreateObject("TranzitionOutNew");
  // A bare object is enough, because a running transition is recognised by its name alone.
  Focus(false);
  EXPECT_FALSE(Visible());
  Focus(true);
  EXPECT_FALSE(Visible());
}

TEST_F(BannerAndConsentTest, RegainingFocusLogsTheNamesItLookedForAndDidNotFind) {
  const char* lines[] = {"SoundManager: no active object named \"TranzitionOutNew\"",
                         "SoundManager: no active object named \"Settings\""};
  Focus(true);
  // Nothing covers the scene, so both lookups come up empty and each leaves one line. A count of
  // exactly one also shows that the setup logged neither.
  for (const char* l : lines) EXPECT_EQ(w.Count(l), 1) << l;
  // With a transition running, the check stops there.
  w.engine.world().CreateObject("TranzitionOutNew");
  // This time the transition is found, so its line is not repeated, and the settings window is
  // never looked for. Both counts stay at 1.
  Focus(true);
  EXPECT_EQ(w.Count(lines[0]), 1);
  EXPECT_EQ(w.Count(lines[1]), 1);
}

TEST_F(BannerAndConsentTest, ConsentChangesReachTheNextRequest) {
  // The two consent toggles sit inside the settings window and can only be tapped while it is
  // open.
  w.Click("Canvas/BtnSettings");
  w.Click("Canvas/DeTestat/Settings/No");
  EXPECT_FALSE(AdMob::AdConsent());
  // The choice has to be stored as well as held in memory. The fallback of -1 keeps a missing key
  // from passing for a stored refusal.
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 0);
  // The banner loaded during setup has already made a request. Clearing the list leaves only the
  // one made after the choice, so index 0 is the right one.
  eng::ads::AdsSimulation::ClearRequests();
  AdMob::Banner()->Request();
  auto requests = w.Requests("banner");
  ASSERT_EQ(requests.size(), 1u);
  bool npa = false;
  // A refusal travels with the request as the extra "npa" set to "1"; the key with another value
  // would not count.
  for (const auto& [key, value] : requests[0].extras) npa = npa || (key == "npa" && value == "1");
  EXPECT_TRUE(npa);

  w.Click("Canvas/DeTestat/Settings/Yes");
  EXPECT_TRUE(AdMob::AdConsent());
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 1);
  eng::ads::AdsSimulation::ClearRequests();
  AdMob::Banner()->Request();
  requests = w.Requests("banner");
  ASSERT_EQ(requests.size(), 1u);
  // With consent given, the key must be absent altogether, not merely set to another value.
  for (const auto& [key, value] : requests[0].extras) EXPECT_NE(key, "npa");
}

}  // namespace
