// [E2E][AgeGate] the real game from its first scene, with a fresh data folder
// each: the age question on the first run, its answers, and the later run that
// does not ask.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

constexpr const char* kPanel = "AgeGate/AgePanel/Panel/";

nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// The year list counts down from the current year after its placeholder.
int YearIndex(int yearsAgo) { return yearsAgo + 1; }

std::string Select(const std::string& list, int index) {
  return "select " + std::string(kPanel) + list + " " + std::to_string(index) + "\n";
}

TEST(AgeGateE2E, AChildIsStoredAsUnderageAndNotAskedAgain) {
  TempDir dir;
  // Born on 1 January, five years ago: five whatever today is.
  dir.Write("first.txt", "frames 2\nstate " + dir.Path("asked.json") + "\n" + Select("Year", YearIndex(5)) +
                             Select("Month", 1) + Select("Day", 1) + "click " + kPanel + "OK\nframes 2\nstate " +
                             dir.Path("answered.json") + "\n");
  GameRun run = RunGame({"--script", dir.Path("first.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto asked = Json(dir, "asked.json");
  EXPECT_EQ(asked["scene"], "Loading");
  EXPECT_EQ(asked["AgeData"]["IsActive"], true);
  const auto answered = Json(dir, "answered.json");
  EXPECT_EQ(answered["AgeData"]["IsActive"], false);
  EXPECT_EQ(answered["AgeData"]["Age"], 5);
  EXPECT_EQ(answered["AgeData"]["IsUnderage"], true);
  const auto prefs = Json(dir, "data/prefs.json");
  EXPECT_EQ(prefs["ints"]["Age"], 5) << dir.Read("data/prefs.json");
  EXPECT_EQ(prefs["ints"]["AdConsent"], 0) << "no consent for a child";
  // Every ad request of the run is child-directed, rated G and not personalised.
  const auto& requests = answered["ads"]["requests"];
  ASSERT_GE(requests.size(), 2u) << answered["ads"].dump();
  for (const auto& r : requests) {
    SCOPED_TRACE(r.dump());
    EXPECT_EQ(r["childDirected"], true);
    EXPECT_EQ(r["maxAdContentRating"], "G");
    EXPECT_EQ(r["extras"]["max_ad_content_rating"], "G");
    EXPECT_EQ(r["extras"]["npa"], "1");
  }

  // A second run: the gate answers itself; clicking into its panel fails.
  dir.Write("second.txt", "frames 2\nstate " + dir.Path("second.json") + "\nclick " + std::string(kPanel) + "OK\n");
  run = RunGame({"--script", dir.Path("second.txt")}, dir);
  EXPECT_EQ(run.exitCode, 2) << "the panel is not there";
  const auto second = Json(dir, "second.json");
  EXPECT_EQ(second["AgeData"]["IsActive"], false);
  EXPECT_EQ(second["AgeData"]["Age"], 5);
  EXPECT_EQ(second["AgeData"]["IsUnderage"], true);
}

TEST(AgeGateE2E, AnAdultIsNotUnderage) {
  TempDir dir;
  dir.Write("s.txt", "frames 2\n" + Select("Year", YearIndex(30)) + Select("Month", 1) + Select("Day", 1) +
                         "click " + kPanel + "OK\nframes 2\nstate " + dir.Path("state.json") + "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto state = Json(dir, "state.json");
  EXPECT_EQ(state["AgeData"]["Age"], 30);
  EXPECT_EQ(state["AgeData"]["IsUnderage"], false);
  const auto prefs = Json(dir, "data/prefs.json");
  EXPECT_EQ(prefs["ints"]["Age"], 30);
  EXPECT_EQ(prefs["ints"]["AdConsent"], 1) << "consent by default for an adult";
  const auto& requests = state["ads"]["requests"];
  ASSERT_GE(requests.size(), 2u) << state["ads"].dump();
  for (const auto& r : requests) {
    SCOPED_TRACE(r.dump());
    EXPECT_EQ(r["childDirected"], false);
    EXPECT_EQ(r["extras"]["max_ad_content_rating"], "G");
    EXPECT_FALSE(r["extras"].contains("npa"));
  }
}

TEST(AgeGateE2E, ThirteenFromTheFirstMomentOfTheBirthday) {
  const struct {
    const char* now;
    int day;
    int age;
    bool underage;
  } cases[] = {
      {"2026-06-15 00:00:00", 15, 13, false},
      {"2026-06-15 20:00:00", 16, 12, true},  // the clock runs on during the script
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    TempDir dir;
    // Born in June 2013: the year list starts at 2026.
    dir.Write("s.txt", "frames 2\n" + Select("Year", YearIndex(2026 - 2013)) + Select("Month", 6) +
                           Select("Day", c.day) + "click " + kPanel + "OK\nframes 2\nstate " + dir.Path("s.json") +
                           "\n");
    const GameRun run = RunGame({"--script", dir.Path("s.txt"), "--now", c.now}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = Json(dir, "s.json");
    EXPECT_EQ(state["AgeData"]["Age"], c.age);
    EXPECT_EQ(state["AgeData"]["IsUnderage"], c.underage);
    EXPECT_EQ(Json(dir, "data/prefs.json")["ints"]["AdConsent"], c.underage ? 0 : 1);
  }
}

TEST(AgeGateE2E, AnIncompleteDateStoresNothingAndCancelCountsAsUnderage) {
  TempDir dir;
  // The back key does nothing while the question is on screen.
  dir.Write("s.txt", "frames 2\nback\nframes 2\ninspect Canvas/Background/MenuClose/ExitDialog " +
                         dir.Path("exit.json") + "\n" + Select("Year", YearIndex(20)) + Select("Day", 3) + "click " + kPanel +
                         "OK\nframes 2\nback\nframes 2\ninspect Canvas/Background/MenuClose/ExitDialog " +
                         dir.Path("exit2.json") + "\nscreenshot " + dir.Path("incomplete.png") + "\nstate " +
                         dir.Path("incomplete.json") + "\nquit\n");
  GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "incomplete.json")["AgeData"]["IsActive"], true);
  EXPECT_EQ(Json(dir, "exit.json")["activeSelf"], false) << "back ignored while the gate asks";
  EXPECT_EQ(Json(dir, "exit2.json")["activeSelf"], false) << "and while its message shows";
  EXPECT_TRUE(dir.Exists("incomplete.png"));
  const auto prefs = Json(dir, "data/prefs.json");
  EXPECT_TRUE(prefs.is_discarded() || !prefs["ints"].contains("Age")) << dir.Read("data/prefs.json");

  // A new run asks again, as nothing was stored; this time Cancel.
  dir.Write("c.txt", "frames 2\nclick " + std::string(kPanel) + "Cancel\nframes 2\nstate " + dir.Path("c.json") +
                         "\n");
  run = RunGame({"--script", dir.Path("c.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto cancelled = Json(dir, "c.json");
  EXPECT_EQ(cancelled["AgeData"]["Age"], 0);
  EXPECT_EQ(cancelled["AgeData"]["IsUnderage"], true);
  EXPECT_EQ(Json(dir, "data/prefs.json")["ints"]["Age"], 0);
}

TEST(AgeGateE2E, FromTheLoadingBarToTheMakeupStudioByClicksOnly) {
  TempDir dir;
  // Start and Play are sounding clicks: 6 counted, so Play's transition shows
  // an interstitial and the studio loads once it is closed.
  dir.Write("s.txt", "frames 2\nclick " + std::string(kPanel) + "Cancel\nwait 1\nclick Canvas/LoadingBar/Start\n" +
                         "wait 2.2\nstate " + dir.Path("title.json") + "\nclick Canvas/Play\nwait 2.2\nstate " +
                         dir.Path("ad.json") + "\nclick AdOverlay/Close\nframes 4\nstate " + dir.Path("makeup.json") +
                         "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "title.json")["scene"], "Title");
  const auto ad = Json(dir, "ad.json");
  EXPECT_EQ(ad["scene"], "Title");
  EXPECT_EQ(ad["ads"]["fullScreen"], "interstitial");
  EXPECT_EQ(ad["SoundManager"]["NrClickuri"], 0);
  const auto makeup = Json(dir, "makeup.json");
  EXPECT_EQ(makeup["scene"], "Makeup");
  EXPECT_EQ(makeup["ads"]["fullScreen"], "none");
}

}  // namespace

namespace {

// The year list opens ten years back, and a wheel notch turns a whole page:
// a grown-up born in the 1990s is a few notches away, and every row shown is
// whole, inside the list, below the Year field.
TEST(AgeGateE2E, TheYearListOpensNearThePlayersYearsAndTurnsAPageANotch) {
  TempDir dir;
  dir.Write("s.txt", std::string("frames 2\nclick ") + kPanel + "Year\nframes 2\n" + "inspect AgeGate/Dropdown List " +
                         dir.Path("open.json") + "\nwheel AgeGate/Dropdown List -3\nframes 2\n" +
                         "inspect AgeGate/Dropdown List " + dir.Path("turned.json") + "\ninspect " + kPanel + "Year " +
                         dir.Path("field.json") + "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt"), "--now", "2026-06-15 12:00:00"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto field = Json(dir, "field.json")["screenRect"];
  for (const auto& [file, top] : {std::pair{"open.json", "2016"}, std::pair{"turned.json", "1998"}}) {
    SCOPED_TRACE(file);
    const auto list = Json(dir, file);
    const double y = list["screenRect"][1].get<double>(), h = list["screenRect"][3].get<double>();
    EXPECT_GE(y, field[1].get<double>() + field[3].get<double>() - 0.5) << "below the field";
    std::vector<std::string> shown;
    for (const auto& row : list["children"][0]["children"]) {
      const double ry = row["screenRect"][1].get<double>(), rh = row["screenRect"][3].get<double>();
      if (ry + rh <= y + 0.5 || ry >= y + h - 0.5) continue;  // out of view
      EXPECT_GE(ry, y - 0.5) << "a row cut at the top";
      EXPECT_LE(ry + rh, y + h + 0.5) << "a row cut at the bottom";
      shown.push_back(row["children"][0]["text"].get<std::string>());
    }
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), top);
  }
}

}  // namespace
