// [Posts][Wear] "Wear this look" in the album's post view: the stored record
// goes on the girl and the studio it came from opens with exactly that look,
// once; the next visit starts fresh as always.
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterTestSupport.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "posts/WearLook.h"
#include "settings/SoundManager.h"
#include "shell/Tranzition.h"
#include "support/GameHarness.h"

namespace {

using Car = PersonajInit::Car;

// The destructor puts back the game-wide values that opening an album post and entering a studio
// can change, so that one test's worn look does not leak into the next.
class WearLookTest : public posts_test::PostsFixture {
 protected:
  ~WearLookTest() override {
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
    SoundManager::CoafuraMakeup = hair_;
    SoundManager::NrClickuri = clicks_;
    Tranzition::SceneIDs = sceneIds_;
  }
  // All the numbers differ, so a value landing in the wrong field shows up in the comparison. No
  // clothes are set; the flag alone marks this as a makeup post.
  static FinalObject MakeupPost() {
    FinalObject p;
    p.Makeup = true;
    Car& c = p.Character;
    c.IDMRuj = 5;
    c.IDMBlush = 12;
    c.IDMFard = 3;
    c.IDMGene = 7;
    c.IDMSprancene = 2;
    c.IDMOchi = 9;
    c.IDCoafura = 11;
    p.NrLikeuri = 77;
    p.IDBackground = 2;
    return p;
  }
  // The makeup flag keeps its default. The dress and the tights are what send this record to the
  // dress studio.
  static FinalObject DressPost() {
    FinalObject p;
    Car& c = p.Character;
    c.IDMRuj = 4;
    c.IDMGene = 10;
    c.IDCoafura = 6;
    c.IDRochie = 8;
    c.IDJacheta = 2;
    c.IDColanti = 5;
    c.IDPantofi = 12;
    c.IDPoseta = 1;
    p.NrLikeuri = 120;
    p.IDBackground = 3;
    return p;
  }
  // Has neither dress nor tights, so it belongs to the skirt studio.
  static FinalObject SkirtPost() {
    FinalObject p;
    Car& c = p.Character;
    c.IDMBlush = 1;
    c.IDBluza = 9;
    c.IDFusta = 4;
    c.IDColier = 3;
    c.IDCoronita = 2;
    p.NrLikeuri = 60;
    p.IDBackground = 1;
    return p;
  }
  // Opens post `at` in the album's post view and presses "Wear this look".
  void WearPost(const Serilizer& album, int at) {
    // The album must be on disk before the scene that shows it opens.
    WriteAlbum(album);
    game.Open("Album");
    ASSERT_TRUE(game.Click("Canvas/MyPosts/Open"));
    for (int i = 0; i < at; ++i) ASSERT_TRUE(game.Click("Tableta/Next"));
    // Makes sure the right post is showing before it is worn. The view opens on post 0, so `at`
    // presses of Next lead to post `at`. A failed assertion leaves only this helper, so callers
    // still check where they arrived.
    ASSERT_EQ(LoadPhotos::CurrentPhoto, at);
    ASSERT_TRUE(game.Click("Tableta/Wear"));
  }
  // Frames until the studio has started; false when it never comes.
  bool ArriveIn(const std::string& studio) {
    // Gives up after 120 frames. Once the scene is active, two more frames let its objects start,
    // so that the look and layers can be read.
    for (int n = 0; n < 24 * 5; ++n) {
      game.Frames(1);
      if (eng::SceneManager::GetActiveSceneName() == studio) {
        game.Frames(2);
        return true;
      }
    }
    return false;
  }
  std::string Layer(const std::string& path) {
    eng::GameObject* o = game.Find(path);
    if (!o) return "";
    const auto* image = o->GetComponent<eng::Image>();
    return image && image->sprite ? image->sprite->path : "<none>";
  }

  // Members are initialised in the order they are declared, so these copies are taken before the
  // harness below exists and can change the originals.
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max;
  int hair_ = SoundManager::CoafuraMakeup, clicks_ = SoundManager::NrClickuri;
  int sceneIds_ = Tranzition::SceneIDs;
  RecordGuard record;
  GameHarness game;
};

TEST_F(WearLookTest, AMakeupPostOpensTheMakeupStudioWithExactlyItsRecord) {
  Serilizer album;
  album.Poze = {DressPost(), MakeupPost()};
  WearPost(album, 1);
  ASSERT_TRUE(ArriveIn("Makeup"));
  EXPECT_EQ(PersonajInit::MainCharacter, MakeupPost().Character) << "neither the new-look reset nor the menu zeroed it";
  // The hairstyle is kept in a second place besides the record, and both must say 11.
  EXPECT_EQ(SoundManager::CoafuraMakeup, 11) << "the hairstyle counts as this studio's pick";
  EXPECT_EQ(Layer("Canvas/Character/Ruj"), "Sprites/personaj makeup/E-L1-ruj5");
  EXPECT_EQ(Layer("Canvas/Character/Blush"), "Sprites/personaj makeup/E-L1-blush12");
  EXPECT_EQ(Layer("Canvas/Character/Coafura"), "Sprites/personaj makeup/E-L1-coafura11");
  EXPECT_FALSE(game.Get<eng::Button>("Canvas/History/Undo")->interactable) << "the worn look is where the visit starts";

  // The next visit is a fresh start again.
  game.Open("Makeup");
  // The same studio opened directly must come up empty, which shows the worn look was used up by
  // the first visit.
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
}

TEST_F(WearLookTest, ADressPostOpensTheDressStudioWithExactlyItsRecord) {
  Serilizer album;
  album.Poze = {DressPost(), MakeupPost()};
  WearPost(album, 0);
  ASSERT_TRUE(ArriveIn("DressupRochie"));
  EXPECT_EQ(PersonajInit::MainCharacter, DressPost().Character) << "the entry's ResetCloths left it on";
  EXPECT_EQ(Layer("Canvas/Character/Rochie"), "Sprites/personaj dressup/E-rochie8");
  EXPECT_EQ(Layer("Canvas/Character/Jacheta"), "Sprites/personaj dressup/E-jacheta2");
  EXPECT_EQ(Layer("Canvas/Character/Pantofi"), "Sprites/personaj dressup/E-pantofi12");
  // The same hairstyle number has its own drawing in the dress studios, "L2" here against "L1" in
  // the makeup studio.
  EXPECT_EQ(Layer("Canvas/Character/Coafura"), "Sprites/personaj dressup/E-L2-coafura6");

  // Worn again, it can be changed and undone like any look.
  ASSERT_TRUE(game.Click("Canvas/Tabs/Rochii"));
  // Replaces dress 8 with dress 1. The undo must then restore the whole record, not just the
  // dress.
  ASSERT_TRUE(game.Click("Canvas/Items/Item1"));
  ASSERT_TRUE(game.Click("Canvas/History/Undo"));
  EXPECT_EQ(PersonajInit::MainCharacter, DressPost().Character);

  game.Open("DressupRochie");
  EXPECT_EQ(PersonajInit::MainCharacter.IDRochie, 0) << "a later entry resets the clothes as usual";
}

TEST_F(WearLookTest, ASkirtPostOpensTheSkirtStudio) {
  Serilizer album;
  album.Poze = {SkirtPost()};
  WearPost(album, 0);
  ASSERT_TRUE(ArriveIn("DressupFuste"));
  // Comparing the whole record also covers the blush, necklace and tiara, which the layer checks
  // below leave out.
  EXPECT_EQ(PersonajInit::MainCharacter, SkirtPost().Character);
  EXPECT_EQ(Layer("Canvas/Character/Fusta"), "Sprites/personaj dressup/E-fusta4");
  EXPECT_EQ(Layer("Canvas/Character/Bluza"), "Sprites/personaj dressup/E-bluza9");
}

// Covers the choice of studio without a scene. The makeup flag gives the makeup studio, tights are
// enough for the dress studio even without a dress, and a bag alone falls to the skirt studio.
TEST_F(WearLookTest, TheStudioOfAPost) {
  FinalObject accessoriesOnly;
  accessoriesOnly.Character.IDPoseta = 3;
  FinalObject tightsOnly;
  tightsOnly.Character.IDColanti = 1;
  EXPECT_EQ(WearLook::StudioOf(MakeupPost()), "Makeup");
  EXPECT_EQ(WearLook::StudioOf(DressPost()), "DressupRochie");
  EXPECT_EQ(WearLook::StudioOf(tightsOnly), "DressupRochie");
  EXPECT_EQ(WearLook::StudioOf(SkirtPost()), "DressupFuste");
  EXPECT_EQ(WearLook::StudioOf(accessoriesOnly), "DressupFuste");
}

}  // namespace
