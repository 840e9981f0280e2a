// [Posts][AlbumUndo] the post view's "3 / 11" and the few seconds after a
// deletion when Undo puts the post back, with the album file as it was to
// the byte.
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "settings/SoundManager.h"
#include "shell/Tranzition.h"
#include "support/GameHarness.h"

namespace {

// Three posts in a hand-spaced file: not what the game would write, so a
// restore that wrote the album again instead of the old bytes would show.
const char* kSpacedAlbum = R"({ "Poze": [
  {"Character": {"IDMRuj": 5}, "Makeup": true, "NrLikeuri": 71, "IDBackground": 1},
  {"Character": {"IDRochie": 3, "IDPantofi": 2}, "Makeup": false, "NrLikeuri": 82, "IDBackground": 2},
  {"Character": {"IDMBlush": 9}, "Makeup": true, "NrLikeuri": 93, "IDBackground": 3}
] }
)";

// The fixture puts the LoadPhotos and SoundManager statics back in its destructor body, which runs
// before the harness member is destroyed, so one test's position in the album cannot leak into the
// next.
class AlbumUndo : public posts_test::PostsFixture {
 protected:
  ~AlbumUndo() override {
    SoundManager::ActiveAds = ads_;
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
  }
  // The file has to be written before the scene opens, because the album is read from it. A failed
  // assertion here only leaves this helper; the calling test still runs on.
  void OpenWith(const std::string& fileText) {
    posts_test::WriteFile(AlbumFile(), fileText);
    game.Open("Album");
    ASSERT_TRUE(game.Click("Canvas/MyPosts/Open"));
  }
  std::string Counter() { return game.Get<eng::Text>("Tableta/Counter")->text; }
  std::string File() const { return posts_test::ReadFile(AlbumFile()); }
  // Finds out which of the two layouts is up and reads its like count. The three posts have
  // different counts (71, 82, 93), so the number tells which post is in view.
  int ShownLikes() {
    const char* layout = game.Find("Tableta/PrefMakeup") ? "Tableta/PrefMakeup/Likes" : "Tableta/PrefDressup/Likes";
    return std::stoi(game.Get<eng::Text>(layout)->text);
  }

  // Members initialise in declaration order, so these copies are taken before the harness exists.
  // Keep them above it.
  bool ads_ = SoundManager::ActiveAds;
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max;
  RecordGuard record;
  GameHarness game;
};

TEST_F(AlbumUndo, ThePostViewCountsThePosts) {
  OpenWith(kSpacedAlbum);
  EXPECT_EQ(Counter(), "1 / 3");
  ASSERT_TRUE(game.Click("Tableta/Next"));
  EXPECT_EQ(Counter(), "2 / 3");
  ASSERT_TRUE(game.Click("Tableta/Prev"));
  // From post 2 the first Prev gives 1 and this one steps past the start to 3.
  ASSERT_TRUE(game.Click("Tableta/Prev"));
  EXPECT_EQ(Counter(), "3 / 3") << "wraps round like the post";
  game.Wait(2.1);  // the delete button's cooldown
  ASSERT_TRUE(game.Click("Tableta/Delete"));
  // The last post was the one deleted, so no later post can take its place and the view falls back
  // to the new last one.
  EXPECT_EQ(Counter(), "2 / 2");
}

TEST_F(AlbumUndo, UndoPutsTheDeletedPostBackAndTheFileByteForByte) {
  OpenWith(kSpacedAlbum);
  ASSERT_TRUE(game.Click("Tableta/Next"));
  game.Wait(2.1);
  EXPECT_EQ(game.Find("Deleted"), nullptr) << "no bar before a deletion";
  ASSERT_TRUE(game.Click("Tableta/Delete"));
  ASSERT_NE(File(), kSpacedAlbum) << "the deletion is written at once";
  EXPECT_EQ(ReadAlbum().Poze.size(), 2u);
  ASSERT_NE(game.Find("Deleted/Undo"), nullptr) << "Post deleted - Undo";
  // Post 2 (82 likes) is gone and the post after it, with 93, has taken its position.
  EXPECT_EQ(ShownLikes(), 93) << "the view moved on to the next post";

  ASSERT_TRUE(game.Click("Deleted/Undo"));
  EXPECT_EQ(File(), kSpacedAlbum);
  EXPECT_EQ(game.Find("Deleted"), nullptr);
  EXPECT_EQ(Counter(), "2 / 3");
  EXPECT_EQ(ShownLikes(), 82) << "back on the post that was deleted";
  // The list in memory must grow back too, not just the file.
  EXPECT_EQ(game.Get<LoadPhotos>("Album")->Seriz.Poze.size(), 3u);
}

TEST_F(AlbumUndo, TheOfferEndsAfterAFewSeconds) {
  OpenWith(kSpacedAlbum);
  game.Wait(2.1);
  ASSERT_TRUE(game.Click("Tableta/Delete"));
  // The text after the deletion, kept to show that the late undo writes nothing.
  const std::string deleted = File();
  ASSERT_NE(game.Find("Deleted"), nullptr);
  // The length of the offer is read from the component, so the test still holds if that duration
  // is changed.
  game.Wait(game.Get<LoadPhotos>("Album")->UndoSeconds + 0.1);
  EXPECT_EQ(game.Find("Deleted"), nullptr);
  // Called directly, since the bar and its button are gone by now.
  game.Get<LoadPhotos>("Album")->UndoDelete();  // too late: nothing happens
  EXPECT_EQ(File(), deleted);
  EXPECT_EQ(Counter(), "1 / 2");
}

TEST_F(AlbumUndo, UndoingTheLastPostsDeletionReopensTheAlbum) {
  const std::string one = R"({"Poze":[{"Character":{"IDMRuj":4},"Makeup":true,"NrLikeuri":64,"IDBackground":2}]})";
  OpenWith(one);
  game.Wait(2.1);
  ASSERT_TRUE(game.Click("Tableta/Delete"));
  EXPECT_EQ(game.Find("Tableta"), nullptr) << "an empty album closes the tablet";
  EXPECT_FALSE(game.Get<eng::Button>("Canvas/MyPosts/Open")->interactable);
  // The bar is found at the root and not under the tablet, so it can still be clicked after the
  // tablet has closed.
  ASSERT_TRUE(game.Click("Deleted/Undo"));
  EXPECT_EQ(File(), one);
  EXPECT_NE(game.Find("Tableta"), nullptr);
  EXPECT_EQ(Counter(), "1 / 1");
  EXPECT_TRUE(game.Get<eng::Button>("Canvas/MyPosts/Open")->interactable);
}

}  // namespace

namespace {

// The click on the invitation changes scene, so the scene static is saved before the harness is
// built and put back afterwards. Without a call to WriteAlbum the album opens empty.
class EmptyAlbum : public posts_test::PostsFixture {
 protected:
  ~EmptyAlbum() override { Tranzition::SceneIDs = sceneIds_; }
  int sceneIds_ = Tranzition::SceneIDs;
  GameHarness game;
};

TEST_F(EmptyAlbum, CreateALookGoesToTheTitlesStudios) {
  game.Open("Album");
  game.Frames(1);
  ASSERT_NE(game.Find("Canvas/Posts/Empty/CreateLook"), nullptr) << "an empty album invites a first look";
  ASSERT_TRUE(game.Click("Canvas/Posts/Empty/CreateLook"));
  // The scene change takes a number of frames: step one at a time, 96 at most, and stop once the
  // title is active. The check below fails if the limit ran out first.
  for (int n = 0; n < 24 * 4 && eng::SceneManager::GetActiveSceneName() != "Title"; ++n) game.Frames(1);
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Title");
}

TEST_F(EmptyAlbum, WithPostsThereIsNoInvitation) {
  WriteAlbum(Album(2));
  game.Open("Album");
  game.Frames(1);
  EXPECT_EQ(game.Find("Canvas/Posts/Empty/CreateLook"), nullptr);
}

}  // namespace
