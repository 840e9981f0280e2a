// [Settings][CloseApp] the exit dialog, the rating dialog and the older
// settings panel, through real taps on their buttons.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

namespace {

using settingstest::ManagerObject;

// y: the dialog's top, so that two dialogs in one test do not overlap.
std::string Dialog(const std::string& name, bool closeApp, bool rate, int y = 600) {
  // The button rects are relative to the dialog, so moving y moves the whole dialog. The component
  // finds its buttons by paths that start with the dialog's name, which works only while the
  // dialog is a root object. The name goes into the JSON unescaped, so it must hold no quote or
  // backslash.
  return R"({ "name": ")" + name + R"(", "rect": [90, )" + std::to_string(y) + R"(, 900, 600],
    "components": [ { "type": "Image", "sprite": "Sprites/ui/panel-dialog" },
                    { "type": "CloseApp", "Yes": ")" + name + R"(/Yes", "No": ")" + name + R"(/No",
                      "CloseAppA": )" + (closeApp ? "true" : "false") + R"(, "RateApp": )" + (rate ? "true" : "false") + R"( } ],
    "children": [
      { "name": "Yes", "rect": [60, 400, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] },
      { "name": "No", "rect": [540, 400, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] } ] })";
}

class CloseAppTest : public settingstest::World {
 protected:
  // Prefs takes ownership of the store. The raw pointer is read before the move, which empties the
  // unique_ptr, and is good only while this store stays the backend.
  eng::MemoryPrefsStore* UseStore() {
    auto store = std::make_unique<eng::MemoryPrefsStore>();
    eng::MemoryPrefsStore* raw = store.get();
    eng::Prefs::SetBackend(std::move(store));
    return raw;
  }
};

TEST_F(CloseAppTest, NoClosesTheExitDialog) {
  Load(Dialog("Exit", true, false));
  Click("Exit/No");
  EXPECT_FALSE(Active("Exit"));
  EXPECT_EQ(app.recorder().quitRequests, 0);
  EXPECT_TRUE(bridge.recorder().calls.empty());
}

TEST_F(CloseAppTest, YesOnTheDesktopSavesThePreferencesThenAsksToQuit) {
  eng::MemoryPrefsStore* store = UseStore();
  Load(Dialog("Exit", true, false));
  // Set after Load, so a save made while the scene starts cannot account for the value found in
  // Saved() below.
  eng::Prefs::SetFloat("MusicVolume", 0.3f);
  Click("Exit/Yes");
  EXPECT_EQ(store->Saved().floats.at("MusicVolume"), 0.3f);
  EXPECT_EQ(app.recorder().quitRequests, 1);
  EXPECT_TRUE(bridge.recorder().calls.empty());
}

// Ends the "process" the way a phone does: whatever was not saved by now is lost.
class ExitSnapshotBridge : public eng::IPlatformBridge {
 public:
  // The store is borrowed, not owned, and must still exist when SystemExit is called.
  explicit ExitSnapshotBridge(const eng::MemoryPrefsStore* store) : store_(store) {}
  // Unlike a real process exit this returns, so the code after the call still runs. The saved
  // preferences are copied at this moment, and a save made later does not show in the snapshot.
  void SystemExit(int status) override {
    exits.push_back(status);
    savedAtExit = store_->Saved();
  }
  void StartViewIntent(const std::string&) override {}
  // Each call is kept, so a second exit would show as a second entry.
  std::vector<int> exits;
  eng::PrefsData savedAtExit;

 private:
  const eng::MemoryPrefsStore* store_;
};

TEST_F(CloseAppTest, YesOnAPhoneSavesTheVolumesAndTheRatingBeforeTheProcessEndsWithZero) {
  eng::MemoryPrefsStore* store = UseStore();
  auto owned = std::make_unique<ExitSnapshotBridge>(store);
  ExitSnapshotBridge* phone = owned.get();
  // The fixture's own bridge comes back from SetBackend and is held here until the end of the
  // test, where it is installed again.
  auto previous = eng::PlatformBridge::SetBackend(std::move(owned));
  app.recorder().platform = eng::RuntimePlatform::Android;

  // The dialogs are 600 high, so they cover y 0 to 600 and 1200 to 1800. The Yes taps land at y 0
  // + 400 + 70 = 470 and 1200 + 470 = 1670, each on its own dialog.
  Load(Dialog("Rate", false, true, 0) + "," + Dialog("Exit", true, false, 1200));
  Click("Rate/Yes");
  // Changed after the rating tap, so a save made by that tap cannot contain it; it takes a save on
  // the way out.
  eng::Prefs::SetFloat("SoundVolume", 0.2f);
  Click("Exit/Yes");

  // Exactly one exit with status 0. The assertion stops the test otherwise, because the snapshot
  // read next is filled only by an exit.
  ASSERT_EQ(phone->exits, std::vector<int>{0});
  EXPECT_EQ(phone->savedAtExit.ints.at("RateApp"), 1);
  EXPECT_EQ(phone->savedAtExit.floats.at("SoundVolume"), 0.2f);
  // On a phone the game ends through the bridge alone, without the quit request the desktop uses.
  EXPECT_EQ(app.recorder().quitRequests, 0);
  // This drops the phone bridge, so the phone pointer must not be used after it.
  eng::PlatformBridge::SetBackend(std::move(previous));
}

TEST_F(CloseAppTest, RatingYesStoresThePromiseAndClosesTheDialog) {
  Load(Dialog("Rate", false, true));
  Click("Rate/Yes");
  EXPECT_EQ(eng::Prefs::GetInt("RateApp"), 1);
  EXPECT_FALSE(Active("Rate"));
  EXPECT_EQ(app.recorder().quitRequests, 0);
}

TEST_F(CloseAppTest, RatingNoClosesWithoutAPromise) {
  Load(Dialog("Rate", false, true));
  Click("Rate/No");
  // The key itself must be absent: a stored 0 would fail here, since No has to write nothing.
  EXPECT_FALSE(eng::Prefs::HasKey("RateApp"));
  EXPECT_FALSE(Active("Rate"));
}

TEST_F(CloseAppTest, ADialogThatBothRatesAndClosesStoresThePromiseThenEndsTheGame) {
  eng::MemoryPrefsStore* store = UseStore();
  Load(Dialog("Both", true, true));
  Click("Both/Yes");
  // Read from the saved data, not through Prefs, so a promise that was set but not saved does not
  // pass.
  EXPECT_EQ(store->Saved().ints.at("RateApp"), 1);
  EXPECT_EQ(app.recorder().quitRequests, 1);
}

TEST_F(CloseAppTest, ADialogWithoutItsButtonsLogsAndStaysQuiet) {
  // Neither button path is given, so both lookups fail; each must log its own message and the
  // frames must go on.
  Load(R"({ "name": "Exit", "components": [ { "type": "CloseApp" } ] })");
  Frames(1);
  EXPECT_TRUE(eng::Logger::Contains("CloseApp on 'Exit': no Yes button"));
  EXPECT_TRUE(eng::Logger::Contains("CloseApp on 'Exit': no No button"));
}

// The older panel: named "Settings"; its first child holds the sound slider
// at index 1 and the music slider at index 2.
const char* kOldPanel = R"(
{ "name": "Settings", "rect": [90, 400, 900, 900],
  "components": [ { "type": "CloseApp", "No": "Settings/Panel/Close", "CloseAppA": false } ],
  "children": [ { "name": "Panel", "rect": [0, 0, 900, 900], "children": [
    { "name": "Title", "rect": [0, 0, 900, 100] },
    { "name": "Sound", "rect": [100, 300, 700, 80],
      "components": [ { "type": "Image", "sprite": "Sprites/ui/slider-track" },
                      { "type": "Slider", "onValueChanged": [ { "target": "Settings", "component": "CloseApp", "method": "ChangeSoundVolume" } ] } ] },
    { "name": "Music", "rect": [100, 500, 700, 80],
      "components": [ { "type": "Image", "sprite": "Sprites/ui/slider-track" },
                      { "type": "Slider", "onValueChanged": [ { "target": "Settings", "component": "CloseApp", "method": "ChangeMusicVolume" } ] } ] },
    { "name": "Close", "rect": [300, 700, 300, 140], "components": [ { "type": "Image", "sprite": "Sprites/ui/btn-pill" }, { "type": "Button" } ] } ] } ] })";

TEST_F(CloseAppTest, TheOlderPanelShowsTheVolumesAndItsMusicSliderChangesTheMusicAtOnce) {
  eng::Prefs::SetFloat("MusicVolume", 0.8f);
  eng::Prefs::SetFloat("SoundVolume", 0.6f);
  // The volumes are stored before the load so the manager and the panel find them as they start.
  // The manager object is needed for the music source checked below.
  Load(ManagerObject() + "," + kOldPanel);
  auto* sound = Get<eng::Slider>("Settings/Panel/Sound");
  auto* music = Get<eng::Slider>("Settings/Panel/Music");
  EXPECT_FLOAT_EQ(sound->value(), 0.6f);
  EXPECT_FLOAT_EQ(music->value(), 0.8f);

  // A tap at the quarter point of the music slider.
  const eng::Rect r = Find("Settings/Panel/Music")->WorldRect();
  // The slider's world rect starts at x 90 + 100 = 190 and y 400 + 500 = 900, so the point is x
  // 190 + 700 * 0.25 = 365, y 900 + 40 = 940.
  const eng::Vec2 p{r.x + r.w * 0.25f, r.y + r.h * 0.5f};
  input.Tap(p);
  EXPECT_NEAR(SoundManager::MusicVolume, 0.25f, 0.01f);
  EXPECT_NEAR(SoundManager::musicSource->volume, 0.25f, 0.01f);
  EXPECT_NEAR(eng::Prefs::GetFloat("MusicVolume"), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume, 0.6f);

  // Setting the value from code has to reach ChangeSoundVolume just as a tap does.
  sound->SetValue(0.1f);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume, 0.1f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("SoundVolume"), 0.1f);

  Click("Settings/Panel/Close");
  EXPECT_FALSE(Active("Settings"));
}

}  // namespace
