// [E2E][Makeup] the real game: lipstick tab, fifth lipstick, state and screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

// Plays the makeup scene through a script and checks what the run leaves behind: the log, the
// state dump and the screenshot. The log is split into lines here so that whole lines can be
// compared in order. One test puts on a lipstick and follows it through all three outputs; the
// other clicks nothing and checks the starting values in the state.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(MakeupE2E, LipstickFivePutOnThroughTheRealGame) {
  TempDir dir;
  dir.Write("s.txt", "click Canvas/Tabs/Ruj\nclick Canvas/Items/Item5\nstate " + dir.Path("state.json") +
                         "\nscreenshot " + dir.Path("shot.png") + "\n");
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt"), "--log", dir.Path("log.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The tab's two lines, then the item's, in that order.
  const auto lines = LinesOf(dir.Read("log.txt"));
  // The search resumes just past the previous match, so the three lines must appear in this order,
  // though others may stand between them. Lines are compared whole: "2" does not match "2 5".
  auto at = lines.begin();
  for (const char* expected : {"2", "Sprites/btn-elemente-makeup/B-L1-ruj1", "2 5"}) {
    at = std::find(at, lines.end(), expected);
    ASSERT_NE(at, lines.end()) << "no line '" << expected << "' in order in:\n" << dir.Read("log.txt");
    ++at;
  }

  const auto state = nlohmann::json::parse(dir.Read("state.json"), nullptr, false);
  // Must come before the lookups: on a const json, operator[] with an absent key is undefined, and
  // unparsable text is not an object at all.
  ASSERT_TRUE(state.is_object()) << dir.Read("state.json");
  EXPECT_EQ(state["scene"], "Makeup");
  EXPECT_EQ(state["PersonajInit"]["MainCharacter"]["IDMRuj"], 5);
  EXPECT_EQ(state["SelectItemMenu"]["SelectedItem"], 2);

  const std::string png = dir.Read("shot.png");
  ASSERT_GT(png.size(), 8u);
  // The length is given because these are raw bytes: the eight of the PNG signature, line-ending
  // characters included.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(MakeupE2E, AFreshRunStartsFromTheInitialGameWideValues) {
  TempDir dir;
  dir.Write("s.txt", "state " + dir.Path("state.json") + "\n");
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto state = nlohmann::json::parse(dir.Read("state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object()) << dir.Read("state.json");

  const nlohmann::json& sound = state["SoundManager"];
  EXPECT_EQ(sound["MusicVolume"], 1.0);
  EXPECT_EQ(sound["SoundVolume"], 1.0);
  EXPECT_EQ(sound["NrClickuri"], 4);
  EXPECT_EQ(sound["ActiveAds"], false);
  EXPECT_EQ(sound["CoafuraMakeup"], 0);
  // The studio's own sound manager filled in the links before its first frame.
  EXPECT_EQ(sound["LinkRate"], "https://play.google.com/store/apps/details?id=com.glamstudio.makeup");
  EXPECT_EQ(sound["LinkMore"], "https://play.google.com/store/apps/developer?id=Glam+Studio");
  EXPECT_EQ(sound["LinkPolicy"], "https://glamstudio.example/privacy");
  const nlohmann::json& age = state["AgeData"];
  EXPECT_EQ(age["IsActive"], false);
  EXPECT_EQ(age["Age"], 0);
  EXPECT_EQ(age["IsUnderage"], false);
  // Walks whatever fields the character has, so a new one is checked too and must also start at 0.
  for (const auto& [field, value] : state["PersonajInit"]["MainCharacter"].items()) EXPECT_EQ(value, 0) << field;
}

}  // namespace
