// [UI][Animator] named states from the scene file, stepped at 1/24 s a frame.
#include <gtest/gtest.h>

#include "ParamName.h"
#include "UiTestSupport.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace {

// "Open" takes 0.25 s (six frames) and goes on to a looping "Idle" that bobs
// the panel 10 px down and back each second; "TextClose" shrinks and fades.
const char* kPanel = R"({ "name": "Canvas", "children": [
  { "name": "Panel", "rect": [100, 200, 400, 400], "active": false,
    "components": [ { "type": "Image", "fillWhenEmpty": true },
                    { "type": "Animator", "defaultState": "Open", "states": {
      "Open": { "duration": 0.25, "next": "Idle",
                "keys": [ { "t": 0, "scale": 0.8, "alpha": 0 }, { "t": 1, "scale": 1, "alpha": 1 } ] },
      "Idle": { "duration": 1, "loop": true,
                "keys": [ { "t": 0, "y": 0 }, { "t": 0.5, "y": 10 }, { "t": 1, "y": 0 } ] },
      "TextClose": { "duration": 0.5,
                     "keys": [ { "t": 0, "scale": 1, "alpha": 1 }, { "t": 0.5, "alpha": 0 }, { "t": 1, "scale": 0 } ] } } } ],
    "children": [ { "name": "Button", "rect": [50, 50, 100, 100], "components": [ { "type": "Image", "fillWhenEmpty": true } ] } ] } ] })";

// Loads kPanel afresh for each test and keeps raw pointers into that scene, so they are good only
// while it stays loaded. The panel starts inactive, which leaves each test to pick the moment Open
// begins.
class AnimatorTest : public uitest::UiWorld {
 protected:
  AnimatorTest() {
    Load(kPanel);
    panel = Find("Canvas")->GetChild(0);
    animator = panel->GetComponent<eng::Animator>();
    child = panel->GetChild(0)->GetComponent<eng::Image>();
  }
  eng::GameObject* panel = nullptr;
  eng::Animator* animator = nullptr;
  eng::Image* child = nullptr;
};

TEST_F(AnimatorTest, ActivatingThePanelPlaysTheDefaultStateFromItsStartPose) {
  panel->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_TRUE(animator->isPlaying());
  // No frame has run yet, so activation itself must apply the first keys; otherwise the panel
  // would show one frame at full size and alpha.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_FLOAT_EQ(panel->scale, 0.8f);
  EXPECT_EQ(child->DrawColor().a, 0);  // the alpha reaches the panel's children
}

TEST_F(AnimatorTest, ValuesAreInterpolatedFrameByFrame) {
  panel->SetActive(true);
  Frames(3);  // 0.125 s of 0.25
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(panel->scale, 0.9f, 1e-5f);
  EXPECT_NEAR(animator->alpha(), 0.5f, 1e-5f);
  // Half of 255 is 127.5, which is expected to round up to 128.
  EXPECT_EQ(child->DrawColor().a, 128);
}

TEST_F(AnimatorTest, AFinishedStateGoesOnToItsNextState) {
  panel->SetActive(true);
  Frames(7);  // 0.25 s of Open, then one frame of Idle
  EXPECT_EQ(animator->currentState(), "Idle");
  // Idle has keys for y alone, so scale and alpha must still read 1 after the switch.
  EXPECT_FLOAT_EQ(panel->scale, 1.f);
  EXPECT_EQ(child->DrawColor().a, 255);
  // One frame is 1/24 of Idle's second, and y climbs 10 px over the first 12 frames, so the offset
  // is 10/12 px.
  EXPECT_NEAR(panel->rect.y, 200.f + 10.f / 12.f, 0.01f);
  Frames(11);  // half a second into the bob
  EXPECT_NEAR(panel->rect.y, 210.f, 0.01f);
  Frames(12);  // a whole second: back at the top, still playing
  EXPECT_NEAR(panel->rect.y, 200.f, 0.01f);
  EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, AStateWithoutNextHoldsItsLastPose) {
  panel->SetActive(true);
  animator->Play("TextClose");
  // The key at t 0.5 names no scale, so scale runs straight from the key at 0 to the key at 1,
  // while alpha has already reached its last key.
  Frames(6);  // 0.25 s: alpha keyed to 0 at the half, scale halfway from 1 to 0
  EXPECT_NEAR(animator->alpha(), 0.f, 1e-5f);
  EXPECT_NEAR(panel->scale, 0.5f, 1e-5f);
  // Far more than the 6 frames that remain, to show that time stops at 1 and the pose stays put.
  Frames(30);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
  EXPECT_FLOAT_EQ(panel->scale, 0.f);
  EXPECT_EQ(animator->currentState(), "TextClose");
}

TEST_F(AnimatorTest, PlayRestartsTheState) {
  panel->SetActive(true);
  Frames(3);
  // Open is already the current state here; Play must rewind it and apply its first pose without
  // waiting for a frame.
  animator->Play("Open");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_FLOAT_EQ(panel->scale, 0.8f);
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
  panel->SetActive(true);
  Frames(2);
  // Two frames into Open the scale is about 0.87, which neither a restart (0.8) nor a finished
  // state (1) would give.
  const float scale = panel->scale;
  animator->Play("Close");
  EXPECT_TRUE(eng::Logger::Contains("Animator on 'Canvas/Panel' has no state 'Close'"));
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(panel->scale, scale);
}

TEST_F(AnimatorTest, NestedAnimatorsMultiplyTheirAlpha) {
  panel->SetActive(true);
  Frames(3);  // the panel is at alpha 0.5
  auto* inner = panel->GetChild(0)->AddComponent<eng::Animator>();
  eng::Animator::State half;
  half.name = "Half";
  // A single key, written as time and value, gives a constant alpha of 0.5 whatever the state's
  // time.
  half.curves[eng::Animator::kAlpha] = {{0.f, 0.5f}};
  inner->AddState(half);
  inner->Play("Half");
  // 0.5 from the panel times 0.5 from the button is 0.25, and 0.25 * 255 = 63.75 rounds to 64.
  EXPECT_EQ(child->DrawColor().a, 64);
}

TEST_F(AnimatorTest, OffsetsAreFromTheScenePosition) {
  panel->SetActive(true);
  Frames(18);  // Open, then half of Idle
  panel->SetActive(false);
  // The panel went inactive at y 210 and stays there, since Open has no y keys. This sets the
  // trap: a base position read again on activation would now be 210.
  panel->SetActive(true);  // Open again; it does not touch y
  EXPECT_NEAR(panel->rect.y, 210.f, 0.01f);
  Frames(6 + 24);  // Open, then a whole Idle loop: the offset is from 200, not 210
  EXPECT_NEAR(panel->rect.y, 200.f, 0.01f);
}

// One malformed Animator. The states text is a run of JSON members rather than a whole object, so
// a case can also set defaultState beside "states".
struct BadStates {
  const char* states;
  const char* message;  // part of the scene error
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadStates; a
// failing case then prints its JSON.
void PrintTo(const BadStates& c, std::ostream* os) { *os << c.states << " -> " << c.message; }

// UiWorld is already a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would add a second Test base.
class AnimatorSceneErrors : public uitest::UiWorld, public ::testing::WithParamInterface<BadStates> {};

TEST_P(AnimatorSceneErrors, AreReportedWithThePlace) {
  // The fragment lands right after the comma that follows "type", so it must start with a member
  // and carry no trailing comma.
  const std::string scene = std::string(R"({ "objects": [ { "name": "P", "components": [ { "type": "Animator", )") +
                            GetParam().states + " } ] } ] }";
  try {
    eng::SceneLoader::LoadText(scene, "bad.json");
    // Reached only when the loader accepts the bad text.
    FAIL() << "loaded: " << GetParam().states;
  } catch (const eng::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
  }
}

// The messages hold quotes and spaces, which gtest does not allow in test names, so ParamName
// builds each name from the index and the message. Names must also be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Scene, AnimatorSceneErrors,
    ::testing::Values(
        BadStates{R"("states": [])", "must be an object"},
        BadStates{R"("states": { "A": { "keys": [ { "t": 2, "scale": 1 } ] } })", "\"t\" runs from 0 to 1"},
        BadStates{R"("states": { "A": { "keys": [ { "t": 0, "rotation": 1 } ] } })", "unknown property \"rotation\""},
        BadStates{R"("states": { "A": { "keys": [] } })", "non-empty list"},
        BadStates{R"("states": { "A": { "duration": -1, "keys": [ { "t": 0 } ] } })", "\"duration\""},
        BadStates{R"("states": { "A": { "next": "B", "keys": [ { "t": 0 } ] } })", "names no state 'B'"},
        BadStates{R"("defaultState": "Nope", "states": { "A": { "keys": [ { "t": 0 } ] } })",
                  "\"defaultState\" names no state 'Nope'"},
        BadStates{R"("states": { "A": { "speed": 2, "keys": [ { "t": 0 } ] } })", "unknown key \"speed\""}),
    [](const ::testing::TestParamInfo<BadStates>& p) { return uitest::ParamName(p.index, p.param.message); });

}  // namespace
