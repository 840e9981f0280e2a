// [Engine][Input] the back key is one press per frame that the first handler
// to take it consumes: stacked dialogs close one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

namespace {

std::vector<std::string> g_closed;

// A dialog that closes itself on the back key, if it is the first to take it.
class BackDialog : public eng::Behaviour {
 public:
  void Update() override {
    if (eng::Input::ConsumeBack()) {
      g_closed.push_back(gameObject()->name());
      gameObject()->SetActive(false);
    }
  }
};

// Looks at the key without taking it.
class BackWatcher : public eng::Behaviour {
 public:
  int seen = 0;
  void Update() override { seen += eng::Input::GetBackDown() ? 1 : 0; }
};
GS_REGISTER_COMPONENT(BackDialog);
GS_REGISTER_COMPONENT(BackWatcher);

class BackKey : public ::testing::Test {
 protected:
  BackKey() : engine(std::make_unique<eng::VirtualClock>()) {
    g_closed.clear();
    first = engine.world().CreateObject("Watch")->AddComponent<BackWatcher>();
    // Update order is tree order: the topmost dialog sits first.
    for (const char* name : {"Settings", "Rate", "Exit"}) engine.world().CreateObject(name)->AddComponent<BackDialog>();
    last = engine.world().CreateObject("WatchLast")->AddComponent<BackWatcher>();
    engine.Frame();
  }
  void Back() {
    engine.PushEvent({eng::InputEvent::Type::Back, {}});
    engine.Frame();
  }

  eng::Engine engine;
  BackWatcher* first = nullptr;
  BackWatcher* last = nullptr;
};

TEST_F(BackKey, StackedDialogsCloseOneAtATime) {
  Back();
  EXPECT_EQ(g_closed, (std::vector<std::string>{"Settings"}));
  Back();
  Back();
  EXPECT_EQ(g_closed, (std::vector<std::string>{"Settings", "Rate", "Exit"}));
  // A press nobody takes is seen by every looker in its frame, and is gone after it.
  Back();
  EXPECT_EQ(g_closed.size(), 3u);
  EXPECT_EQ(last->seen, 1);
  engine.Frame();
  EXPECT_EQ(last->seen, 1);
  EXPECT_FALSE(eng::Input::GetBackDown());
}

TEST_F(BackKey, LookingDoesNotTakeItAndTakingHidesItFromTheRest) {
  Back();
  EXPECT_EQ(first->seen, 1);  // before the dialogs: saw it
  EXPECT_EQ(last->seen, 0);   // after the dialog that took it: did not
  // GetKeyDown(Escape) reads the same as GetBackDown.
  EXPECT_FALSE(eng::Input::GetKeyDown(eng::Key::Escape));
  EXPECT_FALSE(eng::Input::ConsumeBack());
  engine.Frame();
  EXPECT_EQ(g_closed.size(), 1u);  // no press, nothing closes
}

}  // namespace
