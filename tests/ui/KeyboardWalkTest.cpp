// [UI][Keyboard] keyboard play over every real scene: from the screen's start,
// Tab reaches every control a tap could reach, and Return on a control does
// what a tap on it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "character/PersonajInit.h"
#include "platform/ServicesTestSupport.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/headless/GameState.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "posts/SerilizeElements.h"
#include "support/GameHarness.h"

namespace {

// These tests play the real game through a harness and hold the keyboard to what a tap can do. For
// each entry in kScreens, one test walks the Tab ring and compares it with the controls found by
// hit testing; another opens the screen twice per control, taps in one game, presses Return in the
// other, and compares logs, active objects and game state. Controls are compared by path, because
// pointers from one game mean nothing in the next. A second fixture checks arrow keys on the item
// grid and on a slider.
std::string PathOf(const eng::Selectable* s) { return s ? s->gameObject()->Path() : "(none)"; }

// Every control a tap at its centre would reach now, found without the focus code.
std::set<std::string> TappableControls(const eng::World& world) {
  std::set<std::string> out;
  world.VisitActive([&](eng::GameObject& o) {
    for (const auto& c : o.components()) {
      auto* s = dynamic_cast<eng::Selectable*>(c.get());
      // A control counts if the hit test at its centre returns that very control, so one covered
      // by a dialog is left out.
      if (s && s->isActiveAndEnabled() && s->interactable &&
          eng::EventSystem::HandlerAt(world, o.WorldRect().Center()) == s)
        out.insert(o.Path());
    }
    return true;
  });
  return out;
}

// One test case. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the same scene may appear again with a different open control.
struct Screen {
  const char* name;
  const char* scene;
  const char* start;  // the screen's main control, where the focus starts
  const char* open = nullptr;  // tapped first: a dialog or the tablet over the scene
};

const Screen kScreens[] = {
    {"Loading", "Loading", "Canvas/LoadingBar/Start"},
    {"Title", "Title", "Canvas/Play"},
    {"Makeup", "Makeup", "Canvas/Items/Item1"},
    {"DressupFuste", "DressupFuste", "Canvas/Items/Item1"},
    {"DressupRochie", "DressupRochie", "Canvas/Items/Item1"},
    {"Album", "Album", "Canvas/MyPosts/Open"},
    {"MakeupTablet", "Makeup", "Tableta/Controls/Post", "PostButtons/Tablet"},
    {"DressupTablet", "DressupFuste", "Tableta/Controls/Post", "PostButtons/Tablet"},
    {"AlbumPostView", "Album", "Tableta/Next", "Canvas/MyPosts/Open"},
    {"TitleSettings", "Title", "Canvas/Background/DeTestat/Settings/Main/Close", "Canvas/BtnSettings"},
};

class KeyboardWalk : public ::testing::TestWithParam<Screen> {
 protected:
  // The screen as a player finds it from a fresh start: the age asked already,
  // the first scene's loading bar run.
  void OpenScreen(GameHarness& game) {
    // Two posts, so the album has rows and a post view; written afresh for
    // each run, since a run may delete one.
    Serilizer album;
    for (int n = 0; n < 2; ++n) {
      FinalObject post;
      // The first post is a makeup one and the second is not, and their other fields differ too,
      // so the two can be told apart.
      post.Makeup = n == 0;
      post.Character.IDMRuj = 3 + n;
      post.NrLikeuri = 60 + n;
      post.IDBackground = 1 + n;
      album.Poze.push_back(post);
    }
    // Has to be on disk before the scene opens; the folder member has already made dir the data
    // folder.
    svc_test::WriteFile(dir / SerilizeElements::kFileName, SerilizeElements::ToText(album));
    // Static state outlives a harness, and one test opens many of them, so it is put back before
    // each run.
    eng::Statics::Restore();
    eng::Prefs::SetInt("Age", 30);
    game.Open(GetParam().scene);
    // Compared as a std::string, since == on two char pointers would compare addresses.
    game.Wait(std::string(GetParam().scene) == "Loading" ? 4.0 : 0.2);
    if (GetParam().open) {
      ASSERT_TRUE(game.Click(GetParam().open));
      game.Wait(0.5);
    }
  }

  svc_test::TempDir dir;
  // Declared after dir because it uses its path; destruction runs in reverse, so the override ends
  // before the directory goes.
  eng::ScopedDataFolder folder{dir.path()};
};

// Ads timed by the game's clock rather than real time, so that the tapped run and the pressed run
// can match.
eng::ads::AdsConfig GameClockAds() {
  eng::ads::AdsConfig c;
  c.clock = eng::ads::AdsClock::Game;
  return c;
}

// The first line where two texts differ, with its neighbours.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Equal only if both texts end together; when one is the start of the other, the difference is
  // where the shorter ends.
  if (i == a.size() && i == b.size()) return "";
  // Steps back up to 80 characters without letting the unsigned index wrap: a difference at 200
  // prints from 120, one at 30 prints from 0.
  const std::size_t from = i < 80 ? 0 : i - 80;
  return "...\n" + a.substr(from, 160) + "\n--- versus ---\n" + b.substr(from, 160);
}

TEST_P(KeyboardWalk, TabReachesEveryTappableControlFromTheMainOne) {
  GameHarness game;
  OpenScreen(game);
  const std::set<std::string> tappable = TappableControls(game.engine.world());
  ASSERT_FALSE(tappable.empty());

  // The first Tab shows the ring on the start control without moving on.
  game.Key("Tab");
  const eng::World& world = game.engine.world();
  ASSERT_TRUE(eng::KeyboardFocus::ringShown());
  EXPECT_EQ(PathOf(eng::KeyboardFocus::Focused(world)), GetParam().start);
  std::set<std::string> visited{PathOf(eng::KeyboardFocus::Focused(world))};
  std::vector<std::string> walk{*visited.begin()};
  // Two steps more than there are tappable controls, so the walk gets round the ring and past its
  // start.
  for (std::size_t i = 0; i < tappable.size() + 2; ++i) {
    game.Key("Tab");
    walk.push_back(PathOf(eng::KeyboardFocus::Focused(world)));
    visited.insert(walk.back());
  }
  for (const std::string& path : tappable) EXPECT_TRUE(visited.count(path)) << path << " is never focused";
  // With N controls visited, entry N is the first repeat: a walk A B C A B C has visited 3, and
  // walk[3] is A again.
  EXPECT_EQ(walk.front(), walk[visited.size()]) << "Tab goes round and comes back to the start";

  // Shift+Tab walks the same ring backwards.
  game.Key("shift+Tab");
  // The focus is on the last entry of the walk, so one step back is the entry before it.
  EXPECT_EQ(PathOf(eng::KeyboardFocus::Focused(world)), walk[walk.size() - 2]);
}

// The outcome of one press, as far as the player could tell it apart.
struct Outcome {
  std::string state;
  std::vector<std::string> logs;
  std::set<std::string> active;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Observe(GameHarness& game, std::size_t logsBefore) {
  // Gives the press time to take effect; both runs wait equally long.
  game.Frames(3);
  Outcome o;
  o.state = eng::GameState::ToJson();
  const auto& lines = game.logs.Lines();
  // Keeps the lines logged since the press: with 10 before and 14 now, the last 4. If the log has
  // become shorter than before, min makes the range empty instead of running past the end.
  o.logs.assign(lines.begin() + static_cast<std::ptrdiff_t>(std::min(logsBefore, lines.size())), lines.end());
  game.engine.world().VisitActive([&](eng::GameObject& g) {
    o.active.insert(g.Path());
    return true;
  });
  return o;
}

TEST_P(KeyboardWalk, ReturnOnAControlDoesWhatATapDoes) {
  // Paths, not pointers, because the game that supplies them ends with the block below.
  std::vector<std::string> order;
  {
    GameHarness game;
    OpenScreen(game);
    for (const eng::Selectable* s : eng::KeyboardFocus::Order(game.engine.world())) order.push_back(PathOf(s));
  }
  ASSERT_FALSE(order.empty());
  for (std::size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(order[k]);
    Outcome tapped, pressed;
    {
      // The same seed in both runs, set before the game exists, so that random choices cannot make
      // the outcomes differ.
      eng::ScopedRandomSeed seed(77);
      eng::ads::ScopedAdsSimulation ads(GameClockAds());
      GameHarness game;
      OpenScreen(game);
      const std::size_t before = game.logs.Lines().size();
      ASSERT_TRUE(game.Click(order[k]));
      tapped = Observe(game, before);
    }
    {
      eng::ScopedRandomSeed seed(77);
      eng::ads::ScopedAdsSimulation ads(GameClockAds());
      GameHarness game;
      OpenScreen(game);
      // Walk there: the first Tab shows the start, the next ones move on from it.
      game.Key("Tab");
      const auto now = eng::KeyboardFocus::Order(game.engine.world());
      const auto start = std::find(now.begin(), now.end(), eng::KeyboardFocus::Focused(game.engine.world()));
      const auto target = std::find_if(now.begin(), now.end(), [&](const eng::Selectable* s) { return PathOf(s) == order[k]; });
      ASSERT_NE(start, now.end());
      ASSERT_NE(target, now.end());
      // Tabs needed to go forward round the ring. With 5 controls, start at 3 and target at 1, (1
      // - 3 + 5) % 5 = 3; without the added size the remainder would be negative.
      const std::size_t steps = static_cast<std::size_t>((target - start + static_cast<std::ptrdiff_t>(now.size())) %
                                                         static_cast<std::ptrdiff_t>(now.size()));
      for (std::size_t i = 0; i < steps; ++i) game.Key("Tab");
      // Makes sure that Return goes to the intended control before the outcomes are compared.
      ASSERT_EQ(PathOf(eng::KeyboardFocus::Focused(game.engine.world())), order[k]);
      // The tap's frame and the press's frame line up: one frame each.
      const std::size_t before = game.logs.Lines().size();
      game.Key("Return");
      pressed = Observe(game, before);
    }
    EXPECT_EQ(pressed.logs, tapped.logs);
    EXPECT_EQ(pressed.active, tapped.active);
    // Prints a short excerpt around the first mismatch instead of two whole state dumps.
    EXPECT_EQ(FirstDifference(pressed.state, tapped.state), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeyboardWalk, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

class KeyboardArrows : public ::testing::Test {
 protected:
  std::string FocusedPath() { return PathOf(eng::KeyboardFocus::Focused(game.engine.world())); }
  GameHarness game;
};

TEST_F(KeyboardArrows, ArrowsWalkTheItemGridByRowAndColumn) {
  game.Open("Makeup");
  game.Key("Down");  // the first key shows the start and does nothing else
  EXPECT_EQ(FocusedPath(), "Canvas/Items/Item1");
  game.Key("Down");
  // One row down from Item1 is Item7, so the grid has six columns.
  EXPECT_EQ(FocusedPath(), "Canvas/Items/Item7");
  game.Key("Right");
  EXPECT_EQ(FocusedPath(), "Canvas/Items/Item8");
  game.Key("Up");
  EXPECT_EQ(FocusedPath(), "Canvas/Items/Item2");
  game.Key("Left");
  EXPECT_EQ(FocusedPath(), "Canvas/Items/Item1");
  game.Key("Up");
  // rfind with position 0 is a prefix test: any tab will do, since which one lies above Item1 is
  // not fixed here.
  EXPECT_EQ(FocusedPath().rfind("Canvas/Tabs/", 0), 0u) << "above the grid are the tabs: " << FocusedPath();
  game.Key("space");
  game.Key("Down");
  game.Key("Return");
  // A character that differs from a default one shows that both presses took effect, not just that
  // the focus moved.
  EXPECT_NE(PersonajInit::MainCharacter, PersonajInit::Car{}) << "space chose a tab, return an item of it";
}

TEST_F(KeyboardArrows, ASliderTakesLeftAndRightAndAPointerHidesTheRing) {
  game.Open("Makeup");
  ASSERT_TRUE(game.Click("Canvas/BtnSettings"));
  game.Frames(2);
  game.Key("Tab");
  const std::string start = FocusedPath();
  auto* music = game.Get<eng::Slider>("Canvas/Background/DeTestat/Settings/Main/Music");
  ASSERT_NE(music, nullptr);
  // Bounded at 12 steps, so a slider that Tab cannot reach fails the check below instead of
  // looping forever.
  for (int i = 0; i < 12 && FocusedPath() != "Canvas/Background/DeTestat/Settings/Main/Music"; ++i) game.Key("Tab");
  ASSERT_EQ(FocusedPath(), "Canvas/Background/DeTestat/Settings/Main/Music") << "from " << start;
  const float before = music->value();
  // Left lowers the value instead of moving the focus, and Right takes back the same step. The
  // slider must start above its minimum for this to show.
  game.Key("Left");
  EXPECT_LT(music->value(), before);
  EXPECT_EQ(FocusedPath(), "Canvas/Background/DeTestat/Settings/Main/Music") << "the slider kept the focus";
  game.Key("Right");
  EXPECT_FLOAT_EQ(music->value(), before);
  // The ring has to be visible here, or its absence after the click would say nothing about the
  // pointer.
  ASSERT_TRUE(eng::KeyboardFocus::ringShown());
  ASSERT_TRUE(game.Click("Canvas/Background/DeTestat/Settings/Main/Close"));
  EXPECT_FALSE(eng::KeyboardFocus::ringShown());
}

}  // namespace
