// [Settings][Strings] the settings window's language list: every language
// under its own name, the choice stored at once and shown at once by the
// scene's labels, and the age question in the language of the run.
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Strings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

const char* kList = "Canvas/Background/DeTestat/Settings/Main/Language";

std::string Shown(GameHarness& game, const std::string& path) {
  auto* text = game.Get<eng::Text>(path);
  EXPECT_NE(text, nullptr) << path;
  return text ? text->shownText() : std::string();
}

TEST(LanguageChoice, TheSettingsListSwitchesTheSceneAtOnceAndStoresTheChoice) {
  GameHarness game;
  game.Open("Title");
  ASSERT_TRUE(game.Click("BtnSettings"));
  game.Frames(2);
  auto* list = game.Get<eng::Dropdown>(kList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->options(), (std::vector<std::string>{"English", "Română", "Español", "Français", "Deutsch"}));
  EXPECT_EQ(list->value(), 0);
  EXPECT_EQ(Shown(game, "Canvas/Play/Label"), "Play");

  ASSERT_TRUE(game.Click(kList));
  ASSERT_TRUE(game.Click("Canvas/Dropdown List/Content/Item 1"));
  EXPECT_EQ(eng::Strings::Code(), "ro");
  EXPECT_EQ(eng::Prefs::GetInt("Language", -1), 1);
  EXPECT_TRUE(eng::Logger::Contains("Language: ro"));
  // The frame of the tap already drew the scene in Romanian.
  EXPECT_EQ(game.Get<eng::Text>("Canvas/Play/Label")->plainText(), "Joacă");
  EXPECT_EQ(game.Get<eng::Text>("Canvas/Background/DeTestat/Settings/Main/Title")->plainText(), "Setări");
  EXPECT_EQ(game.Get<eng::Text>(std::string(kList) + "/Label")->text, "Română");

  // Closed and opened again, the window shows the language in force.
  ASSERT_TRUE(game.Click("Canvas/Background/DeTestat/Settings/Main/Close"));
  game.Frames(2);
  ASSERT_TRUE(game.Click("BtnSettings"));
  game.Frames(2);
  EXPECT_EQ(game.Get<eng::Dropdown>(kList)->value(), 1);

  // The next scene starts in it.
  game.Open("Makeup");
  ASSERT_TRUE(game.Click("BtnSettings"));
  game.Frames(2);
  EXPECT_EQ(Shown(game, "Canvas/Background/DeTestat/Settings/Main/Policy/Label"), "Confidențialitate");
  EXPECT_EQ(game.Get<eng::Dropdown>(kList)->value(), 1);
}

TEST(LanguageChoice, TheAgeQuestionAsksInTheLanguageOfTheRun) {
  eng::Strings::SetLanguage("de");
  GameHarness game;
  game.Open("Loading");
  game.Frames(2);
  auto* month = game.Get<eng::Dropdown>("AgeGate/AgePanel/Panel/Month");
  ASSERT_NE(month, nullptr);
  ASSERT_EQ(month->options().size(), 13u);
  EXPECT_EQ(month->options()[0], "Monat");
  EXPECT_EQ(month->options()[3], "März");
  EXPECT_EQ(month->options()[12], "Dezember");
  EXPECT_EQ(game.Get<eng::Text>("AgeGate/AgePanel/Panel/Year/Label")->text, "Jahr");
  EXPECT_EQ(Shown(game, "AgeGate/AgePanel/Panel/Title"), "Wann hast du Geburtstag?");
  // An incomplete date is told in German too.
  ASSERT_TRUE(game.Click("AgeGate/AgePanel/Panel/OK"));
  game.Frames(1);
  EXPECT_EQ(Shown(game, "AgeGate/IncorrectPanel/Panel/Message"), "Wähle Jahr, Monat und Tag");
}

}  // namespace
