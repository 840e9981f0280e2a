// [E2E][Settings] the real game from its first scene, with a fresh data folder
// each: the settings window (volumes, policy, consent, banner), the back key's
// order (settings, rating dialog, exit dialog) and leaving through the exit
// dialog with everything stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunGame.h"

namespace {

// Drives the settings window, the rating dialog and the exit dialog by script, then compares state
// dumps taken along the way with data/prefs.json as it stands after the run. Most scripts begin
// with ToMakeup, which passes the age question and closes the first interstitial. A click on an
// object that is not active ends the run with code 2, so a script that finishes with 0 proves each
// clicked control was reachable. Two tests turn this round and end on a click that must fail, to
// show that a panel stayed closed.
constexpr const char* kAge = "AgeGate/AgePanel/Panel/";
// This and the other prefixes end in a slash, so a control's name is simply appended.
const std::string kSettings = "Canvas/Background/DeTestat/Settings/";
const std::string kRate = "Canvas/Background/DeTestat/Rate/Panel/";
const std::string kExit = "Canvas/Background/MenuClose/ExitDialog/Panel/";

nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// From the first start into the makeup studio: an adult of 30, or a child
// (the question cancelled), then the loading bar, the title and Play.
std::string ToMakeup(bool adult) {
  std::string s = "frames 2\n";
  // 1 January is the earliest birthday in a year, so it has already passed on whatever day the
  // test runs. The other branch cancels the question, which the game treats as underage. kAge is a
  // plain pointer, so each expression starts from a std::string to make + work.
  if (adult)
    s += std::string("select ") + kAge + "Year 31\nselect " + kAge + "Month 1\nselect " + kAge + "Day 1\nclick " + kAge +
         "OK\n";
  else
    s += std::string("click ") + kAge + "Cancel\n";
  // Play counts more than 4 sounding clicks: the interstitial comes first.
  return s + "wait 1\nclick Canvas/LoadingBar/Start\nwait 2.2\nclick Canvas/Play\nwait 2.2\nclick AdOverlay/Close\nframes 4\n";
}

// The trailing newline makes the result a complete script line, so the calls can be chained
// between other commands.
std::string State(const TempDir& dir, const std::string& name) { return "state " + dir.Path(name) + "\n"; }

bool HasNpa(const nlohmann::json& request) {
  // contains comes first because the request is const, and looking up an absent key in a const
  // json is undefined. The value is compared as the string "1", not as a number.
  return request["extras"].contains("npa") && request["extras"]["npa"] == "1";
}

TEST(SettingsE2E, SlidersStoreTheVolumesAndTheMusicFollows) {
  TempDir dir;
  // Four dumps bracket the steps: before the window opens, while it is open, after both sliders
  // moved, and after it closed. The banner should go from visible to hidden and back to visible
  // across them.
  dir.Write("s.txt", ToMakeup(true) + State(dir, "before.json") + "click Canvas/BtnSettings\nframes 2\n" +
                         State(dir, "open.json") + "screenshot " + dir.Path("settings.png") + "\n" +
                         "click " + kSettings + "Main/Music\nclick " + kSettings + "Main/Sound\n" +
                         State(dir, "moved.json") + "click " + kSettings + "Main/Close\nframes 2\n" +
                         State(dir, "closed.json") + "quit\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto before = Json(dir, "before.json");
  ASSERT_EQ(before["scene"], "Makeup");
  // Both the setting and the music start from known values, so the 0.5 found later is a real
  // change and not the default.
  EXPECT_EQ(before["SoundManager"]["MusicVolume"], 1.0);
  EXPECT_EQ(before["SoundManager"]["MusicPlaying"], true);
  EXPECT_EQ(before["ads"]["bannerVisible"], true) << dir.Read("before.json");

  const auto open = Json(dir, "open.json");
  EXPECT_EQ(open["SettingsMenu"]["IsOpen"], true);
  // An adult gets this policy text; the child's test below expects the Underage one.
  EXPECT_EQ(open["SettingsMenu"]["Policy"], "Privacy Policy/Overage");
  EXPECT_EQ(open["ads"]["bannerVisible"], false);

  // A tap in the middle of each slider: half volume.
  const auto moved = Json(dir, "moved.json");
  EXPECT_NEAR(moved["SoundManager"]["MusicVolume"].get<double>(), 0.5, 0.01);
  // This is the volume of the music being played, separate from the setting above: the slider must
  // act at once, not just be stored.
  EXPECT_NEAR(moved["SoundManager"]["MusicPlayingVolume"].get<double>(), 0.5, 0.01);
  EXPECT_NEAR(moved["SoundManager"]["SoundVolume"].get<double>(), 0.5, 0.01);

  const auto closed = Json(dir, "closed.json");
  EXPECT_EQ(closed["SettingsMenu"]["IsOpen"], false);
  EXPECT_EQ(closed["ads"]["bannerVisible"], true);

  const auto prefs = Json(dir, "data/prefs.json");
  EXPECT_NEAR(prefs["floats"]["MusicVolume"].get<double>(), 0.5, 0.01) << dir.Read("data/prefs.json");
  EXPECT_NEAR(prefs["floats"]["SoundVolume"].get<double>(), 0.5, 0.01);

  // The next run plays at the stored volume.
  dir.Write("again.txt", "frames 2\n" + State(dir, "again.json"));
  // The same directory is passed again, so this run finds the prefs the first one wrote. It needs
  // no clicks, because the volume is read in the first scene.
  ASSERT_EQ(RunGame({"--script", dir.Path("again.txt")}, dir).exitCode, 0);
  EXPECT_NEAR(Json(dir, "again.json")["SoundManager"]["MusicPlayingVolume"].get<double>(), 0.5, 0.01);
}

TEST(SettingsE2E, ConsentTogglesStoreAdConsentAndTheNextRequestFollows) {
  TempDir dir;
  dir.Write("s.txt", ToMakeup(true) + "click Canvas/BtnSettings\nframes 2\nclick " + kSettings +
                         "Main/PrivacySettings\nframes 2\nclick " + kSettings + "Consent/No\n" +
                         State(dir, "withdrawn.json") + "click " + kSettings + "Consent/Back\nclick " + kSettings +
                         "Main/Close\nframes 2\n" +
                         // Leave through a transition with advertising: more than 4 clicks
                         // are counted, so an interstitial shows and a new one is requested.
                         "click Canvas/Nav/ToFuste\nwait 2.5\nclick AdOverlay/Close\nwait 1\n" +
                         State(dir, "after.json") + "quit\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto withdrawn = Json(dir, "withdrawn.json");
  // One click on No must flip both toggles and also disable the withdraw button, as there is
  // nothing left to withdraw.
  EXPECT_EQ(withdrawn["SettingsMenu"]["NoConsent"], true);
  EXPECT_EQ(withdrawn["SettingsMenu"]["YesConsent"], false);
  EXPECT_EQ(withdrawn["SettingsMenu"]["WithdrawConsentUsable"], false);
  // A copy of the request list at the moment consent was withdrawn, kept to compare with the
  // longer list later.
  const auto requestsBefore = withdrawn["ads"]["requests"];
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(requestsBefore.empty());
  for (const auto& r : requestsBefore) EXPECT_FALSE(HasNpa(r)) << r.dump();
  EXPECT_EQ(Json(dir, "data/prefs.json")["ints"]["AdConsent"], 0);

  const auto after = Json(dir, "after.json");
  const auto requests = after["ads"]["requests"];
  // The list must have grown, or back() could return a request made before the withdrawal. With 3
  // requests before, for example, at least 4 are needed here.
  ASSERT_GT(requests.size(), requestsBefore.size()) << dir.Read("after.json");
  EXPECT_TRUE(HasNpa(requests.back())) << requests.back().dump();
}

TEST(SettingsE2E, AChildSeesTheUnderagePolicyAndCannotChangeConsent) {
  TempDir dir;
  dir.Write("s.txt", ToMakeup(false) + "click Canvas/BtnSettings\nframes 2\nclick " + kSettings +
                         "Main/Policy\nframes 2\nscreenshot " + dir.Path("policy.png") + "\n" +
                         State(dir, "policy.json") + "click " + kSettings + "Policy/Back\nclick " + kSettings +
                         "Main/PrivacySettings\nframes 2\n" +
                         // The consent panel never opened: its toggles cannot be reached.
                         "click " + kSettings + "Consent/Yes\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  // The failure is intended: the script's last click aims at a toggle in a panel that must not
  // open. The dumps come earlier in the script, so they are written all the same.
  EXPECT_EQ(run.exitCode, 2) << run.output;
  // Code 2 alone could come from an earlier click that failed; the path in the message ties it to
  // the last one.
  EXPECT_NE(run.output.find("click: no active object at '" + kSettings + "Consent/Yes'"), std::string::npos)
      << run.output;
  const auto policy = Json(dir, "policy.json");
  EXPECT_EQ(policy["AgeData"]["IsUnderage"], true);
  EXPECT_EQ(policy["SettingsMenu"]["Policy"], "Privacy Policy/Underage");
  EXPECT_EQ(policy["SettingsMenu"]["PrivacySettingsUsable"], false);
  EXPECT_EQ(policy["SettingsMenu"]["WithdrawConsentUsable"], false);
  // The child never touched a toggle, so No is the state the game itself chose.
  EXPECT_EQ(policy["SettingsMenu"]["NoConsent"], true);
  EXPECT_TRUE(dir.Exists("policy.png"));
}

TEST(SettingsE2E, BackClosesSettingsThenTheRatingDialogThenOpensTheExitDialog) {
  TempDir dir;
  // Three backs with a dump after each: the first closes the settings window, the second the
  // rating dialog over it, the third opens the exit dialog. The music slider is moved first, so
  // that there is a changed volume to find after the exit.
  dir.Write("s.txt", ToMakeup(true) + "click Canvas/BtnSettings\nframes 2\nclick " + kSettings +
                         "Main/Music\nclick " + kSettings + "Main/RateUs\nframes 2\n" + "screenshot " +
                         dir.Path("rate.png") + "\nback\nframes 1\n" + State(dir, "back1.json") +
                         "back\nframes 1\n" + State(dir, "back2.json") + "back\nframes 2\n" +
                         State(dir, "back3.json") + "screenshot " + dir.Path("exit.png") + "\n" +
                         "click " + kExit + "No\nframes 2\n" + State(dir, "no.json") +
                         "back\nframes 2\nback\nframes 2\nclick " + kExit + "Yes\nframes 5\nstate " +
                         dir.Path("never.json") + "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto back1 = Json(dir, "back1.json");
  EXPECT_EQ(back1["SettingsMenu"]["IsOpen"], false);
  // Closing the window lets the banner back, the rating dialog over it or not.
  EXPECT_EQ(back1["ads"]["bannerVisible"], true);
  EXPECT_EQ(Json(dir, "back2.json")["SettingsMenu"]["IsOpen"], false);
  const auto back3 = Json(dir, "back3.json");
  // The hidden banner is the exit dialog's trace in the state. The click on No that follows
  // confirms it, since it would stop the run if the dialog were not open.
  EXPECT_EQ(back3["ads"]["bannerVisible"], false);
  EXPECT_EQ(Json(dir, "no.json")["ads"]["bannerVisible"], true);
  // Yes ended the run there and then, with the volume saved.
  EXPECT_FALSE(dir.Exists("never.json"));
  // The window was closed with the back key here, not with its Close button, and the volume must
  // be stored all the same.
  EXPECT_NEAR(Json(dir, "data/prefs.json")["floats"]["MusicVolume"].get<double>(), 0.5, 0.01);
  EXPECT_TRUE(dir.Exists("rate.png"));
  EXPECT_TRUE(dir.Exists("exit.png"));
}

TEST(SettingsE2E, RatingYesStoresThePromiseAndOpensTheStorePage) {
  TempDir dir;
  dir.Write("s.txt", ToMakeup(true) + "click Canvas/BtnSettings\nframes 2\nclick " + kSettings +
                         "Main/RateUs\nframes 2\nclick " + kRate + "Yes\nframes 2\n" + State(dir, "rated.json") +
                         // The settings window is still open under it: back closes it, then opens the exit dialog.
                         "back\nframes 2\nback\nframes 2\nclick " + kExit + "Yes\n");
  // The log is needed because the store page shows up there as an OpenURL line, which is checked
  // below.
  const GameRun run = RunGame({"--script", dir.Path("s.txt"), "--log", dir.Path("log.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(dir.Read("log.txt").find("OpenURL: https://play.google.com/store/apps/details?id=com.glamstudio.makeup"),
            std::string::npos)
      << dir.Read("log.txt");
  EXPECT_EQ(Json(dir, "rated.json")["SettingsMenu"]["IsOpen"], true);
  EXPECT_EQ(Json(dir, "data/prefs.json")["ints"]["RateApp"], 1) << dir.Read("data/prefs.json");
}

TEST(SettingsE2E, BackWhileAnInterstitialIsUpClosesTheAdAndOpensNoDialog) {
  TempDir dir;
  // Five sounding clicks after the first ad: the next advertising transition shows one.
  dir.Write("s.txt", ToMakeup(false) + "click Canvas/Tabs/Ruj\nclick Canvas/Tabs/Fard\nclick Canvas/Tabs/Gene\n" +
                         "click Canvas/Tabs/Blush\nclick Canvas/Nav/ToFuste\nwait 2.2\n" + State(dir, "ad.json") +
                         "back\nframes 2\n" + State(dir, "closed.json") + "click " + kExit + "No\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  // The script ends with a click on the exit dialog's No, which must fail: it shows that the back
  // key did not open that dialog.
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("click: no active object at '" + kExit + "No'"), std::string::npos) << run.output;
  // Four tab clicks and the one on ToFuste make 5, which is over the limit of 4, so the ad is up
  // when this dump is taken.
  EXPECT_EQ(Json(dir, "ad.json")["ads"]["fullScreen"], "interstitial");
  // Just one back lies between the two dumps, so that key press closed the ad.
  EXPECT_EQ(Json(dir, "closed.json")["ads"]["fullScreen"], "none");
}

TEST(SettingsE2E, StartedInAStudioTheBackKeyStillOpensTheExitDialog) {
  TempDir dir;
  // The dialog's paths are the same in the three studios, so one script serves them all. Starting
  // in a studio, it meets no age question and does not need ToMakeup.
  dir.Write("s.txt", "frames 2\nback\nframes 2\nclick " + kExit + "No\nback\nframes 2\nclick " + kExit +
                         "Volume\nframes 2\nclick Canvas/Background/MenuClose/ExitDialog/Settings/Panel/Sound\n" +
                         "click Canvas/Background/MenuClose/ExitDialog/Settings/Panel/Done\nclick " + kExit + "Yes\n");
  for (const char* scene : {"Makeup", "DressupFuste", "DressupRochie"}) {
    // Names the scene in a failure message, as the assertions are the same for each. A failed
    // ASSERT leaves the whole test, so later scenes are then not run.
    SCOPED_TRACE(scene);
    const GameRun run = RunGame({"--scene", scene, "--script", dir.Path("s.txt")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // This slider sits in the exit dialog's own settings panel, yet it stores under the same
    // SoundVolume key as the one in the settings window.
    EXPECT_NEAR(Json(dir, "data/prefs.json")["floats"]["SoundVolume"].get<double>(), 0.5, 0.01);
  }
}

}  // namespace
