// [Posts][Strings] the caption picture of a post is drawn in the player's
// language, on the tablet and when the album shows the post again; every
// language has all eight pictures.
#include <gtest/gtest.h>

#include "platform/resources/Resources.h"
#include "platform/services/Strings.h"
#include "platform/ui/Image.h"
#include "posts/PostsTestSupport.h"
#include "posts/TabletSprites.h"
#include "support/GameHarness.h"

namespace {

class CaptionLanguage : public posts_test::PostsFixture {
 protected:
  std::string Picture(const std::string& path) {
    auto* image = game.Get<eng::Image>(path);
    EXPECT_NE(image, nullptr) << path;
    return image && image->sprite ? image->sprite->path : std::string();
  }
  GameHarness game;
};

TEST_F(CaptionLanguage, TheTabletAndTheAlbumShowTheCaptionInThePlayersLanguage) {
  eng::Strings::SetLanguage("fr");
  game.Open("Makeup");
  ASSERT_TRUE(game.Click("Canvas/Tabs/Ruj"));
  ASSERT_TRUE(game.Click("PostButtons/Tablet"));
  ASSERT_TRUE(game.Click("Tableta/Controls/Caption2"));
  EXPECT_EQ(Picture("Tableta/Description"), "Sprites/tableta-makeup/E-descriere2-makeup-fr");
  ASSERT_TRUE(game.Click("Tableta/Controls/Post"));
  game.Wait(1);
  ASSERT_EQ(ReadAlbum().Poze.size(), 1u);
  EXPECT_EQ(ReadAlbum().Poze[0].IDDescription, 2) << "the album keeps the number, never the language";

  // The same post, seen again in German.
  eng::Strings::SetLanguage("de");
  game.Open("Album");
  game.Frames(2);
  ASSERT_TRUE(game.Click("Canvas/MyPosts/Open"));
  game.Frames(2);
  EXPECT_EQ(Picture("Tableta/PrefMakeup/Description"), "Sprites/tableta-makeup/E-descriere2-makeup-de");
}

TEST(CaptionPictures, EveryLanguageHasEveryCaptionPicture) {
  for (const std::string_view code : eng::Strings::kCodes)
    for (const auto studio : {tablet::Studio::Makeup, tablet::Studio::Dressup})
      for (int n = 0; n <= 4; ++n) {
        const std::string path = tablet::DescriptionIn(studio, n, code);
        EXPECT_NE(eng::Resources::LoadSprite(path), nullptr) << path;
        EXPECT_EQ(path == tablet::Description(studio, n), code == "en" || n == 0) << path;
      }
}

}  // namespace
