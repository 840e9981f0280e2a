// [UI][Strings] labels and list placeholders that name a string-table key
// show it in the player's language, switch at once when it changes, and
// leave a text that code wrote alone.
#include <gtest/gtest.h>

#include "platform/services/Strings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "UiTestSupport.h"

namespace {

// The fixture loads two keyed labels and a dropdown whose placeholder is keyed, and the tests
// switch the language, run a frame and read the shown text. They cover keyed text that follows the
// switch, text set by code that does not, and an unchanged language that causes no new layout.
class KeyedText : public uitest::UiWorld {
 protected:
  KeyedText() {
    Load(R"(
{ "name": "Panel", "rect": [0, 0, 1080, 1920], "children": [
  { "name": "Yes", "rect": [0, 0, 400, 100], "components": [ { "type": "Text", "key": "common.yes", "text": "Yes" } ] },
  { "name": "Note", "rect": [0, 100, 400, 100], "components": [ { "type": "Text", "key": "camera.saved", "text": "Saved to your pictures" } ] },
  { "name": "Year", "rect": [0, 300, 400, 100],
    "components": [ { "type": "Dropdown", "options": ["Year", "2026"], "optionKeys": ["age.year"], "captionText": "Panel/Year/Label" } ],
    "children": [ { "name": "Label", "rect": [0, 0, 400, 100], "components": [ { "type": "Text" } ] } ] } ] })");
  }
};

TEST_F(KeyedText, AKeyedLabelFollowsTheLanguageAtOnce) {
  eng::Strings::SetLanguage("ro");
  Frames(1);
  EXPECT_EQ(Get<eng::Text>("Panel/Yes")->plainText(), "Da");
  // The caption shows option 0, so it changes together with the option's own text.
  EXPECT_EQ(Get<eng::Text>("Panel/Year/Label")->text, "Anul");
  EXPECT_EQ(Get<eng::Dropdown>("Panel/Year")->options()[0], "Anul");
  // optionKeys is matched to options by index and is shorter, so option 1 has no key.
  EXPECT_EQ(Get<eng::Dropdown>("Panel/Year")->options()[1], "2026") << "options without a key stay";
  eng::Strings::SetLanguage("de");
  Frames(1);
  EXPECT_EQ(Get<eng::Text>("Panel/Yes")->plainText(), "Ja");
  EXPECT_EQ(Get<eng::Text>("Panel/Note")->shownText(), "In deinen Bildern gespeichert");
  EXPECT_EQ(Get<eng::Text>("Panel/Year/Label")->text, "Jahr");
  eng::Strings::SetLanguage("en");
  Frames(1);
  EXPECT_EQ(Get<eng::Text>("Panel/Yes")->text, "Yes");
  EXPECT_EQ(Get<eng::Text>("Panel/Year/Label")->text, "Year");
}

TEST_F(KeyedText, TextThatCodeWroteStaysThroughAChange) {
  auto* note = Get<eng::Text>("Panel/Note");
  // Note has the key camera.saved in the scene; writing text from code takes precedence over it
  // from here on.
  note->SetText("Album 3 / 11");
  eng::Strings::SetLanguage("fr");
  Frames(1);
  EXPECT_EQ(note->text, "Album 3 / 11");
  // Shows that the language really changed, so Note's unchanged text is not just a switch that
  // failed.
  EXPECT_EQ(Get<eng::Text>("Panel/Yes")->text, "Oui");
}

TEST_F(KeyedText, AnUnchangedLanguageCostsNoNewLayout) {
  // Lets the first layouts happen before the count is taken as a baseline.
  Frames(2);
  auto* yes = Get<eng::Text>("Panel/Yes");
  const int layouts = yes->layoutCount();
  Frames(5);
  EXPECT_EQ(yes->layoutCount(), layouts);
}

}  // namespace
