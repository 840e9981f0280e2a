// [Settings][SoundManager] the one sound manager of a run: its setup, the
// duplicate guard, the back key's order of precedence and the click counter.
#include <gtest/gtest.h>

#include <climits>

#include "SettingsTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "settings/SettingsMenu.h"
#include "settings/SoundButton.h"

namespace {

using settingstest::ManagerObject;

// An empty fixture over settingstest::World, which gives each test its scene loading, frame
// stepping, clicks and back key presses. The manager's volumes, links, click counter and instance
// pointer are statics, so the tests read them through the class, while the values on audio sources
// are read from the scene's objects. A test that needs a stored preference, a configuration or an
// age gate value sets it before it calls Load.
class SoundManagerTest : public settingstest::World {};

TEST_F(SoundManagerTest, FirstRunPlaysTheMusicAtFullVolumeAndFillsTheLinks) {
  Load(ManagerObject());
  ASSERT_NE(SoundManager::instance, nullptr);
  EXPECT_EQ(SoundManager::MusicVolume, 1.0f);
  EXPECT_EQ(SoundManager::SoundVolume, 1.0f);
  ASSERT_NE(SoundManager::musicSource, nullptr);
  EXPECT_EQ(SoundManager::musicSource->volume, 1.0f);
  EXPECT_TRUE(SoundManager::musicSource->isPlaying());
  EXPECT_EQ(eng::Time::targetFrameRate(), 24);
  EXPECT_EQ(SoundManager::LinkRate, "https://play.google.com/store/apps/details?id=com.glamstudio.makeup");
  EXPECT_EQ(SoundManager::LinkMore, "https://play.google.com/store/apps/developer?id=Glam+Studio");
  EXPECT_EQ(SoundManager::LinkPolicy, "https://glamstudio.example/privacy");
  EXPECT_FALSE(SoundManager::ActiveAds);
}

TEST_F(SoundManagerTest, StoredVolumesAreLoadedAndTheMusicFollows) {
  // Written before Load because the manager takes its volumes from the preferences during setup.
  // Both values differ from the first-run default of 1 and from each other, so swapped keys would
  // show.
  eng::Prefs::SetFloat("MusicVolume", 0.25f);
  eng::Prefs::SetFloat("SoundVolume", 0.5f);
  Load(ManagerObject("SoundManager", true));
  EXPECT_EQ(SoundManager::MusicVolume, 0.25f);
  EXPECT_EQ(SoundManager::SoundVolume, 0.5f);
  EXPECT_EQ(SoundManager::musicSource->volume, 0.25f);
  EXPECT_TRUE(SoundManager::ActiveAds);

  // Setting the static is one step and ChangeMusicVolume is the other: the call carries the new
  // value to the source that is already playing.
  SoundManager::MusicVolume = 0.75f;
  SoundManager::ChangeMusicVolume();
  EXPECT_EQ(SoundManager::musicSource->volume, 0.75f);
}

TEST_F(SoundManagerTest, TheRatingLinkIsTheConfiguredStorePageWithThisGamesId) {
  eng::Application::LoadConfigText(
      R"({"identifier": "org.example.glam", "links": {"rate": "https://store.example/store/apps/details?id=old"}})",
      "test");
  // The configured link keeps its host and path, and only the id changes: "id=old" comes out as
  // "id=org.example.glam", the configured identifier.
  Load(ManagerObject());
  EXPECT_EQ(SoundManager::LinkRate, "https://store.example/store/apps/details?id=org.example.glam");
}

TEST_F(SoundManagerTest, ASecondManagerDisappearsAndTheFirstKeepsItsMusic) {
  Load(ManagerObject("First"));
  SoundManager* first = SoundManager::instance;
  eng::AudioSource* music = SoundManager::musicSource;
  // A value that is neither the default nor stored. If the second manager ran the volume setup
  // again, 0.4 would be overwritten and the check below would fail.
  SoundManager::MusicVolume = 0.4f;

  // Unloading leaves the first manager alive, so the second one meets an instance that is already
  // set. No frame runs before the checks on the second, which shows that it switches itself off
  // while it is being added.
  engine.world().UnloadScene();
  auto scene = eng::SceneLoader::LoadText("{ \"objects\": [" + ManagerObject("Second") + "] }", "second");
  engine.world().AddSceneObjects(std::move(scene.objects));
  const eng::GameObject* second = engine.world().sceneObjects().back().get();
  // Switched off in its Awake, so its music never woke up.
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(second->GetComponent<eng::AudioSource>()->playCount(), 0);
  // The id is kept because the object is destroyed during the next frame, and the pointer must not
  // be used after that.
  const std::uint64_t secondId = second->id();
  Frames(1);

  EXPECT_EQ(engine.world().FindById(secondId), nullptr);
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_EQ(SoundManager::musicSource, music);
  EXPECT_EQ(SoundManager::MusicVolume, 0.4f);
  EXPECT_TRUE(Active("First"));
  EXPECT_EQ(music->playCount(), 1);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, TheManagerSurvivesSceneLoads) {
  Load(ManagerObject());
  SoundManager* first = SoundManager::instance;
  engine.world().UnloadScene();
  Frames(2);
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_TRUE(Active("SoundManager"));
}

// A scene with the three things the back key knows: the settings window, the
// rating dialog and the exit dialog under Canvas/Background/MenuClose.
const char* kDialogs = R"(
{ "name": "Canvas", "rect": [0, 0, 1080, 1920], "children": [
  { "name": "Settings", "active": false, "rect": [0, 0, 1080, 1920],
    "components": [ { "type": "SettingsMenu" } ] },
  { "name": "Rate", "active": false, "rect": [0, 0, 1080, 1920] },
  { "name": "Background", "rect": [0, 0, 1080, 1920], "children": [
    { "name": "MenuClose", "rect": [0, 0, 1080, 1920], "children": [
      { "name": "ExitDialog", "active": false, "rect": [0, 0, 1080, 1920] } ] } ] } ] })";

// One row of the back key table: what is open before, how many times back is pressed, and what
// must be open afterwards.
struct BackCase {
  const char* name;
  bool ageGateOpen;
  bool settingsOpen;
  bool rateOpen;
  int presses;
  bool settingsAfter;
  bool rateAfter;
  bool exitAfter;
};

// Each press acts on one thing at most. With settings and rating both open, press one closes
// settings, press two closes the rating dialog and press three opens the exit dialog. An open age
// gate comes before all of these and swallows the press.
TEST_F(SoundManagerTest, TheBackKeyClosesSettingsThenTheRatingDialogElseOpensTheExitDialog) {
  const BackCase cases[] = {
      {"nothing open: the exit dialog opens", false, false, false, 1, false, false, true},
      {"pressed twice: the exit dialog stays open", false, false, false, 2, false, false, true},
      {"settings and rating both open: only settings closes", false, true, true, 1, false, true, false},
      {"settings and rating, two presses: both close", false, true, true, 2, false, false, false},
      {"rating open: it closes", false, false, true, 1, false, false, false},
      {"three presses from settings and rating: exit at last", false, true, true, 3, false, false, true},
      {"age question on screen: nothing happens", true, true, true, 1, true, true, false},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager outlives the unload, so from the second case on the newly loaded one is a
    // duplicate. The surviving manager has to work with the dialogs of a canvas that was loaded
    // after it.
    engine.world().UnloadScene();
    // The age gate's values are static and would carry over from the previous case, so they are
    // set for every row, closed ones included.
    settingstest::AgeGateValues::Set(c.ageGateOpen, 0, false);
    Load(ManagerObject() + "," + kDialogs);
    // Child 0 is Settings and child 1 is Rate, so these two lines depend on the order of the
    // children in kDialogs.
    if (c.settingsOpen) engine.world().Find("Canvas")->GetChild(0)->SetActive(true);
    if (c.rateOpen) engine.world().Find("Canvas")->GetChild(1)->SetActive(true);
    Frames(1);
    for (int i = 0; i < c.presses; ++i) Back();
    EXPECT_EQ(Active("Canvas/Settings"), c.settingsAfter);
    // The static open flag must agree with the window's own active state, whether it was closed by
    // the back key or never opened.
    EXPECT_EQ(SettingsMenu::IsOpen(), c.settingsAfter);
    EXPECT_EQ(Active("Canvas/Rate"), c.rateAfter);
    EXPECT_EQ(Active("Canvas/Background/MenuClose/ExitDialog"), c.exitAfter);
  }
}

// The path to the exit dialog is cut at two depths: once MenuClose has no child, once Canvas has
// no Background. Either way the press must do no harm and switch nothing off.
TEST_F(SoundManagerTest, WithoutAnExitDialogTheBackKeyDoesNothing) {
  const char* scenes[] = {
      R"({ "name": "Canvas", "children": [ { "name": "Background", "children": [ { "name": "MenuClose" } ] } ] })",
      R"({ "name": "Canvas" })",
  };
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    engine.world().UnloadScene();
    Load(ManagerObject() + "," + scene);
    Back();
    Back();
    EXPECT_TRUE(Active("Canvas"));
    EXPECT_TRUE(Active("SoundManager"));
  }
}

const char* kSoundButton = R"(
{ "name": "Btn", "rect": [100, 100, 200, 200],
  "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-round" },
                  { "type": "AudioSource", "clip": "Audio/click" },
                  { "type": "SoundButton" }, { "type": "Button" } ] })";

// The counter starts at 4, not 0, so five clicks give 4 + 5 = 9. The play count belongs to the
// button's own source and starts at 0.
TEST_F(SoundManagerTest, FiveSoundingClicksFromTheStartMakeNine) {
  Load(kSoundButton);
  for (int i = 0; i < 5; ++i) Click("Btn");
  EXPECT_EQ(SoundManager::NrClickuri, 9);
  EXPECT_EQ(Get<eng::AudioSource>("Btn")->playCount(), 5);
}

TEST_F(SoundManagerTest, TheClickSoundTakesTheVolumeOfTheMomentOfTheClick) {
  SoundManager::SoundVolume = 0.6f;
  Load(kSoundButton);
  auto* source = Get<eng::AudioSource>("Btn");
  // The source already has the sound volume after loading. The later change to 0.2 reaches it with
  // the click, so a volume changed while the button is on screen still counts.
  EXPECT_EQ(source->volume, 0.6f);
  SoundManager::SoundVolume = 0.2f;
  Click("Btn");
  EXPECT_EQ(source->volume, 0.2f);
}

TEST_F(SoundManagerTest, TheClickCounterStopsAtItsLargestValue) {
  Load(kSoundButton);
  // One below the limit: the first click reaches INT_MAX and the second must leave it there, since
  // going past the largest int is undefined behaviour in C++.
  SoundManager::NrClickuri = INT_MAX - 1;
  Click("Btn");
  Click("Btn");
  EXPECT_EQ(SoundManager::NrClickuri, INT_MAX);
}

}  // namespace
