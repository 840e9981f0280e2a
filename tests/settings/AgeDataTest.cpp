// [Settings][AgeGate] the age question of the first run, played through the
// real "Loading" scene: the lists, the age computation, the incomplete-date
// message, cancel, and the later runs that do not ask.
#include <gtest/gtest.h>

#include "ads/AdMob.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/DateTime.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "settings/AgeData.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

// Puts the gate's game-wide values back to their start-of-run values.
class AgeDataReset : public AgeData {
 public:
  static void Reset() {
    isActive_ = false;
    age_ = 0;
    isUnderage_ = false;
  }
};

constexpr const char* kPanel = "AgeGate/AgePanel/Panel/";

// A fresh simulated ad network on game time, and every value the first scene
// sets (age, advertising, sound manager) back to its start-of-run value after.
class AgeGate : public ::testing::Test {
 protected:
  AgeGate() : ads_(GameClockAds()) { ResetAll(); }
  ~AgeGate() override { ResetAll(); }

  static eng::ads::AdsConfig GameClockAds() {
    eng::ads::AdsConfig c;
    c.clock = eng::ads::AdsClock::Game;
    return c;
  }
  static void ResetAll() {
    AgeDataReset::Reset();
    AdMob::ResetStatics();
    SoundManager::ActiveAds = false;
    SoundManager::NrClickuri = 4;
  }
  eng::ads::ScopedAdsSimulation ads_;

  void Open() {
    game.Open("Loading");
    gate = FindGate();
  }
  AgeData* FindGate() {
    eng::GameObject* o = game.Find("AgeGate");
    return o ? o->GetComponent<AgeData>() : nullptr;
  }
  eng::Dropdown* List(const std::string& name) { return game.Get<eng::Dropdown>(std::string(kPanel) + name); }
  // Chooses the option the way a player does: open the list, tap its row.
  void Choose(const std::string& list, int index) {
    ASSERT_TRUE(game.Click(std::string(kPanel) + list));
    eng::GameObject* row = game.Find("AgeGate/Dropdown List/Content/Item " + std::to_string(index));
    eng::GameObject* open = List(list)->list();
    const bool inView = row && open && open->WorldRect().Contains(row->WorldRect().Center());
    if (!inView) {
      // Rows far down the list are out of view; the runner's select scrolls, here we jump.
      List(list)->Hide();
      List(list)->SetValue(index);
      return;
    }
    ASSERT_TRUE(game.Click("AgeGate/Dropdown List/Content/Item " + std::to_string(index)));
    ASSERT_EQ(List(list)->value(), index);
  }
  // Picks a whole date by value (the year list counts down from this year).
  void Pick(int year, int month, int day) {
    const int now = eng::DateTime::Now().year;
    if (year) List("Year")->SetValue(now - year + 1);
    if (month) List("Month")->SetValue(month);
    if (day) List("Day")->SetValue(day);
  }

  GameHarness game;
  AgeData* gate = nullptr;
};

TEST_F(AgeGate, FirstRunAsksWithAHundredYearsTwelveMonthsAndTheDaysOfThisMonth) {
  eng::ScopedNow now(eng::DateTime{2026, 2, 10, 9, 0, 0, 0});
  Open();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(AgeData::IsActive());
  ASSERT_NE(game.Find("AgeGate/AgePanel"), nullptr);
  const auto& years = List("Year")->options();
  ASSERT_EQ(years.size(), 101u);
  EXPECT_EQ(years[0], "Year");
  EXPECT_EQ(years[1], "2026");
  EXPECT_EQ(years[100], "1927");
  const auto& months = List("Month")->options();
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[1], "January");
  EXPECT_EQ(months[12], "December");
  // No month chosen yet: the current one (February 2026) stands in.
  EXPECT_EQ(List("Day")->options().size(), 29u);
  EXPECT_EQ(List("Day")->options()[0], "Day");
}

TEST_F(AgeGate, TheDayListFollowsTheYearAndMonthAndForgetsTheDay) {
  eng::ScopedNow now(eng::DateTime{2026, 5, 10, 9, 0, 0, 0});
  Open();
  Choose("Month", 2);  // February before any year: the current year's
  EXPECT_EQ(List("Day")->options().size(), 29u);
  Choose("Day", 3);
  EXPECT_EQ(List("Day")->value(), 3);
  Pick(2024, 0, 0);  // a leap year
  EXPECT_EQ(List("Day")->options().size(), 30u);
  EXPECT_EQ(List("Day")->value(), 0) << "choosing a year clears the day";
  Choose("Day", 29);
  Choose("Month", 4);
  EXPECT_EQ(List("Day")->options().size(), 31u);
  EXPECT_EQ(List("Day")->value(), 0);
  // Now OK says which part is missing.
  ASSERT_TRUE(game.Click(std::string(kPanel) + "OK"));
  EXPECT_EQ(game.Get<eng::Text>("AgeGate/IncorrectPanel/Panel/Message")->text, "Select a day");
}

TEST_F(AgeGate, TheAgeCountsTheBirthdayAsReachedFromItsFirstMoment) {
  const struct {
    const char* name;
    eng::DateTime now;
    int year, month, day;
    int age;
    bool underage;
  } cases[] = {
      {"birthday today", {2026, 6, 15, 0, 0, 0, 0}, 2013, 6, 15, 13, false},
      {"birthday tomorrow", {2026, 6, 15, 23, 59, 59, 0}, 2013, 6, 16, 12, true},
      {"one less than the cutoff", {2026, 6, 15, 12, 0, 0, 0}, 2014, 1, 1, 12, true},
      {"an adult", {2026, 6, 15, 12, 0, 0, 0}, 1990, 3, 4, 36, false},
      {"later this year", {2026, 6, 15, 12, 0, 0, 0}, 2026, 8, 1, -1, true},
      {"29 February, in a year without it", {2025, 2, 28, 8, 0, 0, 0}, 2012, 2, 29, 13, false},
      {"29 February, the day before", {2025, 2, 27, 8, 0, 0, 0}, 2012, 2, 29, 12, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    eng::ScopedPrefs prefs;
    // The opposite of what a new answer derives, to see it derived afresh.
    eng::Prefs::SetInt("AdConsent", c.underage ? 1 : 0);
    eng::ScopedNow now(c.now);
    GameHarness local;
    local.Open("Loading");
    auto* g = local.Find("AgeGate")->GetComponent<AgeData>();
    ASSERT_NE(g, nullptr);
    g->yearDropdown->SetValue(c.now.year - c.year + 1);
    g->monthDropdown->SetValue(c.month);
    g->dayDropdown->SetValue(c.day);
    EXPECT_EQ(g->Year(), c.year);
    EXPECT_EQ(g->Month(), c.month);
    EXPECT_EQ(g->Day(), c.day);
    ASSERT_TRUE(local.Click(std::string(kPanel) + "OK"));
    EXPECT_EQ(AgeData::Age(), c.age);
    EXPECT_EQ(AgeData::IsUnderage(), c.underage);
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_EQ(eng::Prefs::GetInt("Age", 999), c.age);
    EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), c.underage ? 0 : 1) << "consent derived afresh for the new age";
    EXPECT_TRUE(AdMob::IsInitialized()) << "removing the gate starts the advertising";
    ASSERT_EQ(local.prefsStore->Saved().ints.count("Age"), 1u) << "the answer is on disk before the gate goes";
    EXPECT_EQ(local.prefsStore->Saved().ints.at("Age"), c.age);
    local.Frames(1);
    EXPECT_EQ(local.Find("AgeGate"), nullptr) << "the gate removes itself";
  }
}

TEST_F(AgeGate, AnIncompleteDateSaysWhatIsMissingAndStoresNothing) {
  const struct {
    bool year, month, day;
    const char* message;
  } cases[] = {
      {false, false, false, "Select a year, month and day"},
      {false, false, true, "Select a year and month"},
      {false, true, false, "Select a year and day"},
      {false, true, true, "Select a year"},
      {true, false, false, "Select a month and day"},
      {true, false, true, "Select a month"},
      {true, true, false, "Select a day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(AgeData::IncompleteDateMessage(c.year, c.month, c.day), c.message);
  }
  // And once through the scene, with the way back to the lists.
  eng::ScopedNow now(eng::DateTime{2026, 6, 15, 12, 0, 0, 0});
  Open();
  Choose("Month", 3);
  Choose("Day", 5);
  ASSERT_TRUE(game.Click(std::string(kPanel) + "OK"));
  EXPECT_EQ(game.Find("AgeGate/AgePanel"), nullptr);
  ASSERT_NE(game.Find("AgeGate/IncorrectPanel"), nullptr);
  EXPECT_EQ(game.Get<eng::Text>("AgeGate/IncorrectPanel/Panel/Message")->text, "Select a year");
  EXPECT_FALSE(eng::Prefs::HasKey("Age"));
  EXPECT_TRUE(AgeData::IsActive());
  ASSERT_TRUE(game.Click("AgeGate/IncorrectPanel/Panel/Back"));
  EXPECT_NE(game.Find("AgeGate/AgePanel"), nullptr);
  EXPECT_EQ(game.Find("AgeGate/IncorrectPanel"), nullptr);
  EXPECT_EQ(List("Month")->value(), 3) << "the choices so far stay";
}

TEST_F(AgeGate, CancelCountsAsUnderageAndIsNotAskedAgain) {
  eng::Prefs::SetInt("AdConsent", 1);
  Open();
  ASSERT_TRUE(game.Click(std::string(kPanel) + "Cancel"));
  EXPECT_EQ(AgeData::Age(), 0);
  EXPECT_TRUE(AgeData::IsUnderage());
  EXPECT_FALSE(AgeData::IsActive());
  EXPECT_EQ(eng::Prefs::GetInt("Age", -5), 0);
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 0);
  game.Frames(1);
  EXPECT_EQ(game.Find("AgeGate"), nullptr);

  ResetAll();
  GameHarness second;  // a later run, with the same stored values
  eng::Prefs::SetInt("Age", 0);
  second.Open("Loading");
  EXPECT_TRUE(AgeData::IsUnderage());
  EXPECT_FALSE(AgeData::IsActive());
}

TEST_F(AgeGate, ALaterRunTakesTheStoredAgeAndNeverShowsThePanel) {
  const struct {
    int stored;
    bool underage;
  } cases[] = {{13, false}, {12, true}, {-1, true}, {40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ResetAll();
    GameHarness run;
    eng::Prefs::SetInt("Age", c.stored);
    eng::Prefs::SetInt("AdConsent", 0);
    run.Open("Loading");
    EXPECT_EQ(AgeData::Age(), c.stored);
    EXPECT_EQ(AgeData::IsUnderage(), c.underage);
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_EQ(run.Find("AgeGate/AgePanel"), nullptr);
    EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 0) << "the stored refusal stays when nothing was asked";
    EXPECT_TRUE(AdMob::IsInitialized());
    run.Frames(1);
    EXPECT_EQ(run.Find("AgeGate"), nullptr);
  }
}

TEST_F(AgeGate, ButtonSoundPlaysOnAChildThatGoesWhenTheClipEnds) {
  Open();
  gate->PlayButtonSFX();
  eng::GameObject* sfx = nullptr;
  for (int i = 0; i < game.Find("AgeGate")->childCount(); ++i)
    if (game.Find("AgeGate")->GetChild(i)->name() == "SFX") sfx = game.Find("AgeGate")->GetChild(i);
  ASSERT_NE(sfx, nullptr);
  ASSERT_NE(gate->buttonSFX, nullptr);
  game.Wait(gate->buttonSFX->length + 0.2);
  EXPECT_EQ(game.Find("AgeGate/SFX"), nullptr);
}

}  // namespace

namespace {

// The dialog panel picture's dashed inner frame, in its own 900 x 760 pixels
// (tools/artgen/ui.cpp, DialogPanel): the edge the panel's content keeps inside.
constexpr eng::Rect kDashedFrame{50, 222, 800, 484};
// Room kept between a button's picture, its glow included, and that frame:
// 12 px in a 405 x 720 window.
constexpr float kRoom = 32.f;

// The part of the rectangle a sprite's stored pixels cover (its visible box).
eng::Rect Covered(const eng::Rect& r, const eng::Sprite& s) {
  const float sx = r.w / static_cast<float>(s.width), sy = r.h / static_cast<float>(s.height);
  return {r.x + static_cast<float>(s.trimX) * sx, r.y + static_cast<float>(s.trimY) * sy,
          static_cast<float>(s.trimW) * sx, static_cast<float>(s.trimH) * sy};
}

TEST_F(AgeGate, OkAndCancelKeepRoomInsideThePanelsFrame) {
  Open();
  eng::GameObject* panel = game.Find("AgeGate/AgePanel/Panel");
  ASSERT_NE(panel, nullptr);
  const eng::Sprite* picture = panel->GetComponent<eng::Image>()->sprite;
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->path, "Sprites/ui/panel-dialog");
  const eng::Rect p = panel->WorldRect();
  const float sx = p.w / static_cast<float>(picture->width), sy = p.h / static_cast<float>(picture->height);
  const eng::Rect frame{p.x + kDashedFrame.x * sx, p.y + kDashedFrame.y * sy, kDashedFrame.w * sx, kDashedFrame.h * sy};
  const eng::Rect day = game.Find(std::string(kPanel) + "Day")->WorldRect();
  eng::Rect shown[2];
  int i = 0;
  for (const char* name : {"OK", "Cancel"}) {
    SCOPED_TRACE(name);
    eng::GameObject* b = game.Find(std::string(kPanel) + name);
    ASSERT_NE(b, nullptr);
    const eng::Sprite* pill = b->GetComponent<eng::Image>()->sprite;
    ASSERT_NE(pill, nullptr);
    const eng::Rect r = Covered(b->WorldRect(), *pill);
    EXPECT_GE(r.x - frame.x, kRoom) << "left";
    EXPECT_GE(frame.x + frame.w - (r.x + r.w), kRoom) << "right";
    EXPECT_GE(frame.y + frame.h - (r.y + r.h), kRoom) << "bottom";
    EXPECT_GE(r.y - (day.y + day.h), 16.f) << "below the day list";
    shown[i++] = r;
  }
  // Side by side, apart, the pair centred on the panel.
  EXPECT_GE(shown[1].x - (shown[0].x + shown[0].w), 0.f);
  EXPECT_FLOAT_EQ(shown[0].y, shown[1].y);
  EXPECT_NEAR((shown[0].x + shown[1].x + shown[1].w) / 2.f, p.x + p.w / 2.f, 1.f);
}

}  // namespace
