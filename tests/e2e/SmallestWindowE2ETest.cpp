// [E2E][Layout] the real game at the smallest window it allows, and at the
// narrowest and flattest shapes it allows: every control of every scene and
// of every panel a player opens lies wholly on the screen and clear of the
// banner's strip.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/ScreenBoxes.h"
#include "support/RunGame.h"

namespace {

// The window's minimum size (WindowPlacement::kMinWidth x kMinHeight); the
// first test proves the binary refuses anything smaller.
constexpr int kMinW = 180;
constexpr int kMinH = 320;

// Every control a player could use: interactable and enabled.
bool Usable(const nlohmann::json& node) {
  return node.contains("control") && node["control"].value("interactable", false) &&
         node["control"].value("enabled", false);
}

nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

TEST(SmallestWindowE2E, NoSmallerSizeIsAccepted) {
  TempDir dir;
  for (const auto& size : {Size(kMinW - 1, kMinH), Size(kMinW, kMinH - 1), std::string("0x0"), std::string("300"),
                           std::string("300x500x2"), std::string("x500"), std::string("300x")}) {
    SCOPED_TRACE(size);
    const GameRun run = RunGame({"--size", size, "--frames", "1"}, dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("bad value for --size"), std::string::npos) << run.output;
  }
  const GameRun ok = RunGame({"--size", Size(kMinW, kMinH), "--frames", "2"}, dir);
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
}

// A place in the game: what the player has open there, and the objects whose
// controls must all show.
struct Stop {
  std::string name;
  std::string way;  // script lines that lead here from the stop before
  std::vector<std::string> inspect;
};

struct Shape {
  int w, h;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << " x " << s.h; }

class SmallWindow : public ::testing::TestWithParam<Shape> {};

TEST_P(SmallWindow, EveryControlOfEverySceneAndPanelIsOnScreenAndClearOfTheBanner) {
  const Shape shape = GetParam();
  TempDir dir;
  const std::string exitDialog = "Canvas/Background/MenuClose/ExitDialog";
  const std::vector<Stop> stops = {
      {"AgeQuestion", "frames 2\n", {"AgeGate"}},
      {"Title",
       "select AgeGate/AgePanel/Panel/Year 30\nselect AgeGate/AgePanel/Panel/Month 1\n"
       "select AgeGate/AgePanel/Panel/Day 1\nclick AgeGate/AgePanel/Panel/OK\nwait 1\n"
       "click Canvas/LoadingBar/Start\nwait 2.5\n",
       {"Canvas"}},
      {"Settings", "click Canvas/BtnSettings\nframes 3\n", {"Canvas/Background/DeTestat/Settings"}},
      {"ExitDialog", "back\nframes 2\nback\nframes 2\n", {exitDialog}},
      {"Makeup", "click " + exitDialog + "/Panel/No\nframes 2\nclick Canvas/Play\nwait 2.5\n", {"Canvas", "PostButtons"}},
      {"Composer", "click PostButtons/Tablet\nframes 2\n", {"Tableta"}},
      {"PostView", "click Tableta/Controls/Post\nwait 1\n", {"Tableta"}},
      {"DressupFuste", "click Tableta/Close\nframes 2\nclick Canvas/Nav/ToFuste\nwait 2.5\n", {"Canvas", "PostButtons"}},
      {"DressupRochie", "click Canvas/Nav/ToRochie\nwait 2.5\n", {"Canvas", "PostButtons"}},
      {"Album", "click PostButtons/Album\nwait 2.5\n", {"Canvas"}},
      {"AlbumPost", "click Canvas/MyPosts/Open\nframes 2\n", {"Tableta"}},
  };
  std::string script;
  for (const Stop& s : stops) {
    script += s.way + "state " + dir.Path(s.name + ".json") + "\n";
    for (std::size_t i = 0; i < s.inspect.size(); ++i)
      script += "inspect " + s.inspect[i] + " " + dir.Path(s.name + "-" + std::to_string(i) + ".json") + "\n";
  }
  dir.Write("s.txt", script);
  const GameRun run = RunGame({"--size", Size(shape.w, shape.h), "--script", dir.Path("s.txt"), "--ads",
                               "fill=1,latency=0.3,showfail=1", "--now", "2026-06-15 12:00:00"},
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  int withBanner = 0;
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.name);
    const auto state = Json(dir, s.name + ".json");
    ASSERT_TRUE(state.is_object());
    const bool banner = state["ads"]["bannerRect"].is_array();
    Box strip;
    if (banner) {
      strip = BoxOf(state["ads"]["bannerRect"]);
      ++withBanner;
    }
    std::vector<std::pair<std::string, Box>> controls;
    for (std::size_t i = 0; i < s.inspect.size(); ++i) {
      const auto tree = Json(dir, s.name + "-" + std::to_string(i) + ".json");
      ASSERT_TRUE(tree.is_object()) << s.inspect[i];
      Controls(tree, "", controls, Usable);
    }
    EXPECT_GE(controls.size(), 2u) << "the place has controls to check";
    for (const auto& [path, b] : controls) {
      EXPECT_GT(b.w, 8.0) << path << " is too small to tap";
      EXPECT_GT(b.h, 8.0) << path << " is too small to tap";
      EXPECT_TRUE(b.x >= -0.5 && b.y >= -0.5 && b.x + b.w <= shape.w + 0.5 && b.y + b.h <= shape.h + 0.5)
          << path << " at [" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "] leaves the screen";
      if (banner) {
        EXPECT_FALSE(Overlap(b, strip)) << path << " lies under the banner from y " << strip.y;
      }
    }
  }
  // The banner was really up in the studios, or the strip was never checked.
  EXPECT_GE(withBanner, 5);
}

// The minimum; the size a player found the album button cut off at; the
// minimum height at a wide window; the minimum width in a tall one.
INSTANTIATE_TEST_SUITE_P(Shapes, SmallWindow,
                         ::testing::Values(Shape{kMinW, kMinH}, Shape{300, 500}, Shape{1280, kMinH},
                                           Shape{kMinW, 900}));

}  // namespace
