// [UI][Scene] every widget can be set up from a scene file: fields, references,
// custom fields and click lists all resolve, and the widgets start consistent.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLinkClick.h"
#include "platform/ui/Toggle.h"

namespace {

// One object tree whose references are full paths from the root, such as "Settings/Music/Fill", so
// renaming an object means changing those paths and the ones in the tests below. Several values
// are left for the widgets to supply: Fill starts with width 0 and Label has no text, so what the
// first test finds there can't have come straight from the scene. The raw string ends at the first
// closing parenthesis followed by a quote, so the text must not contain that pair.
const char* kSettings = R"(
{ "name": "Settings", "rect": [0, 0, 1080, 1920],
  "components": [ { "type": "Image", "color": "#fff0f6ff", "fillWhenEmpty": true },
                  { "type": "Animator", "defaultState": "Open", "speed": 1.5,
                    "states": { "Open": { "duration": 0.25, "keys": [ { "t": 0, "scale": 0.8, "alpha": 0 }, { "t": 1, "scale": 1, "alpha": 1 } ] } } } ],
  "children": [
    { "name": "Title", "rect": [0, 80, 1080, 120],
      "components": [ { "type": "Text", "text": "<b>Settings</b>", "key": "", "fontSize": 64, "alignment": "MiddleCenter",
                        "color": "#402040ff", "italic": false, "bold": false, "richText": true, "wrap": false, "lineSpacing": 1.2, "minLineSpacing": 0 } ] },
    { "name": "Music", "rect": [140, 300, 800, 80],
      "components": [ { "type": "Image", "fillWhenEmpty": true },
                      { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.8, "wholeNumbers": false, "interactable": true,
                        "fillRect": "Settings/Music/Fill", "handleRect": "Settings/Music/Handle",
                        "onValueChanged": [ { "target": "Settings/Title", "component": "Text", "method": "SetText", "arg": "Music" } ] } ],
      "children": [ { "name": "Fill", "rect": [0, 30, 0, 20], "components": [ { "type": "Image", "fillWhenEmpty": true } ] },
                    { "name": "Handle", "rect": [0, 0, 80, 80], "components": [ { "type": "Image", "fillWhenEmpty": true } ] } ] },
    { "name": "YesConsent", "rect": [140, 450, 100, 100],
      "components": [ { "type": "Image", "fillWhenEmpty": true },
                      { "type": "Toggle", "isOn": false, "graphic": "Settings/YesConsent/Check",
                        "onValueChanged": [ { "target": "Settings/Policy", "component": "ScrollView", "method": "StopMovement" } ] } ],
      "children": [ { "name": "Check", "rect": [20, 20, 60, 60], "components": [ { "type": "Image", "fillWhenEmpty": true } ] } ] },
    { "name": "Year", "rect": [140, 600, 400, 100],
      "components": [ { "type": "Image", "fillWhenEmpty": true },
                      { "type": "Dropdown", "options": ["Year", "2026", "2025"], "optionKeys": ["", "", ""], "value": 2, "captionText": "Settings/Year/Label",
                        "itemHeight": 90, "maxVisibleItems": 5, "itemPrefab": "DropdownItem", "listColor": "#ffffffff", "selectedColor": "#ffd6e8ff", "itemTextColor": "#282828ff", "listBorder": "#f59ac2ff", "openAtWhenUnset": -1,
                        "onValueChanged": [ { "target": "Settings", "component": "Animator", "method": "Play", "arg": "Open" } ] } ],
      "children": [ { "name": "Label", "rect": [20, 0, 360, 100], "components": [ { "type": "Text", "raycastTarget": false } ] } ] },
    { "name": "Policy", "rect": [140, 800, 800, 900],
      "components": [ { "type": "Image", "fillWhenEmpty": true },
                      { "type": "ScrollView", "content": "Settings/Policy/Body", "vertical": true, "horizontal": false,
                        "inertia": true, "decelerationRate": 0.2, "scrollSensitivity": 90,
                        "onEndDrag": [ { "target": "Settings", "component": "Animator", "method": "Play", "arg": "Open" } ] } ],
      "children": [ { "name": "Body", "rect": [0, 0, 800, 10],
                      "components": [ { "type": "Text", "autoHeight": true,
                                        "text": "Read the <link=\"https://example.org/privacy\">privacy policy</link>." },
                                      { "type": "TextLinkClick", "openUrl": true } ] } ] } ] })";

// The test framework builds a new fixture for each test, so a value changed in one test doesn't
// reach the next.
class WidgetScene : public uitest::UiWorld {
 protected:
  // The base class is built first, so the engine and its clock exist by now. Load adds the
  // enclosing "objects" list itself, which is why kSettings is a bare object.
  WidgetScene() { Load(kSettings); }
};

// Runs no frames: what is checked here must already hold once the scene is loaded.
TEST_F(WidgetScene, EveryWidgetIsBuiltFromTheSceneFile) {
  auto* slider = Get<eng::Slider>("Settings/Music");
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  // 0.8 of the range 0 to 1 over Music's width of 800 gives 640.
  EXPECT_FLOAT_EQ(Find("Settings/Music/Fill")->rect.w, 640.f);

  auto* toggle = Get<eng::Toggle>("Settings/YesConsent");
  EXPECT_FALSE(toggle->isOn());
  // The scene never disables Check's Image; being off follows from the toggle's isOn being false.
  EXPECT_FALSE(Get<eng::Image>("Settings/YesConsent/Check")->enabled());

  auto* dropdown = Get<eng::Dropdown>("Settings/Year");
  // Values count from 0: 0 is "Year", 1 is "2026" and 2 is "2025", the caption expected in Label.
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(Get<eng::Text>("Settings/Year/Label")->text, "2025");

  auto* body = Get<eng::Text>("Settings/Policy/Body");
  EXPECT_EQ(body->linkCount(), 1);
  // Compares pointers, so the path must have resolved to the very object in the world.
  EXPECT_EQ(Get<eng::ScrollView>("Settings/Policy")->content, Find("Settings/Policy/Body"));
  // Nothing has called Play yet, so the state comes from defaultState.
  EXPECT_EQ(Get<eng::Animator>("Settings")->currentState(), "Open");
  EXPECT_FLOAT_EQ(Get<eng::Animator>("Settings")->speed, 1.5f);
  EXPECT_NE(Get<eng::TextLinkClick>("Settings/Policy/Body"), nullptr);
  EXPECT_EQ(Get<eng::Text>("Settings/Title")->plainText(), "Settings");
}

// Sets values from code, without gestures, and looks for the effect on the target object. The
// toggle's list and the scroll view's onEndDrag are loaded but not fired here.
TEST_F(WidgetScene, SceneCallsRunOnValueChanges) {
  Get<eng::Slider>("Settings/Music")->SetValue(0.1f);
  EXPECT_EQ(Get<eng::Text>("Settings/Title")->text, "Music");
  // Three frames of 1/24 s make 0.125 s, half of Open's 0.25 s even before its speed of 1.5.
  // Without them the animation would still be at its start, and the 0 below would prove nothing.
  Frames(3);
  Get<eng::Dropdown>("Settings/Year")->SetValue(1);
  EXPECT_FLOAT_EQ(Get<eng::Animator>("Settings")->normalizedTime(), 0.f);  // Open played again
}

// Asks the registry for the fields of each listed type and looks for every name in the scene text.
// A newly registered field fails here until kSettings uses it.
TEST_F(WidgetScene, EveryRegisteredWidgetFieldIsUsedHere) {
  // Keeps this scene a full check of the widgets' bindings as fields are added.
  const std::string scene = kSettings;
  // Image is not in this list, so its fields go unchecked; a new widget type is covered only once
  // its name is added.
  for (const char* type : {"Text", "Toggle", "Slider", "Dropdown", "ScrollView", "Animator", "TextLinkClick"}) {
    const eng::TypeInfo* info = eng::Registry::Find(type);
    // Stops the test, as info is read next; a missing field below only adds a failure, so one run
    // names them all.
    ASSERT_NE(info, nullptr) << type << " is not registered";
    // The quotes keep "color" from matching inside "listColor". The whole text is searched, so a
    // name shared by two types, such as "value", counts for both.
    for (const eng::FieldInfo& f : info->fields)
      EXPECT_NE(scene.find("\"" + f.name + "\""), std::string::npos) << type << "." << f.name << " is not in the scene";
  }
}

}  // namespace
