// [Posts][Reactions] the post view's like counter, comments and caption boxes,
// on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "posts/PostsTestSupport.h"
#include "posts/TextBoxes.h"

namespace {

// Runs LikesNumber, commentsLoad and TextBoxes on a virtual clock and checks what their labels and
// boxes show, frame by frame. A test builds its object inactive, adds the component, sets the
// statics it reads and only then activates it, because activation starts the sequence. Time is
// counted by hand as 1/24 s per frame, so measured waits are whole frames and upper bounds allow
// one frame extra. The comment remover is a static function and is checked without the clock.
class Reactions : public ::testing::Test {
 protected:
  // The game clock is this engine's from the first frame on.
  Reactions() { engine.Frame(); }

  // A label on an object that stays inactive until the test has set it up:
  // the post view starts its reactions when it opens.
  eng::Text* Label(const std::string& name) {
    eng::GameObject* o = engine.world().CreateObject(name);
    o->SetActive(false);
    return o->AddComponent<eng::Text>();
  }
  static void Open(eng::Text* label) { label->gameObject()->SetActive(true); }
  // Steps frames until the label changes or `limit` seconds pass; the time it took.
  double UntilChange(eng::Text* label, double limit) {
    const std::string before = label->text;
    double t = 0;
    // A label that does not change ends the loop with t at about `limit`, which the callers' upper
    // bounds then reject: 2.0 s is far above the 0.64 s allowed for a like step.
    while (label->text == before && t < limit) {
      engine.Frame();
      t += 1.0 / 24.0;
    }
    return t;
  }

  posts_test::PostsGuard guard;
  eng::ScopedLogCapture logs;
  eng::ScopedRandomSeed seed{99};
  // Declared last, so it is destroyed first: its objects are gone before the guard puts the
  // statics back.
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
};

TEST_F(Reactions, TheCounterClimbsUnevenlyThenTicksByOneAndStopsOnTheCount) {
  // For 0, 1 and 7 the bound target - 7 is not above zero, so steps of one are the rule from the
  // start; 8 is the smallest count that allows a larger step, and only from 0.
  for (int target : {0, 1, 7, 8, 50, 149}) {
    SCOPED_TRACE(target);
    engine.world().UnloadScene();
    LikesNumber::ToSend = target;
    eng::Text* label = Label("Likes");
    label->gameObject()->AddComponent<LikesNumber>();
    Open(label);  // shows "0", then the first step at once
    // Opening has already taken the first step, so for a target above zero this list starts at the
    // value after it, not at 0.
    std::vector<int> shown{std::stoi(label->text)};
    // The cap is 60 virtual seconds; a counter that stalls leaves the loop and fails the
    // comparison below instead of hanging the test.
    for (int frame = 0; frame < 24 * 60 && shown.back() < target; ++frame) {
      engine.Frame();
      const int v = std::stoi(label->text);
      if (v != shown.back()) shown.push_back(v);
    }
    EXPECT_EQ(shown.back(), target);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      const int step = shown[i] - shown[i - 1];
      if (shown[i - 1] < target - 7) {
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 6);
      } else {
        EXPECT_EQ(step, 1) << "from " << shown[i - 1];
      }
    }
    if (target == 50) {
      // With a target of 50 the uneven part ends at 43. The last uneven step starts at 42 at most
      // and adds 6 at most, so the first value from 43 up cannot pass 48.
      const auto first = std::find_if(shown.begin(), shown.end(), [](int v) { return v >= 43; });
      ASSERT_NE(first, shown.end());
      EXPECT_LE(*first, 48);
    }
    // Two more seconds, over three times the longest wait, would reveal a counter that runs past
    // its target.
    for (int frame = 0; frame < 48; ++frame) engine.Frame();
    EXPECT_EQ(label->text, std::to_string(target));
  }
}

TEST_F(Reactions, TheCounterWaitsATenthToSixTenthsOfASecondBetweenSteps) {
  LikesNumber::ToSend = 149;
  eng::Text* label = Label("Likes");
  label->gameObject()->AddComponent<LikesNumber>();
  Open(label);
  // Even at 6 likes a step, the opening step and these twenty reach only 126, below 142 (149 - 7),
  // so the label keeps changing throughout.
  for (int i = 0; i < 20; ++i) {
    const double dt = UntilChange(label, 2.0);
    EXPECT_GE(dt, 0.1 - 1e-9);
    EXPECT_LE(dt, 0.6 + 1.0 / 24.0 + 1e-9);
  }
}

TEST_F(Reactions, SixDifferentCommentsTwoAtATimeNewestLast) {
  for (bool makeup : {true, false}) {
    SCOPED_TRACE(makeup ? "makeup" : "dress-up");
    engine.world().UnloadScene();
    // Set again for each list, because a finished run leaves it false.
    commentsLoad::CommentsOn = true;
    eng::Text* label = Label("Comments");
    auto* c = label->gameObject()->AddComponent<commentsLoad>();
    c->Makeup = makeup;
    Open(label);
    const auto& list = makeup ? commentsLoad::MakeupComments() : commentsLoad::DressupComments();
    const std::set<int> distinct(c->order().begin(), c->order().end());
    // The set drops repeats, so ten entries mean that no comment can come up twice among the six
    // shown.
    EXPECT_EQ(distinct.size(), 10u);  // a real arrangement of 0..9

    auto comment = [&](int k) { return std::string(list[static_cast<std::size_t>(c->order()[static_cast<std::size_t>(k)])]); };
    EXPECT_EQ(label->text, comment(0) + "\n");
    for (int k = 1; k < 6; ++k) {
      const double dt = UntilChange(label, 5.0);
      EXPECT_GE(dt, 2.0 - 1e-9);
      EXPECT_LE(dt, 4.0 + 1.0 / 24.0 + 1e-9);
      // Each new comment pushes out the older of the two: k = 1 expects comments 0 and 1, k = 2
      // expects 1 and 2.
      const std::string expected = (k == 1 ? comment(0) : comment(k - 1)) + "\n" + comment(k) + "\n";
      EXPECT_EQ(label->text, expected) << "after comment " << k + 1;
    }
    EXPECT_TRUE(commentsLoad::CommentsOn);
    // No seventh comment comes, so this runs out its five seconds, longer than the longest wait,
    // and gives the sequence time to clear the flag.
    UntilChange(label, 5.0);
    engine.Frame();
    EXPECT_FALSE(commentsLoad::CommentsOn);
    EXPECT_EQ(label->text, comment(4) + "\n" + comment(5) + "\n");
  }
}

TEST_F(Reactions, EachOpeningOfThePostViewStartsTheReactionsOver) {
  LikesNumber::ToSend = 60;
  eng::Text* likes = Label("Likes");
  likes->gameObject()->AddComponent<LikesNumber>();
  Open(likes);
  for (int i = 0; i < 24 * 30; ++i) engine.Frame();
  EXPECT_EQ(likes->text, "60");
  likes->gameObject()->SetActive(false);
  LikesNumber::ToSend = 120;  // the next post
  Open(likes);
  // The first step adds at most 6, so a value under 10 shows that the count restarted and did not
  // go on from 60.
  EXPECT_LT(std::stoi(likes->text), 10);
  for (int i = 0; i < 24 * 60; ++i) engine.Frame();
  EXPECT_EQ(likes->text, "120");
}

TEST_F(Reactions, RemovingACommentIsLiteralAndTakesOnlyWholeLines) {
  // The last row removes an empty line: both empty lines go and the line of two spaces goes with
  // them, leaving only A.
  const struct {
    const char* text;
    const char* line;
    const char* expected;
  } cases[] = {
      {"A\nB\nC\n", "A", "B\nC\n"},
      {"Dean: You have the prettiest eyes <3\nx\n", "Dean: You have the prettiest eyes <3", "x\n"},
      {"a.b\naxb\n", "a.b", "axb\n"},           // not a pattern: '.' matches only itself
      {"(\n[x\n", "(", "[x\n"},                  // would not even compile as a pattern
      {"Emma: Wow!!\nEmma: Wow!\n", "Emma: Wow!", "Emma: Wow!!\n"},  // other lines keep their text
      {"\n  \nA\n\n", "", "A\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(commentsLoad::RemoveLine(c.text, c.line), c.expected);
  }
}

TEST_F(Reactions, CaptionBoxesFollowOneAnotherAndTheChainEndsAfter32Point2Seconds) {
  eng::GameObject* root = engine.world().CreateObject("Boxes");
  root->SetActive(false);
  std::vector<eng::GameObject*> boxes;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* b = root->CreateChild("Text" + std::to_string(i + 1));
    auto* a = b->AddComponent<eng::Animator>();
    eng::Animator::State close;
    close.name = "TextClose";
    close.duration = 0.8f;
    a->AddState(close);
    b->SetActive(i == 0);
    boxes.push_back(b);
  }
  auto* t = root->AddComponent<TextBoxes>();
  t->Text1 = boxes[0];
  t->Text2 = boxes[1];
  t->Text3 = boxes[2];
  t->Text4 = boxes[3];
  root->SetActive(true);  // the chain starts at t = 0

  auto activeBox = [&] {
    int which = -1;
    for (int i = 0; i < 4; ++i)
      if (boxes[static_cast<std::size_t>(i)]->activeSelf()) which = i;
    return which;
  };
  // (time in seconds, box open then, and whether it is closing)
  const struct {
    double at;
    int box;
    bool closing;
  } timeline[] = {{2.9, 0, false}, {3.1, 0, true},  {3.9, 1, false}, {6.7, 1, false}, {6.9, 1, true},
                  {7.7, 2, false}, {10.7, 2, true}, {11.5, 3, false}, {31.3, 3, false}, {31.5, 3, true},
                  {32.1, 3, true}, {32.3, -1, false}};
  double now = 0;
  for (const auto& row : timeline) {
    SCOPED_TRACE(row.at);
    // `now` carries over from row to row, so the rows must stay in rising order of time.
    while (now < row.at) {
      engine.Frame();
      now += 1.0 / 24.0;
    }
    EXPECT_EQ(activeBox(), row.box);
    if (row.box >= 0) {
      const auto* a = boxes[static_cast<std::size_t>(row.box)]->GetComponent<eng::Animator>();
      EXPECT_EQ(a->currentState() == "TextClose", row.closing);
    }
  }
}

}  // namespace
