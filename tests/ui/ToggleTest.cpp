// [UI][Toggle] taps flip it, the check mark follows, events fire on changes only.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace {

// Loads a toggle that starts switched on, with a check mark image as its child, and changes it by
// taps or setters. After a change the tests compare three things: the toggle's state, whether the
// check mark is enabled, and the states the listener put into events. Because the scene starts
// switched on, the first real change is to off.
class ToggleTest : public uitest::UiWorld {
 protected:
  ToggleTest() {
    Load(R"({ "name": "Canvas", "children": [
      { "name": "Consent", "rect": [100, 100, 200, 100],
        "components": [ { "type": "Image", "fillWhenEmpty": true },
                        { "type": "Toggle", "isOn": true, "graphic": "Canvas/Consent/Check" } ],
        "children": [ { "name": "Check", "rect": [10, 10, 80, 80], "components": [ { "type": "Image", "fillWhenEmpty": true } ] } ] } ] })");
    toggle = Get<eng::Toggle>("Canvas/Consent");
    check = Get<eng::Image>("Canvas/Consent/Check");
    // Added after Load, so the scene's own starting state is not among the events.
    toggle->onValueChanged.AddListener(listening, [this](bool on) { events.push_back(on); });
  }
  eng::Toggle* toggle = nullptr;
  eng::Image* check = nullptr;
  std::vector<bool> events;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(ToggleTest, SceneStateShowsTheCheckMarkFromTheStart) {
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
}

TEST_F(ToggleTest, EachTapFlipsItAndReportsTheNewState) {
  // The centre is (200, 150), to the right of the check mark's 110..190, so this tap lands on the
  // background and the next one on the child.
  TapCenter("Canvas/Consent");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  TapCenter("Canvas/Consent/Check");  // the check mark is part of the toggle
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, ReleasingOutsideIsNotAClick) {
  Down({150.f, 150.f});
  // The press was inside the toggle's 100..300 by 100..200, but the release is not, so no flip
  // follows.
  Up({600.f, 600.f});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(events.empty());
}

TEST_F(ToggleTest, SettingTheSameStateOrWithoutNotifyIsSilent) {
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  // A real change again, because the silent call switched it off. It is the only one of the three
  // calls that reports.
  toggle->SetIsOn(true);
  EXPECT_EQ(events, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, NotInteractableSwallowsTheTapAndStaysPut) {
  toggle->SetInteractable(false);
  TapCenter("Canvas/Consent");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(events.empty());
}

}  // namespace
