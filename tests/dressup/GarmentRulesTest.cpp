// [Dressup][Rules] picks made with real clicks in both dress-up scenes: what
// the record holds, which layers show which pictures, and which sparkles played.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "dressup/DressupTestSupport.h"
#include "dressup/LoadCharacterFull.h"
#include "platform/ui/ParticleEffect.h"

namespace {

using namespace dressup_test;
using Car = PersonajInit::Car;
using Pick = std::pair<int, int>;  // category, item

// Each row is a complete statement of the outcome: whatever it leaves out is expected to be zero,
// hidden or never played. The keys must match the field, layer and sparkle names letter for
// letter, because the test looks them up by text.
struct RuleCase {
  const char* label;
  std::string_view scene;
  std::vector<Pick> picks;
  // Record fields expected non-zero; every other field must be 0.
  std::map<std::string, int> record;  // by field name
  std::set<std::string> visible;         // garment layers shown; the others hidden
  // Categories share sparkles, so the key is often not the garment's own name: trousers and tights
  // play "Fusta", necklaces and jackets play "Bluza", and tiaras play "Coafura". Putting something
  // on counts once and taking it off adds nothing.
  std::map<std::string, int> sparkles;   // play counts; unlisted sparkles never played
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// row.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }

const std::vector<RuleCase>& Cases() {
  // In the first row, tab 2 item 3 puts on a skirt, then tab 3 item 2 puts on trousers: IDFusta
  // returns to 0, IDPantaloni is 2, and "Fusta" has played twice. In the row with tights 2, 2 and
  // 11, they go on, off and on again, so "Fusta" also plays twice while the jacket stays.
  static const std::vector<RuleCase> cases{
      {"skirt 3 then trousers 2: trousers replace the skirt", kFuste, {{2, 3}, {3, 2}},
       {{"IDPantaloni", 2}}, {"Pantaloni"}, {{"Fusta", 2}}},
      {"trousers 2 then skirt 3: the skirt replaces the trousers", kFuste, {{3, 2}, {2, 3}},
       {{"IDFusta", 3}}, {"Fusta"}, {{"Fusta", 2}}},
      {"trousers 2 twice: taken off, no sparkle the second time", kFuste, {{3, 2}, {3, 2}},
       {}, {}, {{"Fusta", 1}}},
      {"skirt 3, trousers 2, trousers 2: the skirt does not come back", kFuste, {{2, 3}, {3, 2}, {3, 2}},
       {}, {}, {{"Fusta", 2}}},
      {"blouse 2, skirt 4, trousers 1: three sparkles", kFuste, {{1, 2}, {2, 4}, {3, 1}},
       {{"IDBluza", 2}, {"IDPantaloni", 1}}, {"Bluza", "Pantaloni"}, {{"Bluza", 1}, {"Fusta", 2}}},
      {"skirt 4 twice", kFuste, {{2, 4}, {2, 4}}, {}, {}, {{"Fusta", 1}}},
      {"blouse 5 then another blouse 7", kFuste, {{1, 5}, {1, 7}},
       {{"IDBluza", 7}}, {"Bluza"}, {{"Bluza", 2}}},
      {"necklace 9 once", kFuste, {{4, 9}}, {{"IDColier", 9}}, {"Colier"}, {{"Bluza", 1}}},
      {"necklace 9 twice", kFuste, {{4, 9}, {4, 9}}, {}, {}, {{"Bluza", 1}}},
      {"tiara, purse and shoes 12 (two digits)", kFuste, {{5, 2}, {6, 3}, {7, 12}},
       {{"IDCoronita", 2}, {"IDPoseta", 3}, {"IDPantofi", 12}},
       {"Coronita", "Poseta", "Pantofi"}, {{"Coafura", 1}, {"Poseta", 1}, {"Pantofi", 1}}},
      {"skirt scene hairstyle 4", kFuste, {{0, 4}}, {{"IDCoafura", 4}}, {}, {{"Coafura", 1}}},
      {"hairstyle 4 twice: back to the default hair", kFuste, {{0, 4}, {0, 4}}, {}, {}, {{"Coafura", 1}}},
      {"dress 5 then jacket 1: the dress stays", kRochie, {{1, 5}, {2, 1}},
       {{"IDRochie", 5}, {"IDJacheta", 1}}, {"Rochie", "Jacheta"}, {{"Rochie", 1}, {"Bluza", 1}}},
      {"tights 4", kRochie, {{3, 4}}, {{"IDColanti", 4}}, {"Colanti"}, {{"Fusta", 1}}},
      {"dress 3, jacket 6, tights 2", kRochie, {{1, 3}, {2, 6}, {3, 2}},
       {{"IDRochie", 3}, {"IDJacheta", 6}, {"IDColanti", 2}}, {"Rochie", "Jacheta", "Colanti"},
       {{"Rochie", 1}, {"Bluza", 1}, {"Fusta", 1}}},
      {"dress 2 twice", kRochie, {{1, 2}, {1, 2}}, {}, {}, {{"Rochie", 1}}},
      {"jacket 6 then tights 2 off and on keeps the jacket", kRochie, {{2, 6}, {3, 2}, {3, 2}, {3, 11}},
       {{"IDJacheta", 6}, {"IDColanti", 11}}, {"Jacheta", "Colanti"}, {{"Bluza", 1}, {"Fusta", 2}}},
      {"dress scene tiara 7 twice and purse 1", kRochie, {{5, 7}, {5, 7}, {6, 1}},
       {{"IDPoseta", 1}}, {"Poseta"}, {{"Coafura", 1}, {"Poseta", 1}}},
      {"dress scene hairstyle 12", kRochie, {{0, 12}}, {{"IDCoafura", 12}}, {}, {{"Coafura", 1}}},
  };
  return cases;
}

class GarmentRules : public testing::TestWithParam<RuleCase> {
 protected:
  // The record and the selected tab are static and outlive a test, so they have to be cleared
  // before a scene opens on them.
  void SetUp() override { ResetGameState(); }
};

TEST_P(GarmentRules, ClicksGiveTheRecordLayersAndSparkles) {
  const RuleCase& c = GetParam();
  GameHarness game;
  game.Open(std::string(c.scene));
  for (const auto& [category, item] : c.picks) {
    // An item click acts on the current category, so the tab comes first. It is clicked again even
    // when the category repeats, which also shows that reopening a tab leaves the worn item alone.
    ASSERT_TRUE(game.Click(TabPath(c.scene, category)));
    ASSERT_TRUE(game.Click(ItemPath(item)));
  }

  const Car& car = PersonajInit::MainCharacter;
  // Going through every field, and not just the ones the row names, catches a pick that writes to
  // a field it should leave alone.
  for (const auto& f : PersonajInit::Fields()) {
    const auto want = c.record.find(std::string(f.name));
    EXPECT_EQ(car.*f.member, want == c.record.end() ? 0 : want->second) << f.name;
  }
  for (const GarmentLayer& g : GarmentLayers()) {

    // Hidden is read here as Find returning null. The view test below needs the hidden objects
    // themselves, so it takes them from the view's own pointers.
    eng::GameObject* layer = game.Find("Canvas/Character/" + std::string(g.object));
    const bool shown = c.visible.count(g.object) > 0;
    if (shown) {
      ASSERT_NE(layer, nullptr) << g.object << " should be shown";
      EXPECT_EQ(PictureOf(layer), "Sprites/personaj dressup/E-" + std::string(g.picture) + std::to_string(car.*g.field));
    } else {
      EXPECT_EQ(layer, nullptr) << g.object << " should be hidden";
    }
  }
  // The hair is always drawn, picture 0 when nothing is chosen.
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Coafura")),
            "Sprites/personaj dressup/E-L2-coafura" + std::to_string(car.IDCoafura));

  for (const char* s : kSparkles) {
    auto* effect = game.Get<eng::ParticleEffect>("Canvas/Sparkles/" + std::string(s));
    ASSERT_NE(effect, nullptr) << s;
    const auto want = c.sparkles.find(s);
    // The count is exact, so an extra play when a garment comes off fails just as a missing one
    // does.
    EXPECT_EQ(effect->playCount(), want == c.sparkles.end() ? 0 : want->second) << "sparkle " << s;
  }
  // Each pick logs its category and item.
  const auto& [lastCategory, lastItem] = c.picks.back();
  EXPECT_TRUE(eng::Logger::Contains(std::to_string(lastCategory) + " " + std::to_string(lastItem)));
}

INSTANTIATE_TEST_SUITE_P(BothScenes, GarmentRules, testing::ValuesIn(Cases()));

// The view's own hiding steps, seen on a character that wears every garment
// at once (as a redraw of a whole record shows it): a new garment hides exactly
// the layers of its row, and taking it off hides only its own layer.
struct HideCase {
  std::string_view scene;
  int category;
  const char* layer;            // the layer the category draws
  std::set<std::string> hides;  // what a new pick hides besides
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.scene << " category " << c.category; }

class ViewHiding : public testing::TestWithParam<HideCase> {
 protected:
  void SetUp() override { ResetGameState(); }
};

TEST_P(ViewHiding, ANewGarmentHidesItsRowAndTakingItOffHidesOnlyItself) {
  const HideCase& c = GetParam();
  for (const int item : {5, 2}) {  // 5 is a new pick; 2 is the one worn, so it comes off
    SCOPED_TRACE(item == 5 ? "new pick" : "taken off");
    // A new game for each pass, so that layers hidden by the new pick don't carry over into the
    // pass that takes the garment off.
    GameHarness game;
    game.Open(std::string(c.scene));
    auto* view = game.Get<LoadCharacterFull>("Canvas/Character");
    ASSERT_NE(view, nullptr);
    // Written straight into the record because clicks can't build this state: putting on trousers
    // clears the skirt, for example. With every layer drawn first, each one that the click hides
    // can be seen to go.
    for (const GarmentLayer& g : GarmentLayers()) PersonajInit::MainCharacter.*g.field = 2;
    view->LoadAllCloths();

    ASSERT_TRUE(game.Click(TabPath(c.scene, c.category)));
    ASSERT_TRUE(game.Click(ItemPath(item)));

    const std::map<std::string, eng::GameObject*> layers{
        {"Bluza", view->Bluza},     {"Colier", view->Colier},   {"Colanti", view->Colanti},
        {"Fusta", view->Fusta},     {"Pantaloni", view->Pantaloni}, {"Coronita", view->Coronita},
        {"Rochie", view->Rochie},   {"Jacheta", view->Jacheta}, {"Poseta", view->Poseta},
        {"Pantofi", view->Pantofi}};
    for (const auto& [name, layer] : layers) {
      ASSERT_NE(layer, nullptr) << name;
      // The category's own layer is hidden only in the pass that takes it off, and another layer
      // only when the pick is new and the row lists it. For skirts, item 5 hides Pantaloni and
      // Rochie and leaves the other eight shown; item 2 hides Fusta alone.
      const bool hidden = name == c.layer ? item == 2 : item == 5 && c.hides.count(name) > 0;
      // The layer's own flag is checked, so the state of its parents plays no part.
      EXPECT_EQ(layer->activeSelf(), !hidden) << name;
    }
    if (item == 5) {
      const GarmentLayer* drawn = nullptr;
      // The string_view makes this a comparison of text; two plain char pointers would be compared
      // by address.
      for (const GarmentLayer& g : GarmentLayers())
        if (std::string_view(g.object) == c.layer) drawn = &g;
      ASSERT_NE(drawn, nullptr);
      EXPECT_EQ(PictureOf(layers.at(c.layer)), "Sprites/personaj dressup/E-" + std::string(drawn->picture) + "5");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothScenes, ViewHiding,
    testing::Values(HideCase{kFuste, 1, "Bluza", {"Rochie", "Jacheta"}},
                    // The menu also clears the tights, but the view never drew them in this scene.
                    HideCase{kFuste, 2, "Fusta", {"Pantaloni", "Rochie"}},
                    HideCase{kFuste, 3, "Pantaloni", {"Rochie", "Colanti", "Fusta"}},
                    HideCase{kRochie, 1, "Rochie", {"Bluza", "Pantaloni", "Fusta"}},
                    HideCase{kRochie, 2, "Jacheta", {"Bluza"}},
                    HideCase{kRochie, 3, "Colanti", {"Pantaloni"}}),
    [](const testing::TestParamInfo<HideCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs each to
      // be unique; scene plus category gives both, as in "DressupFusteCategory1".
      return std::string(i.param.scene) + "Category" + std::to_string(i.param.category);
    });

}  // namespace
