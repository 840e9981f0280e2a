// [E2E][Dressup] the real game, headless: a look started in the makeup studio
// goes on into the skirt scene, where the garment rules hold, and back out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

nlohmann::json ReadState(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// Makeup studio: lipstick 5 and hairstyle 4, then into the skirt scene (its
// transition covers the screen for 2 s).
const char* kIntoSkirtScene =
    "frames 2\n"
    "click Canvas/Tabs/Ruj\n"
    "click Canvas/Items/Item5\n"
    "click Canvas/Tabs/Coafura\n"
    "click Canvas/Items/Item4\n"
    "click Canvas/Nav/ToFuste\n"
    "wait 2.5\n";

TEST(DressupE2E, MakeupLookCarriesOverAndGarmentsExcludeEachOther) {
  TempDir dir;
  dir.Write("s.txt", std::string(kIntoSkirtScene) +
                         "state " + dir.Path("entered.json") + "\n"
                         "click Canvas/Tabs/Fuste\n"
                         "click Canvas/Items/Item3\n"
                         "click Canvas/Tabs/Pantaloni\n"
                         "click Canvas/Items/Item2\n"
                         "state " + dir.Path("trousers.json") + "\n"
                         "click Canvas/Character/Pantaloni\n"  // fails unless the trousers are shown
                         "click Canvas/Items/Item2\n"
                         "state " + dir.Path("off.json") + "\n"
                         "click Canvas/Nav/ToRochie\n"
                         "wait 2.5\n"
                         "state " + dir.Path("dress.json") + "\n"
                         "click Canvas/Nav/ToMakeup\n"
                         "wait 2.5\n"
                         "state " + dir.Path("home.json") + "\n");
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto entered = ReadState(dir, "entered.json");
  ASSERT_TRUE(entered.is_object()) << dir.Read("entered.json");
  EXPECT_EQ(entered["scene"], "DressupFuste");
  const nlohmann::json& car0 = entered["PersonajInit"]["MainCharacter"];
  EXPECT_EQ(car0["IDCoafura"], 4);
  EXPECT_EQ(car0["IDMRuj"], 5);
  EXPECT_EQ(entered["SelectItemMenuDressup"]["SelectedItem"], 0);
  EXPECT_EQ(entered["ControlMenu"]["SelectedMenu"], 0);

  const nlohmann::json car1 = ReadState(dir, "trousers.json")["PersonajInit"]["MainCharacter"];
  EXPECT_EQ(car1["IDPantaloni"], 2);
  EXPECT_EQ(car1["IDFusta"], 0);
  EXPECT_EQ(car1["IDRochie"], 0);
  EXPECT_EQ(car1["IDColanti"], 0);
  EXPECT_EQ(car1["IDMRuj"], 5);

  // Trousers 2 again: off, and the skirt does not come back.
  const nlohmann::json car2 = ReadState(dir, "off.json")["PersonajInit"]["MainCharacter"];
  EXPECT_EQ(car2["IDPantaloni"], 0);
  EXPECT_EQ(car2["IDFusta"], 0);

  const auto dress = ReadState(dir, "dress.json");
  EXPECT_EQ(dress["scene"], "DressupRochie");
  EXPECT_EQ(dress["PersonajInit"]["MainCharacter"]["IDCoafura"], 4);
  // Back in the makeup studio the view starts from the default hairstyle, but
  // the one chosen here is still kept for the next dress-up visit.
  const auto home = ReadState(dir, "home.json");
  EXPECT_EQ(home["scene"], "Makeup");
  EXPECT_EQ(home["PersonajInit"]["MainCharacter"]["IDCoafura"], 0);
  EXPECT_EQ(home["SoundManager"]["CoafuraMakeup"], 4);
}

// The layers that trousers take off are inactive in the running game: a click
// on one stops the script with its path.
TEST(DressupE2E, LayersTheTrousersExcludeAreHidden) {
  for (const char* layer : {"Fusta", "Rochie", "Colanti"}) {
    SCOPED_TRACE(layer);
    TempDir dir;
    dir.Write("s.txt", std::string(kIntoSkirtScene) +
                           "click Canvas/Tabs/Fuste\n"
                           "click Canvas/Items/Item3\n"
                           "click Canvas/Character/Fusta\n"  // the skirt is shown first
                           "click Canvas/Tabs/Pantaloni\n"
                           "click Canvas/Items/Item2\n"
                           "click Canvas/Character/" + layer + "\n");
    const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("s.txt:13: click: no active object at 'Canvas/Character/" + std::string(layer) + "'"),
              std::string::npos)
        << run.output;
  }
}

}  // namespace
