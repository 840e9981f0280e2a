// [Settings][Scenes] the grown-up check in front of every link that leaves the
// game: a child's link opens only after the right answer, a wrong answer or
// Cancel opens nothing, a grown-up goes straight through; the title's links,
// the rating dialog's and the policy text's alike.
#include <gtest/gtest.h>

#include <string>

#include "settings/GrownUpCheck.h"
#include "settings/SettingsMenu.h"
#include "settings/SettingsTestSupport.h"
#include "shell/TextHyperlink.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

const std::string kGate = "Canvas/Background/GrownUp/Gate";

class GrownUp : public ::testing::Test {
 protected:
  ~GrownUp() override { settingstest::AgeGateValues::Set(false, 0, false); }
  void Player(int age) { settingstest::AgeGateValues::Set(false, age, age < 13); }
  int Opened() {
    int n = 0;
    for (const auto& l : game.logs.Lines()) n += l.rfind("OpenURL: ", 0) == 0;
    return n;
  }
  GameHarness game;
};

TEST_F(GrownUp, AChildsLinkOpensOnlyAfterTheRightAnswer) {
  Player(10);
  game.Open("Title");
  game.Click("Canvas/MoreGames");
  ASSERT_NE(game.Find(kGate), nullptr) << "the check comes up";
  EXPECT_EQ(Opened(), 0) << "nothing opened yet";
  auto* check = GrownUpCheck::Current();
  ASSERT_NE(check, nullptr);
  const std::string question = game.Get<eng::Text>(kGate + "/Panel/Question")->text;
  EXPECT_NE(question.find("what is"), std::string::npos) << question;
  const int right = check->rightAnswer();
  // The right answer's label is the product asked for.
  const auto x = question.find("\xC3\x97");
  const int a = std::stoi(question.substr(question.rfind(' ', x - 2) + 1));
  const int b = std::stoi(question.substr(x + 3));
  EXPECT_EQ(game.Get<eng::Text>(kGate + "/Panel/Answer" + std::to_string(right) + "/Label")->text,
            std::to_string(a * b));
  game.Click(kGate + "/Panel/Answer" + std::to_string(right));
  EXPECT_EQ(game.Find(kGate), nullptr);
  EXPECT_EQ(Opened(), 1) << "opened after the check";
}

TEST_F(GrownUp, AWrongAnswerOrCancelOpensNothing) {
  Player(0);  // the age question cancelled counts as a child
  game.Open("Title");
  for (const char* button : {"Canvas/MoreGames", "Canvas/RateUs"}) {
    SCOPED_TRACE(button);
    game.Click(button);
    ASSERT_NE(game.Find(kGate), nullptr);
    const int wrong = (GrownUpCheck::Current()->rightAnswer() + 1) % 4;
    game.Click(kGate + "/Panel/Answer" + std::to_string(wrong));
    EXPECT_EQ(game.Find(kGate), nullptr);
    game.Click(button);
    game.Click(kGate + "/Panel/Close");
    EXPECT_EQ(game.Find(kGate), nullptr);
  }
  EXPECT_EQ(Opened(), 0);
}

TEST_F(GrownUp, AGrownUpGoesStraightThrough) {
  Player(30);
  game.Open("Title");
  game.Click("Canvas/MoreGames");
  EXPECT_EQ(game.Find(kGate), nullptr);
  EXPECT_EQ(Opened(), 1);
  game.Click("Canvas/RateUs");
  EXPECT_EQ(Opened(), 2);
}

TEST_F(GrownUp, ThePolicyTextsLinksAskToo) {
  Player(9);
  game.Open("Makeup");
  game.Click("Canvas/BtnSettings");
  game.Click("Canvas/Background/DeTestat/Settings/Main/Policy");
  auto* link = game.Get<TextHyperlink>("Canvas/Background/DeTestat/Settings/Policy/Scroll/Text");
  auto* text = game.Get<eng::Text>("Canvas/Background/DeTestat/Settings/Policy/Scroll/Text");
  ASSERT_NE(link, nullptr);
  ASSERT_GT(text->linkCount(), 0);
  // A point on the first link of the laid-out text.
  eng::Vec2 on{-1.f, -1.f};
  const eng::Rect r = text->gameObject()->WorldRect();
  for (float y = r.y; y < r.y + r.h && on.x < 0.f; y += 6.f)
    for (float x = r.x; x < r.x + r.w && on.x < 0.f; x += 6.f)
      if (text->LinkIndexAt({x, y}) == 0) on = {x, y};
  ASSERT_GE(on.x, 0.f);
  const std::string address = link->OpenLinkAt(on);
  ASSERT_FALSE(address.empty());
  game.Frames(1);
  EXPECT_EQ(Opened(), 0);
  ASSERT_NE(game.Find(kGate), nullptr) << "drawn over the settings window";
  game.Back();  // the back key is the check's Cancel, and leaves the window open
  EXPECT_EQ(game.Find(kGate), nullptr);
  EXPECT_TRUE(SettingsMenu::IsOpen());
  EXPECT_EQ(Opened(), 0);
  link->OpenLinkAt(on);
  game.Frames(1);
  game.Click(kGate + "/Panel/Answer" + std::to_string(GrownUpCheck::Current()->rightAnswer()));
  EXPECT_TRUE(eng::Logger::Contains("OpenURL: " + address));
}

TEST_F(GrownUp, WithoutACheckInTheSceneAChildsLinkStaysClosed) {
  Player(8);
  bool opened = false;
  GrownUpCheck::Ask([&] { opened = true; });
  EXPECT_FALSE(opened);
  Player(20);
  GrownUpCheck::Ask([&] { opened = true; });
  EXPECT_TRUE(opened);
}

}  // namespace
