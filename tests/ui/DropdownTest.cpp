// [UI][Dropdown] a tap opens the option list above everything else; choosing
// a row selects it and closes the list; options and value stay consistent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "UiTestSupport.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

// These tests open a dropdown with simulated taps and check what a player would see: the list's
// place and rows, the chosen value, the caption and the change events. The fixture's constructor
// builds a canvas with a four-option field that shows three rows at a time, and records change
// events in a vector. Most tests tap the field, which creates the list and a blocker as objects
// directly under the canvas, then find a row by its path and tap its centre. Derived fixtures swap
// in a list of 101 options or rows built from a prefab file.
class DropdownTest : public uitest::UiWorld {
 protected:
  DropdownTest() {
    // Rects read x, y, width, height, so the field covers y 300 to 400. The list positions
    // expected in the tests follow from these numbers and from maxVisibleItems.
    Load(R"({ "name": "Canvas", "children": [
      { "name": "Month", "rect": [100, 300, 400, 100],
        "components": [ { "type": "Image", "fillWhenEmpty": true },
                        { "type": "Dropdown", "options": ["Month", "January", "February", "March"], "value": 0,
                          "captionText": "Canvas/Month/Label", "maxVisibleItems": 3 } ],
        "children": [ { "name": "Label", "rect": [20, 0, 360, 100], "components": [ { "type": "Text", "raycastTarget": false } ] } ] },
      { "name": "Later", "rect": [0, 0, 1080, 1920], "active": false, "components": [ { "type": "Image", "color": "#00000000" } ] } ] })");
    dropdown = Get<eng::Dropdown>("Canvas/Month");
    // Taken by child index, so a new child placed before "Later" in the JSON would shift it.
    later = Find("Canvas")->GetChild(1);
    caption = Get<eng::Text>("Canvas/Month/Label");
    dropdown->onValueChanged.AddListener(listening, [this](int v) { events.push_back(v); });
  }
  // Where a row of the open list is on the canvas.
  eng::Vec2 Row(int i) {
    // The path exists while the list is open. Rows are numbered from 0 like the options, so the
    // placeholder is row 0.
    eng::GameObject* row = Find("Canvas/Dropdown List/Content/Item " + std::to_string(i));
    // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that returns a
    // value; a missing row yields a default point instead of a null dereference.
    EXPECT_NE(row, nullptr) << "no row " << i;
    return row ? row->WorldRect().Center() : eng::Vec2{};
  }
  eng::Dropdown* dropdown = nullptr;
  // A full-canvas graphic after the dropdown in draw order, off unless a test needs it.
  eng::GameObject* later = nullptr;
  eng::Text* caption = nullptr;
  std::vector<int> events;
  // Declared after events and so destroyed before it; the listener writes to events through this.
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(DropdownTest, TheCaptionShowsTheSelectedOption) { EXPECT_EQ(caption->text, "Month"); }

TEST_F(DropdownTest, ChoosingARowSelectsItNotifiesAndCloses) {
  TapCenter("Canvas/Month");
  ASSERT_TRUE(dropdown->isShown());
  // Child 0 of the list is Content. It holds four rows although three fit in view, since rows out
  // of view are built too.
  EXPECT_EQ(dropdown->list()->GetChild(0)->childCount(), 4);  // a row per option
  EXPECT_EQ(Get<eng::Text>("Canvas/Dropdown List/Content/Item 2/Label")->text, "February");
  Tap(Row(2));
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "February");
  EXPECT_EQ(events, (std::vector<int>{2}));
  // isShown turns false with the tap itself, but the list's objects are looked for after a frame
  // has run.
  Frames(1);
  EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
  EXPECT_EQ(Find("Canvas/Dropdown Blocker"), nullptr);
}

TEST_F(DropdownTest, TheListOpensBelowAndIsDrawnOnTopOfLaterSiblings) {
  TapCenter("Canvas/Month");
  // Switched on after the list is open: a full-canvas image drawn over the field would have taken
  // the opening tap.
  later->SetActive(true);
  const eng::Rect list = dropdown->list()->WorldRect();
  EXPECT_FLOAT_EQ(list.x, 100.f);
  // The field's bottom edge: 300 + 100.
  EXPECT_FLOAT_EQ(list.y, 400.f);
  EXPECT_FLOAT_EQ(list.h, 300.f);  // three rows show
  // With the list's top at 400 and rows 100 high, the centre of row 1 is at y 550, which "Later"
  // covers as well.
  Tap(Row(1));                      // the list is drawn after "Later", so the row is on top
  EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(DropdownTest, ATapOutsideTheListClosesItWithoutChange) {
  TapCenter("Canvas/Month");
  // Right of the field, which ends at x 500, and below the list, which ends at y 700.
  Tap({900.f, 1500.f});
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(DropdownTest, ChoosingTheSelectedRowAgainIsSilent) {
  TapCenter("Canvas/Month");
  // Row 0 is already the value, so the tap closes the list and sends no event.
  Tap(Row(0));
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_TRUE(events.empty());
}

TEST_F(DropdownTest, NearTheBottomTheListOpensAbove) {
  // Opening below would span 1800 to 2100, past the 1920 canvas, so the list's 300 height goes
  // above the field: 1700 - 300 = 1400.
  Find("Canvas/Month")->rect.y = 1700.f;
  TapCenter("Canvas/Month");
  EXPECT_FLOAT_EQ(dropdown->list()->WorldRect().y, 1400.f);
}

TEST_F(DropdownTest, ALongListScrollsToTheSelectedRow) {
  std::vector<std::string> years{"Year"};
  // Runs from 2026 down to 1927, which makes 101 options with the placeholder. Option i is the
  // year 2027 - i, so option 50 is 1977.
  for (int y = 2026; y > 1926; --y) years.push_back(std::to_string(y));
  dropdown->SetOptions(years);
  dropdown->SetValueWithoutNotify(50);
  TapCenter("Canvas/Month");
  auto* scroll = dropdown->list()->GetComponent<eng::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  const eng::Rect row = Find("Canvas/Dropdown List/Content/Item 50")->WorldRect();
  // The row's world position includes the scroll offset, so its centre lies inside the list's rect
  // only if opening scrolled to it.
  EXPECT_TRUE(dropdown->list()->WorldRect().Contains(row.Center()));
  Tap(row.Center());
  EXPECT_EQ(caption->text, "1977");
}

// A long list, the way the age question's year list is used.
class LongDropdown : public DropdownTest {
 protected:
  // The base constructor has already loaded the scene, so the dropdown pointer is set; the months
  // are replaced and the value stays at the placeholder.
  LongDropdown() {
    std::vector<std::string> years{"Year"};
    for (int y = 2026; y > 1926; --y) years.push_back(std::to_string(y));
    dropdown->SetOptions(years);
  }
  // Scroll offset of the open list: 0 at the top and 100 less for each row scrolled past, so -300
  // puts row 3 at the top.
  float ContentY() { return dropdown->list()->GetChild(0)->rect.y; }
  eng::Color RowColor(int i) {
    return Get<eng::Image>("Canvas/Dropdown List/Content/Item " + std::to_string(i))->color;
  }
};

TEST_F(LongDropdown, OpensOnTheLikelyOptionWhileOnlyThePlaceholderIsChosen) {
  // Applies while the value is still 0. It stays set for the second opening below, where the
  // chosen value 12 takes over.
  dropdown->openAtWhenUnset = 11;
  TapCenter("Canvas/Month");
  EXPECT_FLOAT_EQ(ContentY(), -11 * 100.f) << "option 11 at the top";
  // Row 12 is the second of the three rows in view, and 2027 - 12 gives 2015.
  Tap(Row(12));
  EXPECT_EQ(caption->text, "2015");
  TapCenter("Canvas/Month");
  EXPECT_FLOAT_EQ(ContentY(), -12 * 100.f) << "a chosen option wins";
}

TEST_F(LongDropdown, TheWheelTurnsAPagePerNotchAndTheListRestsOnWholeRows) {
  TapCenter("Canvas/Month");
  const eng::Rect list = dropdown->list()->WorldRect();
  // Two notches down, each a page of three 100-high rows: 2 * 3 * 100 = 600.
  eng::EventSystem::Scroll(engine.world(), list.Center(), {0.f, -2.f});
  Frames(1);
  EXPECT_FLOAT_EQ(ContentY(), -600.f) << "two pages of three rows";
  // A finger stops between rows: the list settles on the nearest one.
  const eng::Vec2 c = list.Center();
  Down(c);
  Move({c.x, c.y - 40.f});
  // Dragging up by 140 from -600 brings the content to about -740, between rows 7 and 8; the
  // nearer whole row is at -700.
  Move({c.x, c.y - 140.f});
  Frames(12);  // held still: no glide
  Up({c.x, c.y - 140.f});
  // Time for the list to settle after the release before its resting place is read.
  Frames(24);
  EXPECT_FLOAT_EQ(ContentY(), -700.f);
  // It never moves off its place below the field.
  EXPECT_FLOAT_EQ(dropdown->list()->WorldRect().y, list.y);
  EXPECT_FLOAT_EQ(dropdown->list()->WorldRect().h, list.h);
}

TEST_F(LongDropdown, TheChosenRowStaysMarkedWhileTheListScrolls) {
  dropdown->SetValueWithoutNotify(5);
  TapCenter("Canvas/Month");
  const eng::Color marked = RowColor(5);
  // Row 6 serves as the unmarked sample; if both colours were equal, the later check on row 5
  // would prove nothing.
  EXPECT_FALSE(marked == RowColor(6));
  const eng::Rect list = dropdown->list()->WorldRect();
  // Three notches move nine rows, more than the three in view, so row 5 leaves the window before
  // the opposite scroll brings it back.
  eng::EventSystem::Scroll(engine.world(), list.Center(), {0.f, -3.f});
  Frames(2);
  eng::EventSystem::Scroll(engine.world(), list.Center(), {0.f, 3.f});
  Frames(2);
  EXPECT_TRUE(RowColor(5) == marked);
  EXPECT_TRUE(list.Contains(Find("Canvas/Dropdown List/Content/Item 5")->WorldRect().Center()));
}

TEST_F(DropdownTest, DeactivatingTheDropdownClosesItsList) {
  TapCenter("Canvas/Month");
  Find("Canvas/Month")->SetActive(false);
  EXPECT_FALSE(dropdown->isShown());
  // Checked without running a frame: deactivating the field must take the blocker out of reach at
  // once, or it could catch the next tap.
  EXPECT_EQ(Find("Canvas/Dropdown Blocker"), nullptr);
}

TEST_F(DropdownTest, NotInteractableDoesNotOpen) {
  dropdown->SetInteractable(false);
  TapCenter("Canvas/Month");
  EXPECT_FALSE(dropdown->isShown());
}

TEST_F(DropdownTest, ValueIsClampedAndMinusOneOnlyWithoutOptions) {
  // Four options make 3 the highest index, so 9 becomes 3 and, below, -4 becomes 0. The value -1
  // is kept for an empty list.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->value(), 3);
  dropdown->SetValue(-4);
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(caption->text, "");
  // The first option added to an empty list becomes the value, taking it from -1 to 0, and the
  // caption follows.
  dropdown->AddOption("Day");
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "Day");
  EXPECT_EQ(events, (std::vector<int>{3, 0}));  // option edits never notify
}

TEST_F(DropdownTest, RebuildingAListKeepsThePlaceholder) {
  // The age gate's day list: select 0, drop every option after it, add days.
  dropdown->SetValue(3);
  // Selecting the placeholder first means that none of the options removed next is the chosen one.
  dropdown->SetValue(0);
  while (dropdown->options().size() > 1) dropdown->RemoveOptionAt(1);
  for (int d = 1; d <= 29; ++d) dropdown->AddOption(std::to_string(d));
  EXPECT_EQ(dropdown->options().size(), 30u);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "Month");
}

TEST_F(DropdownTest, RemovingAMissingOptionIsLoggedAndChangesNothing) {
  // Four options have indices 0 to 3, so 4 is the first one out of range.
  dropdown->RemoveOptionAt(4);
  EXPECT_TRUE(eng::Logger::Contains("Dropdown on 'Canvas/Month': no option 4 to remove (4 options)"));
  EXPECT_EQ(dropdown->options().size(), 4u);
}

TEST_F(DropdownTest, DestroyingTheDropdownTakesItsListAlong) {
  TapCenter("Canvas/Month");
  // The list and blocker are children of the canvas, not of the field, so destroying the field
  // does not remove them through the hierarchy; the dropdown has to do it.
  eng::Destroy(Find("Canvas/Month"));
  Frames(2);
  EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
  EXPECT_EQ(Find("Canvas/Dropdown Blocker"), nullptr);
}

class DropdownBeforeAwake : public uitest::UiWorld {};

TEST_F(DropdownBeforeAwake, ARefreshFromAClickListKeepsASceneValueInRange) {
  // The dropdown sits on an inactive object, so its Awake has not clamped the value yet.
  Load(R"({ "name": "Canvas", "children": [
    { "name": "Hidden", "active": false,
      "components": [ { "type": "Dropdown", "options": ["A", "B"], "value": 9, "captionText": "Canvas/Hidden/Label" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] },
    { "name": "Refresh", "rect": [0, 0, 100, 100], "components": [ { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "Canvas/Hidden", "component": "Dropdown", "method": "RefreshShownValue" } ] } ] } ] })");
  // The only way in is through the parent's child index here, and the same pointer is used again
  // for the label.
  eng::GameObject* hidden = Find("Canvas")->GetChild(0);
  auto* dropdown = hidden->GetComponent<eng::Dropdown>();
  TapCenter("Canvas/Refresh");
  // Value 9 is clamped to the last of two options, index 1, by the refresh itself, and the label
  // then shows "B".
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(hidden->GetChild(0)->GetComponent<eng::Text>()->text, "B");
}

}  // namespace

namespace {

// Rows come from a prefab file; the dropdown sizes, names and fills them.
class DropdownRows : public DropdownTest {
 protected:
  DropdownRows() {
    // The process id keeps test processes that run side by side from sharing, and deleting, one
    // folder.
    dir = std::filesystem::temp_directory_path() / ("gs_rows_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a dropdown loads it. Its text child is named "Caption", unlike the "Label" of rows
    // built in code.
    std::ofstream(dir / "prefabs" / "FancyRow.json") << R"({ "objects": [ { "name": "Row",
        "components": [ { "type": "Image", "fillWhenEmpty": true }, { "type": "Button" } ],
        "children": [ { "name": "Icon", "rect": [0, 0, 20, 20], "components": [ { "type": "Image", "raycastTarget": false } ] },
                      { "name": "Caption", "components": [ { "type": "Text", "raycastTarget": false } ] } ] } ] })";
    eng::SceneManager::SetSceneList(dir.string(), {});
  }
  ~DropdownRows() override {
    // The scene list is static and outlives the fixture, so later tests in the process need the
    // usual folder back.
    eng::SceneManager::SetSceneList("assets/scenes", {});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(DropdownRows, EachRowIsBuiltFromTheItemPrefab) {
  dropdown->itemPrefab = "FancyRow";
  TapCenter("Canvas/Month");
  ASSERT_TRUE(dropdown->isShown());
  // Rows built in code have no such icon in these tests' scenes, so finding it shows that the
  // prefab was used; its root "Row" has been renamed to "Item 3".
  EXPECT_NE(Find("Canvas/Dropdown List/Content/Item 3/Icon"), nullptr);
  EXPECT_EQ(Get<eng::Text>("Canvas/Dropdown List/Content/Item 3/Caption")->text, "March");
  Tap(Row(2));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(events, (std::vector<int>{2}));
}

TEST_F(DropdownRows, WithoutThePrefabTheRowsAreBuiltInCode) {
  struct Case {
    const char* prefab;
    bool logged;
  };
  // The default row may be absent (an asset folder without it); a row the
  // scene named must exist.
  for (const Case& c : {Case{"", false}, Case{"DropdownItem", false}, Case{"NoSuchRow", true}}) {
    SCOPED_TRACE(c.prefab);
    // Drops earlier lines, so that each case is judged by its own log.
    eng::Logger::Clear();
    dropdown->itemPrefab = c.prefab;
    TapCenter("Canvas/Month");
    ASSERT_TRUE(dropdown->isShown());
    EXPECT_EQ(Get<eng::Text>("Canvas/Dropdown List/Content/Item 1/Label")->text, "January");
    bool logged = false;
    for (const auto& l : logs.Lines()) logged = logged || l.find("Prefab load failed") != std::string::npos;
    EXPECT_EQ(logged, c.logged);
    // Closes the list and lets a frame pass, so the next case builds new rows instead of finding
    // these.
    dropdown->Hide();
    Frames(1);
  }
}

}  // namespace
