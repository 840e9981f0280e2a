// [Posts][Album] the album when another copy of the game writes it too, and
// the cap on what is written: a deletion removes the shown post from the
// album as the file holds it now, a post goes in front of that album, and an
// album too large for the reader is never written.
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterTestSupport.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Text.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

class SharedAlbum : public posts_test::PostsFixture {
 protected:
  ~SharedAlbum() override {
    SoundManager::ActiveAds = ads_;
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
  }
  void OpenBrowser(const Serilizer& album) {
    WriteAlbum(album);
    game.Open("Album");
    ASSERT_TRUE(game.Click("Canvas/MyPosts/Open"));
  }
  int ShownLikes() {
    const char* layout = game.Find("Tableta/PrefMakeup") ? "PrefMakeup" : "PrefDressup";
    auto* t = game.Get<eng::Text>(std::string("Tableta/") + layout + "/Likes");
    return t ? std::stoi(t->text) : -1;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : game.logs.Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  bool ads_ = SoundManager::ActiveAds;
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max;
  RecordGuard record;
  GameHarness game;
};

TEST_F(SharedAlbum, ADeletionRemovesTheShownPostFromTheAlbumAsItIsNow) {
  OpenBrowser(Album(3));
  ASSERT_TRUE(game.Click("Tableta/Next"));  // Post(1) is shown
  ASSERT_EQ(ShownLikes(), Post(1).NrLikeuri);
  // Meanwhile another copy posted twice.
  Serilizer now = Album(3);
  now.Poze.insert(now.Poze.begin(), {Post(10), Post(11)});
  WriteAlbum(now);

  ASSERT_TRUE(game.Click("Tableta/Delete"));
  const Serilizer expected{{Post(10), Post(11), Post(0, true), Post(2, true)}};
  EXPECT_EQ(ReadAlbum(), expected);
  // The browser shows the album as it now is, on the next older post.
  EXPECT_EQ(ShownLikes(), Post(2).NrLikeuri);
  EXPECT_EQ(LoadPhotos::Max, 3);
}

TEST_F(SharedAlbum, APostAnotherCopyDeletedIsNotDeletedTwice) {
  OpenBrowser(Album(3));  // Post(0) shown
  const Serilizer now{{Album(3).Poze[1], Album(3).Poze[2]}};
  WriteAlbum(now);
  const std::string before = posts_test::ReadFile(AlbumFile());

  ASSERT_TRUE(game.Click("Tableta/Delete"));
  EXPECT_EQ(posts_test::ReadFile(AlbumFile()), before);
  EXPECT_TRUE(Logged("already gone"));
  EXPECT_EQ(ShownLikes(), Post(1).NrLikeuri);
}

TEST_F(SharedAlbum, OfTwoEqualPostsTheOneNearestItsPlaceGoes) {
  Serilizer album{{Post(5), Post(1), Post(5)}};
  OpenBrowser(album);
  ASSERT_TRUE(game.Click("Tableta/Prev"));  // position 2
  ASSERT_TRUE(game.Click("Tableta/Delete"));
  EXPECT_EQ(ReadAlbum(), (Serilizer{{Post(5), Post(1)}}));
}

TEST_F(SharedAlbum, APostGoesInFrontOfWhatTheFileHoldsWhenItIsMade) {
  game.Open("Makeup");
  ASSERT_TRUE(game.Click("PostButtons/Tablet"));
  ASSERT_TRUE(game.Click("Tableta/Controls/Post"));
  ASSERT_EQ(ReadAlbum().Poze.size(), 1u);
  // Another copy rewrote the album since.
  WriteAlbum(Album(3, 20));
  game.Wait(1.0);
  ASSERT_TRUE(game.Click("Tableta/Close"));
  ASSERT_TRUE(game.Click("PostButtons/Tablet"));
  ASSERT_TRUE(game.Click("Tableta/Controls/Post"));
  const Serilizer album = ReadAlbum();
  ASSERT_EQ(album.Poze.size(), 4u);
  EXPECT_EQ(album.Poze[1], Post(20, true));
  EXPECT_EQ(album.Poze[3], Post(22, true));
}

// ---------------------------------------------------------------------------
// The cap

TEST_F(SharedAlbum, TheCappedTextIsTheSameTextUntilTheCap) {
  const Serilizer album = Album(11);
  const std::string text = SerilizeElements::ToText(album);
  EXPECT_EQ(SerilizeElements::ToTextWithin(album, text.size()), text);
  EXPECT_EQ(SerilizeElements::ToTextWithin(album, text.size() - 1), std::nullopt);
  EXPECT_EQ(SerilizeElements::ToTextWithin(Serilizer{}, 11), "{\"Poze\":[]}");
}

TEST_F(SharedAlbum, AnAlbumTooLargeToReadBackIsNeverWritten) {
  const std::size_t cap = eng::MaxBytesOf(eng::FileKind::DataFile);
  // Empty posts read as posts with every default; written back in full they
  // would take a hundred times the room.
  std::string emptyPosts = "{\"Poze\":[{}";
  while (emptyPosts.size() + 5 < cap) emptyPosts += ",{}";
  emptyPosts += "]}";
  // Real posts up to the cap, the oldest an empty one: the new post is
  // longer than the one it pushes out.
  std::string fullSized = "{\"Poze\":[";
  for (int i = 0;; ++i) {
    const std::string one = SerilizeElements::ToText(Serilizer{{Post(i)}});  // {"Poze":[...]}
    const std::string post = one.substr(9, one.size() - 11) + ",";
    if (fullSized.size() + post.size() + 5 > cap) break;
    fullSized += post;
  }
  fullSized += "{}]}";
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"empty posts", emptyPosts},
                                   std::pair<std::string, std::string>{"full-sized posts", fullSized}}) {
    SCOPED_TRACE(name);
    ASSERT_LE(text.size(), cap);
    ASSERT_TRUE(SerilizeElements::FromText(text)) << "the reader takes it";
    posts_test::WriteFile(AlbumFile(), text);
    game.Open("Makeup");
    ASSERT_TRUE(game.Click("PostButtons/Tablet"));
    ASSERT_TRUE(game.Click("Tableta/Controls/Post"));
    EXPECT_EQ(posts_test::ReadFile(AlbumFile()), text) << "the old album must stay byte for byte";
    EXPECT_TRUE(Logged("not written"));
    auto* notice = game.Get<eng::Text>("Notice/Text");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, SerilizeElements::FullMessage());
    // The message goes away on its own.
    game.Wait(5.0);
    EXPECT_EQ(game.Find("Notice"), nullptr);
  }
}

}  // namespace
