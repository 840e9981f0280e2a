// [Settings][SettingsMenu] the settings window: volumes stored on every
// change, the policy for the player's age group, the consent controls, and
// the window opening on its main panel every time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SettingsTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "settings/SettingsMenu.h"

namespace {

using settingstest::ManagerObject;

// The window, small but with every part the component names.
const char* kWindow = R"(
{ "name": "BtnSettings", "rect": [900, 20, 150, 150],
  "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-settings" },
                  { "type": "Button", "onClick": [ { "target": "Settings", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] },
{ "name": "Settings", "active": false, "rect": [0, 0, 1080, 1920],
  "components": [ { "type": "Image", "color": "#00000080", "fillWhenEmpty": true },
    { "type": "SettingsMenu",
      "MusicSlider": "Settings/Main/Music", "SoundSlider": "Settings/Main/Sound",
      "privacyPolicy": "Settings/Policy/Text",
      "PrivacySettings": "Settings/Main/PrivacySettings", "WithdrawConsent": "Settings/Consent/Withdraw",
      "YesConsent": "Settings/Consent/Yes", "NoConsent": "Settings/Consent/No",
      "YesWithdrawConsent": "Settings/Confirm/Yes",
      "settingsPanel": "Settings/Main",
      "nonSettingsPanels": [ "Settings/Policy", "Settings/Consent", "Settings/Confirm" ],
      "buttonDefaultClosePolicy": "Settings/Policy/Back", "buttonMenuClosePolicy": "Settings/Policy/Close" } ],
  "children": [
    { "name": "Main", "rect": [0, 0, 1080, 1920], "children": [
      { "name": "Music", "rect": [140, 300, 800, 80], "components": [ { "type": "Image", "sprite": "Sprites/ui/slider-track" }, { "type": "Slider" } ] },
      { "name": "Sound", "rect": [140, 500, 800, 80], "components": [ { "type": "Image", "sprite": "Sprites/ui/slider-track" }, { "type": "Slider" } ] },
      { "name": "Policy", "rect": [140, 700, 800, 140],
        "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                        { "type": "Button", "onClick": [ { "target": "Settings/Main", "component": "GameObject", "method": "SetActive", "arg": false },
                                                         { "target": "Settings/Policy", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] },
      { "name": "PrivacySettings", "rect": [140, 900, 800, 140],
        "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                        { "type": "Button", "onClick": [ { "target": "Settings/Main", "component": "GameObject", "method": "SetActive", "arg": false },
                                                         { "target": "Settings/Consent", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] },
      { "name": "Close", "rect": [390, 1600, 300, 140],
        "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                        { "type": "Button", "onClick": [ { "target": "Settings", "component": "SettingsMenu", "method": "CloseSettings" } ] } ] } ] },
    { "name": "Policy", "active": false, "rect": [0, 0, 1080, 1920], "children": [
      { "name": "Text", "rect": [40, 100, 1000, 1400], "components": [ { "type": "Text", "text": "old" }, { "type": "TextHyperlink" } ] },
      { "name": "Back", "rect": [100, 1600, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] },
      { "name": "Close", "active": false, "rect": [680, 1600, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] } ] },
    { "name": "Consent", "active": false, "rect": [0, 0, 1080, 1920], "children": [
      { "name": "Yes", "rect": [140, 300, 120, 120], "components": [ { "type": "Image", "sprite": "Sprites/ui/toggle-off" }, { "type": "Toggle" } ] },
      { "name": "No", "rect": [140, 500, 120, 120], "components": [ { "type": "Image", "sprite": "Sprites/ui/toggle-off" }, { "type": "Toggle" } ] },
      { "name": "Withdraw", "rect": [140, 700, 800, 140],
        "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" },
                        { "type": "Button", "onClick": [ { "target": "Settings/Confirm", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] } ] },
    { "name": "Confirm", "active": false, "rect": [0, 1000, 1080, 900], "children": [
      { "name": "Yes", "rect": [140, 300, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] } ] } ] })";

// The window starts inactive and path lookups find active objects only, so these tests open it
// through BtnSettings, which lies outside it, before they reach for its parts by path.
class SettingsMenuTest : public settingstest::World {
 protected:
  void Open() { Click("BtnSettings"); }
  // The fraction runs from 0 at the left edge to 1 at the right, at half the height. For the music
  // slider, 140 + 800 * 0.25 gives x 340, and 300 + 40 gives y 340.
  void TapSliderAt(const std::string& path, float fraction) {
    const eng::Rect r = Find(path)->WorldRect();
    const eng::Vec2 p{r.x + r.w * fraction, r.y + r.h * 0.5f};
    input.Tap(p);
  }
  // False also means that no active object was found, so a caller expecting false should know the
  // object is showing. The object must carry a Button, since the component is used without a
  // check.
  bool Usable(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->GetComponent<eng::Button>()->interactable;
  }
};

TEST_F(SettingsMenuTest, OpeningShowsTheStoredVolumesAndClosingClearsIsOpen) {
  eng::Prefs::SetFloat("MusicVolume", 0.5f);
  eng::Prefs::SetFloat("SoundVolume", 0.7f);
  Load(ManagerObject() + "," + kWindow);
  // Loading the scene alone must not count as opening, because the window object is inactive.
  EXPECT_FALSE(SettingsMenu::IsOpen());
  Open();
  // The click has already run the frame that activates the window; this gives its components one
  // more before the sliders are read.
  Frames(1);
  EXPECT_TRUE(SettingsMenu::IsOpen());
  EXPECT_FLOAT_EQ(Get<eng::Slider>("Settings/Main/Music")->value(), 0.5f);
  EXPECT_FLOAT_EQ(Get<eng::Slider>("Settings/Main/Sound")->value(), 0.7f);
  // Showing the values stored nothing new.
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume, 0.5f);

  // The scene wires this button to CloseSettings, which has to clear the static flag as well as
  // hide the object.
  Click("Settings/Main/Close");
  EXPECT_FALSE(SettingsMenu::IsOpen());
  EXPECT_FALSE(Active("Settings"));
}

TEST_F(SettingsMenuTest, TheMusicSliderChangesTheMusicInTheSameFrameAndStoresIt) {
  Load(ManagerObject() + "," + kWindow);
  Open();
  Frames(1);
  TapSliderAt("Settings/Main/Music", 0.25f);
  EXPECT_NEAR(SoundManager::MusicVolume, 0.25f, 0.01f);
  EXPECT_NEAR(SoundManager::musicSource->volume, 0.25f, 0.01f);
  // The fallback of -1 lies far outside the tolerance, so a missing key fails instead of passing
  // as a volume.
  EXPECT_NEAR(eng::Prefs::GetFloat("MusicVolume", -1.f), 0.25f, 0.01f);
  // Neither opening the window nor moving the music slider may write the sound key; only the sound
  // slider does.
  EXPECT_FALSE(eng::Prefs::HasKey("SoundVolume"));

  TapSliderAt("Settings/Main/Sound", 0.75f);
  EXPECT_NEAR(SoundManager::SoundVolume, 0.75f, 0.01f);
  EXPECT_NEAR(eng::Prefs::GetFloat("SoundVolume", -1.f), 0.75f, 0.01f);
  // The sound slider must leave the playing music where the first tap put it.
  EXPECT_NEAR(SoundManager::musicSource->volume, 0.25f, 0.01f);
}

// One row per age group: age and underage go to the age gate together, text names the policy
// resource expected in the window, and privacyUsable is the expected state of both the privacy
// button and the withdraw button.
struct PolicyCase {
  const char* name;
  int age;
  bool underage;
  const char* text;
  bool privacyUsable;
};

TEST_F(SettingsMenuTest, ThePolicyAndTheConsentControlsFollowTheAgeGroup) {
  const PolicyCase cases[] = {
      {"a child of 9", 9, true, "Privacy Policy/Underage", false},
      {"an adult of 30", 30, false, "Privacy Policy/Overage", true},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The window of the previous pass goes first, so each pass builds a new one that reads the
    // values set below. On the first pass there is nothing to unload.
    engine.world().UnloadScene();
    settingstest::AgeGateValues::Set(false, c.age, c.underage);
    // Consent is given in both rows, so the age group alone decides whether the buttons are
    // usable. Without consent the withdraw button would be off for the adult too.
    eng::Prefs::SetInt("AdConsent", 1);
    Load(ManagerObject() + "," + kWindow);
    Open();
    Frames(1);
    const std::optional<std::string> expected = eng::Resources::LoadText(c.text);
    // A missing resource stops the test here, before the empty optional is dereferenced.
    ASSERT_TRUE(expected.has_value());
    // The policy panel is still closed, so its text is reached by child index and not by path:
    // child 1 of the window is Policy, and its child 0 is Text. Reordering the children in kWindow
    // breaks these indices.
    EXPECT_EQ(eng::FindObject("Settings")->GetChild(1)->GetChild(0)->GetComponent<eng::Text>()->text, *expected);
    EXPECT_EQ(Usable("Settings/Main/PrivacySettings"), c.privacyUsable);
    // The consent panel is closed; its withdraw button is set up all the same.
    eng::GameObject* withdraw = Find("Settings")->GetChild(2)->GetChild(2);
    EXPECT_EQ(withdraw->GetComponent<eng::Button>()->interactable, c.privacyUsable);
    // Closes the window before the next pass unloads it, so each pass begins with IsOpen cleared.
    Click("Settings/Main/Close");
  }
}

TEST_F(SettingsMenuTest, TheChildsPolicyIsTheOneForUnder13s) {
  settingstest::AgeGateValues::Set(false, 9, true);
  Load(ManagerObject() + "," + kWindow);
  Open();
  // The scene's own onClick entries hide Main and show Policy, which is why the text can be found
  // by path from here on.
  Click("Settings/Main/Policy");
  const std::string& shown = Get<eng::Text>("Settings/Policy/Text")->text;
  // Checks the words themselves. The comparison with the resource above would still pass if the
  // contents of the two policy files were exchanged.
  EXPECT_NE(shown.find("For players under 13"), std::string::npos);
}

TEST_F(SettingsMenuTest, WithdrawingConsentStoresZeroAndSwitchesTheControls) {
  // No AdConsent is stored here, and the fixture's age gate says not underage. The checks below
  // therefore also fix the default: without a stored answer, consent counts as given.
  Load(ManagerObject() + "," + kWindow);
  Open();
  Click("Settings/Main/PrivacySettings");
  auto* yes = Get<eng::Toggle>("Settings/Consent/Yes");
  auto* no = Get<eng::Toggle>("Settings/Consent/No");
  EXPECT_TRUE(yes->isOn());
  EXPECT_FALSE(no->isOn());
  EXPECT_TRUE(Usable("Settings/Consent/Withdraw"));

  // This tap only opens the Confirm panel. The consent changes with the Yes in that panel, so both
  // taps are needed, in this order.
  Click("Settings/Consent/Withdraw");
  Click("Settings/Confirm/Yes");
  EXPECT_FALSE(yes->isOn());
  EXPECT_TRUE(no->isOn());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 0);
  // With no consent left there is nothing to withdraw, so the button goes off until consent is
  // given again.
  EXPECT_FALSE(Usable("Settings/Consent/Withdraw"));

  // Given again through the toggle.
  Click("Settings/Consent/Yes");
  // The two toggles act as a pair: turning Yes on has to turn No off, store 1 and make the
  // withdraw button usable again.
  EXPECT_TRUE(yes->isOn());
  EXPECT_FALSE(no->isOn());
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 1);
  EXPECT_TRUE(Usable("Settings/Consent/Withdraw"));
}

TEST_F(SettingsMenuTest, TappingTheToggleThatIsAlreadyOnKeepsTheConsentAndTheToggles) {
  Load(ManagerObject() + "," + kWindow);
  Open();
  Click("Settings/Main/PrivacySettings");
  // A tap on a toggle would normally flip it. Here Yes is already on, and flipping it would leave
  // both toggles off with no answer showing.
  Click("Settings/Consent/Yes");
  EXPECT_TRUE(Get<eng::Toggle>("Settings/Consent/Yes")->isOn());
  EXPECT_FALSE(Get<eng::Toggle>("Settings/Consent/No")->isOn());
}

TEST_F(SettingsMenuTest, ClosingFromASubPanelOpensOnTheMainPanelNextTime) {
  Load(ManagerObject() + "," + kWindow);
  Open();
  Click("Settings/Main/Policy");
  // Swaps the two closing buttons of the policy panel by hand, so the window has something to
  // restore at the next opening. Close is inactive and has to be reached as child 2, not by path.
  Find("Settings/Policy/Back")->SetActive(false);
  Find("Settings/Policy")->GetChild(2)->SetActive(true);
  EXPECT_TRUE(Active("Settings/Policy"));
  // The back key closes the whole window from the sub-panel; it does not step back to Main.
  Back();
  EXPECT_FALSE(Active("Settings"));
  Open();
  // The tap on Policy had switched Main off, so opening must switch it on again as well as hide
  // the other panels.
  EXPECT_TRUE(Active("Settings/Main"));
  EXPECT_FALSE(Active("Settings/Policy"));
  EXPECT_FALSE(Active("Settings/Consent"));
  EXPECT_FALSE(Active("Settings/Confirm"));
  eng::GameObject* policy = Find("Settings")->GetChild(1);
  // The panel is closed, so a path lookup would find neither button. activeSelf reads each
  // button's own flag whatever the parent's state: Back, child 1, is on again and Close, child 2,
  // is off.
  EXPECT_TRUE(policy->GetChild(1)->activeSelf());
  EXPECT_FALSE(policy->GetChild(2)->activeSelf());
}

}  // namespace
