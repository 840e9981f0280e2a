// [Shell][Behaviours] button cooldowns, the aspect class, the version label,
// links in rich text, the store and policy buttons.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "settings/SettingsTestSupport.h"
#include "shell/ButtonsCooldown.h"
#include "shell/CanvasScript.h"
#include "shell/GoToLink.h"
#include "shell/TextHyperlink.h"
#include "support/CountingRenderer.h"

namespace {

// Tests feed fragments of scene JSON to Load, act on them with Click, Frames or input.Tap, and
// read the outcome from component fields, the log or the recorders of app and bridge. The
// recorders keep the addresses that were asked for, so a link press can be checked without leaving
// the test. CanvasScript::AspectRatio is static and outlives a scene, so the test that changes it
// sets it back itself.
class SmallBehavioursTest : public settingstest::World {};

// Post and Delete share a cooldown; each counts its own clicks.
const char* kCooldown = R"(
{ "name": "Group", "components": [ { "type": "ButtonsCooldown", "Butoane": [ "Post", "Delete" ] } ] },
{ "name": "Post", "rect": [100, 100, 200, 200],
  "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-post" },
                  { "type": "Button", "onClick": [ { "target": "PostCount", "component": "Text", "method": "SetText", "arg": "posted" } ] } ] },
{ "name": "Delete", "rect": [400, 100, 200, 200],
  "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-delete" },
                  { "type": "Button", "onClick": [ { "target": "DeleteCount", "component": "Text", "method": "SetText", "arg": "deleted" } ] } ] },
{ "name": "PostCount", "components": [ { "type": "Text", "raycastTarget": false } ] },
{ "name": "DeleteCount", "components": [ { "type": "Text", "raycastTarget": false } ] })";

TEST_F(SmallBehavioursTest, ACooldownBlocksEveryButtonOfTheGroupForThreeTenthsOfASecond) {
  Load(kCooldown);
  auto* postCount = Get<eng::Text>("PostCount");
  auto* deleteCount = Get<eng::Text>("DeleteCount");
  Click("Post");
  EXPECT_EQ(postCount->text, "posted");
  // An emptied text works as a detector: a blocked click leaves it empty, while a click that got
  // through would write "posted" again.
  postCount->text.clear();
  // Within 0.3 s (frames of 1/24 s): neither button reacts.
  Click("Post");
  Click("Delete");
  // Three frames are 0.125 s, so the next click on Delete is meant to fall inside the 0.3 s pause
  // as well.
  Frames(3);
  Click("Delete");
  EXPECT_EQ(postCount->text, "");
  EXPECT_EQ(deleteCount->text, "");
  EXPECT_FALSE(Get<ButtonsCooldown>("Group")->enabledO);
  // After the pause both react again.
  Frames(3);
  // The two Frames(3) calls add up to only 0.25 s, while 0.3 s needs eight frames of 1/24 s. The
  // check therefore relies on the clicks in between moving the clock too.
  EXPECT_TRUE(Get<ButtonsCooldown>("Group")->enabledO);
  EXPECT_TRUE(Get<eng::Button>("Post")->enabled());
  Click("Delete");
  EXPECT_EQ(deleteCount->text, "deleted");
}

struct AspectCase {
  float width;
  float height;
  CanvasScript::AspectRatios expected;
};

TEST_F(SmallBehavioursTest, TheAspectClassOfCommonScreens) {
  // Height over width is about 1.78, 2.17, 1.33 and 1.78. The last case has the ratio of the first
  // with fewer pixels, so the class must follow the shape and not the size.
  const AspectCase cases[] = {
      {1080, 1920, CanvasScript::AspectRatios::Normal},
      {1080, 2340, CanvasScript::AspectRatios::High},
      {1536, 2048, CanvasScript::AspectRatios::Wide},
      {720, 1280, CanvasScript::AspectRatios::Normal},
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(CanvasScript::Classify(c.width, c.height), c.expected);
  }
}

using SizedRenderer = testsupport::CountingRenderer;

TEST_F(SmallBehavioursTest, TheCanvasClassifiesTheScreenOnlyWhenTheMainCameraHasACamera) {
  SizedRenderer tall({1080, 2340});
  engine.SetRenderer(&tall);
  // A screen of 1080 x 2340 classifies as High. Starting from Normal means that an unchanged value
  // proves no classification took place.
  CanvasScript::AspectRatio = CanvasScript::AspectRatios::Normal;
  Load(R"({ "name": "Canvas", "components": [ { "type": "CanvasScript" } ] })");
  EXPECT_EQ(CanvasScript::AspectRatio, CanvasScript::AspectRatios::Normal);
  // An object of that name without a camera is not one.
  Load(R"({ "name": "Main Camera" }, { "name": "Canvas2", "components": [ { "type": "CanvasScript" } ] })");
  EXPECT_EQ(CanvasScript::AspectRatio, CanvasScript::AspectRatios::Normal);
  // The "Main Camera" without a camera has to go first, or a lookup by name could still find it
  // instead of the one loaded next.
  engine.world().UnloadScene();
  Load(R"({ "name": "Main Camera", "components": [ { "type": "Camera" } ] },
          { "name": "Canvas3", "components": [ { "type": "CanvasScript" } ] })");
  EXPECT_EQ(CanvasScript::AspectRatio, CanvasScript::AspectRatios::High);
  // The renderer is a local of this test while the engine belongs to the fixture, so the engine
  // must let go of the pointer before the local is destroyed.
  engine.SetRenderer(nullptr);
  CanvasScript::AspectRatio = CanvasScript::AspectRatios::Normal;
}

TEST_F(SmallBehavioursTest, TheVersionLabelReadsVAndTheVersion) {
  // The config goes in before the scene, so the version is already known when VersionUpdate fills
  // the label.
  eng::Application::LoadConfigText(R"({"version": "1.2"})", "test");
  Load(R"({ "name": "Version", "components": [ { "type": "Text" }, { "type": "VersionUpdate" } ] })");
  EXPECT_EQ(Get<eng::Text>("Version")->text, "V:1.2");
}

// The two links differ in scheme: index 0 is an https address, index 1 a file address. The
// rectangle starts at the origin and measures 1080 x 400, which is the area the tests below
// search.
const char* kPolicyText = R"(
{ "name": "Policy", "rect": [0, 0, 1080, 400],
  "components": [ { "type": "Text", "fontSize": 40,
                    "text": "Read <link=\"https://glamstudio.example/privacy\">our policy</link> or <link=\"file:///etc/passwd\">this</link>." },
                  { "type": "TextHyperlink" } ] })";

TEST_F(SmallBehavioursTest, ATapOnALinkOpensItsAddressAndATapBesideDoesNothing) {
  Load(kPolicyText);
  auto* text = Get<eng::Text>("Policy");
  ASSERT_EQ(text->linkCount(), 2);
  // A tap through the real input path, pressed inside the first link.
  eng::Vec2 inside{};
  bool found = false;
  // The place of a link depends on the text layout, so a grid of 4 units is searched for a point
  // that LinkIndexAt reports as link 0, instead of fixing a position here.
  for (float x = 0; x < 1080 && !found; x += 4)
    for (float y = 0; y < 400 && !found; y += 4)
      if (text->LinkIndexAt({x, y}) == 0) {
        inside = {x, y};
        found = true;
      }
  ASSERT_TRUE(found);
  input.Tap(inside);
  ASSERT_EQ(app.recorder().openedUrls.size(), 1u);
  EXPECT_EQ(app.recorder().openedUrls[0], "https://glamstudio.example/privacy");

  // Beside every link.
  input.Tap({1070, 390});
  // The count stays at the one address from the first tap; a second entry would mean the corner of
  // the text had opened something.
  EXPECT_EQ(app.recorder().openedUrls.size(), 1u);
}

TEST_F(SmallBehavioursTest, ALinkThatIsNotAWebAddressIsNeverOpened) {
  Load(kPolicyText);
  auto* link = Get<TextHyperlink>("Policy");
  auto* text = Get<eng::Text>("Policy");
  for (float x = 0; x < 1080; x += 4)
    for (float y = 0; y < 400; y += 4)
      if (text->LinkIndexAt({x, y}) == 1) {
        // OpenLinkAt is called directly, so the refusal is shown to come from TextHyperlink itself
        // and not from a tap that missed.
        link->OpenLinkAt({x, y});
        EXPECT_TRUE(app.recorder().openedUrls.empty());
        return;
      }
  // Reached only when no grid point hit link 1. Without it the test would pass although nothing
  // had been tried.
  FAIL() << "the second link was not laid out";
}

// Builds one scene object as JSON. The name goes in unescaped, so it must not contain quotes, and
// x has to keep the 200 wide buttons apart, as 0, 300 and 600 do.
std::string LinkButton(const std::string& name, int select, int x) {
  return R"({ "name": ")" + name + R"(", "rect": [)" + std::to_string(x) + R"(, 100, 200, 200],
     "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-star" }, { "type": "Button" },
                     { "type": "GoToLink", "Select": )" + std::to_string(select) + R"( } ] })";
}

TEST_F(SmallBehavioursTest, LinkButtonsOpenTheLinksTheSoundManagerHolds) {
  Load(settingstest::ManagerObject() + "," + LinkButton("More", 0, 0) + "," + LinkButton("Rate", 1, 300) + "," +
       LinkButton("Policy", 2, 600));
  Click("More");
  Click("Policy");
  // Rate is clicked last but never reaches openedUrls: it goes out through the platform bridge as
  // a view intent. That is why openedUrls holds two entries, with the policy as the second.
  Click("Rate");
  ASSERT_EQ(app.recorder().openedUrls.size(), 2u);
  EXPECT_EQ(app.recorder().openedUrls[0], "https://play.google.com/store/apps/developer?id=Glam+Studio");
  EXPECT_EQ(app.recorder().openedUrls[1], SoundManager::LinkPolicy);
  ASSERT_EQ(bridge.recorder().calls.size(), 1u);
  EXPECT_EQ(bridge.recorder().calls[0].kind, eng::RecordingPlatformBridge::Call::Kind::StartViewIntent);
  EXPECT_EQ(bridge.recorder().calls[0].url, "https://play.google.com/store/apps/details?id=com.glamstudio.makeup");
  EXPECT_EQ(Get<GoToLink>("Rate")->LinkRate, SoundManager::LinkRate);
}

TEST_F(SmallBehavioursTest, AnUnknownLinkNumberIsLoggedAndTheButtonOpensTheDefault) {
  Load(LinkButton("Odd", 7, 0));
  EXPECT_TRUE(eng::Logger::Contains("GoToLink on 'Odd': no link 7"));
  // Select was loaded as 7, which names no link, and has been replaced by More, so a later click
  // has a valid choice to work with.
  EXPECT_EQ(Get<GoToLink>("Odd")->Select, GoToLink::Links::More);
}

}  // namespace
