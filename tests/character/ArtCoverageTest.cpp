// [Character][Art] every picture the naming rules can ask for is packaged:
// character layers in both sizes, item buttons, tabs and eyelids.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "character/SpritePaths.h"
#include "dressup/ControlMenu.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"

namespace {

using sprites::kItemsPerCategory;

// Every path the game can form, enumerated from the same rules it uses.
std::set<std::string> EveryNamedPicture() {
  std::set<std::string> paths;
  auto items = [&](std::string_view prefix, int first) {
    for (int i = first; i <= kItemsPerCategory; ++i) paths.insert(sprites::Numbered(prefix, i));
  };

  for (int c = 0; c < static_cast<int>(SelectItemMenu::ItemNames.size()); ++c) {
    const int first = sprites::HasPictureZero(c) ? 0 : 1;
    items(sprites::CloseLayerPrefix(c), first);
    items(sprites::FullMakeupPrefix(c), first);
    for (int k = 1; k <= kItemsPerCategory; ++k) paths.insert(sprites::MakeupButton(c, k));
    // The makeup studio's round tabs.
    paths.insert("Sprites/ui/tab-" + std::string(SelectItemMenu::ItemNames[static_cast<size_t>(c)]));
  }
  for (std::string_view name : SelectItemMenuDressup::ItemNames) {
    items(sprites::FullGarmentPrefix(name), name == "coafura" ? 0 : 1);
    for (int k = 1; k <= kItemsPerCategory; ++k) paths.insert(sprites::DressupButton(name, k));
  }
  const ControlMenu tabs;
  for (const auto* table : {&tabs.numeButoane, &tabs.numeButoane2})
    for (const std::string& name : *table)
      for (bool on : {true, false}) paths.insert(sprites::TabPicture(name, on));

  for (const char* lid : {"Sprites/personaj LS/pozitie_clipit1", "Sprites/personaj LS/pozitie_clipit2",
                          "Sprites/pers intro/pozitie_clipit1-intro", "Sprites/pers intro/pozitie_clipit2-intro"})
    paths.insert(lid);
  return paths;
}

TEST(ArtCoverage, EveryPictureTheRulesNameIsPackaged) {
  const std::set<std::string> paths = EveryNamedPicture();
  std::string missing;
  int missingCount = 0;
  for (const std::string& p : paths) {
    if (std::filesystem::exists(std::string(GS_TEST_ASSET_DIR) + "/" + p + ".png")) continue;
    if (++missingCount <= 40) missing += "\n  " + p;
  }
  EXPECT_EQ(missingCount, 0) << "missing pictures:" << missing;
}

TEST(ArtCoverage, TheRulesNameTheWholeCatalogue) {
  const std::set<std::string> paths = EveryNamedPicture();
  auto count = [&](std::string_view prefix) {
    int n = 0;
    for (const auto& p : paths) n += p.starts_with(prefix) ? 1 : 0;
    return n;
  };
  // Five layers with a picture 0 (13 each) and two without (12 each), per size.
  EXPECT_EQ(count("Sprites/personaj makeup/E-L1-"), 5 * 13 + 2 * 12);
  // Eleven tab names, on and off.
  EXPECT_EQ(count("Sprites/butoane/btn-"), 22);
  // Six makeup categories of their own; the hairstyle shares the dress-up buttons.
  EXPECT_EQ(count("Sprites/btn-elemente-makeup/"), 6 * 12);
  EXPECT_EQ(count("Sprites/btn-elemente-dressup/"), 11 * 12);
  // Written out by hand, so a wrong rule cannot agree with itself.
  for (const char* literal : {"Sprites/personaj makeup/E-L1-ruj5", "Sprites/personaj dressup/E-L2-coafura0",
                              "Sprites/btn-elemente-dressup/B-bluza10", "Sprites/butoane/btn-coafuri-ON"}) {
    SCOPED_TRACE(literal);
    EXPECT_TRUE(paths.contains(literal));
  }
}

}  // namespace
