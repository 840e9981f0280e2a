// [Posts][Album] the real "Album" scene with real clicks: opening, paging with
// wrap-around, each post redrawn from its record, deleting down to an empty
// album, and a deletion whose write fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "character/CharacterTestSupport.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

class AlbumScene : public posts_test::PostsFixture {
 protected:
  // Puts back the static values that these tests change. They were copied when the fixture was
  // built, and other tests in the process share them.
  ~AlbumScene() override {
    SoundManager::ActiveAds = ads_;
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
  }
  // The file is written first because the scene reads the album as it opens.
  void Open(const Serilizer& album) {
    WriteAlbum(album);
    Open();
  }
  void Open() {
    game.Open("Album");
    // Fetched again on every open, since a pointer into the previously opened scene must not be
    // used.
    browser = game.Get<LoadPhotos>("Album");
    ASSERT_NE(browser, nullptr);
  }
  eng::Button* OpenButton() { return game.Get<eng::Button>("Canvas/MyPosts/Open"); }
  eng::Animator* Pulse() { return game.Get<eng::Animator>("Canvas/MyPosts"); }
  // Gives "(hidden)" when the label cannot be found, so a failed comparison prints something
  // readable instead of reading a null pointer.
  std::string Likes(const char* layout) {
    auto* t = game.Get<eng::Text>(std::string("Tableta/") + layout + "/Likes");
    return t ? t->text : "(hidden)";
  }
  // The stored like count tells the posts of Album() apart.
  int ShownLikes() {
    // One layout is shown at a time, so if PrefMakeup is not found the other is taken. With
    // neither on screen, stoi throws on "(hidden)" and the test fails.
    const char* layout = game.Find("Tableta/PrefMakeup") ? "PrefMakeup" : "PrefDressup";
    return std::stoi(Likes(layout));
  }
  int BannerRuleRuns() const {
    // Only whole lines equal to this text count, each adding 1 through the bool.
    int n = 0;
    // Each run of the show rules looks for a running transition first.
    for (const auto& l : game.logs.Lines()) n += l == "BannerAddControl: no active object named \"TranzitionOutNew\"";
    return n;
  }

  // These copies must stay above game: members are initialised in order, and the harness may
  // change the static values once it runs.
  bool ads_ = SoundManager::ActiveAds;
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max;
  RecordGuard record;
  GameHarness game;
  LoadPhotos* browser = nullptr;
};

TEST_F(AlbumScene, AnEmptyOrUnreadableAlbumCannotBeOpened) {
  // An empty file, a valid album without posts and a text that is no JSON must all end in the same
  // closed state.
  for (const char* text : {"", "{\"Poze\":[]}", "not json"}) {
    SCOPED_TRACE(text);
    posts_test::WriteFile(AlbumFile(), text);
    Open();
    EXPECT_FALSE(OpenButton()->interactable);
    EXPECT_FALSE(Pulse()->enabled());
    // Max is the last valid position, not the count: three posts give 2, and none give -1.
    EXPECT_EQ(LoadPhotos::Max, -1);
    EXPECT_EQ(game.Find("Tableta"), nullptr);
    // Reading never moves or rewrites the file.
    EXPECT_EQ(posts_test::ReadFile(AlbumFile()), text);
  }
}

TEST_F(AlbumScene, BackClosesAnOpenPostBeforeTheExitDialog) {
  Open(Album(2));
  game.Click("Canvas/MyPosts/Open");
  ASSERT_NE(game.Find("Tableta"), nullptr);
  // One Back does one thing: the first closes the tablet and must not also bring up the dialog,
  // which takes the second.
  game.Back();
  game.Frames(1);
  EXPECT_EQ(game.Find("Tableta"), nullptr) << "the open post closes first";
  EXPECT_EQ(game.Find("Canvas/Background/MenuClose/ExitDialog"), nullptr);
  game.Back();
  game.Frames(1);
  EXPECT_NE(game.Find("Canvas/Background/MenuClose/ExitDialog"), nullptr);
}

TEST_F(AlbumScene, PagingWrapsAtBothEndsAndEveryShowLogsThePosition) {
  Open(Album(3));
  EXPECT_TRUE(OpenButton()->interactable);
  EXPECT_TRUE(Pulse()->enabled());
  EXPECT_EQ(LoadPhotos::Max, 2);
  game.Click("Canvas/MyPosts/Open");
  ASSERT_NE(game.Find("Tableta"), nullptr);
  EXPECT_EQ(ShownLikes(), Post(0).NrLikeuri);
  EXPECT_TRUE(game.Get<eng::Button>("Tableta/Next")->interactable);
  // From position 0, three Next taps give 1, 2 and then 0 again. The first Prev wraps back to 2,
  // and two more return to 0.
  const struct {
    const char* button;
    int position;
  } steps[] = {{"Tableta/Next", 1}, {"Tableta/Next", 2}, {"Tableta/Next", 0},
               {"Tableta/Prev", 2}, {"Tableta/Prev", 1}, {"Tableta/Prev", 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.position));
    game.logs.Lines();
    // Cleared before each tap, so that the position found in the log was written by this tap and
    // not an earlier one.
    eng::Logger::Clear();
    game.Click(s.button);
    EXPECT_EQ(LoadPhotos::CurrentPhoto, s.position);
    EXPECT_EQ(ShownLikes(), Post(s.position).NrLikeuri);
    EXPECT_TRUE(eng::Logger::Contains(std::to_string(s.position)));
  }
}

TEST_F(AlbumScene, EachPostIsRedrawnFromItsOwnRecordInItsStudiosLayout) {
  Serilizer album;
  FinalObject makeup;
  makeup.Makeup = true;
  // The character ids differ from each other, so a value drawn on the wrong layer would show up in
  // the picture names.
  makeup.Character.IDMRuj = 7;
  makeup.Character.IDMBlush = 3;
  makeup.Character.IDCoafura = 4;
  makeup.NrLikeuri = 97;
  makeup.IDBackground = 2;
  // Filter 0 means no filter: the test expects no Filtru object at all, and the same goes for
  // sticker 0 in the second post.
  makeup.IDFiltere = 0;
  makeup.IDStickere = 3;
  makeup.IDDescription = 1;
  FinalObject dressup;
  dressup.Makeup = false;
  dressup.Character.IDFusta = 5;
  dressup.Character.IDBluza = 2;
  dressup.Character.IDCoafura = 6;
  dressup.NrLikeuri = 142;
  dressup.IDBackground = 4;
  dressup.IDFiltere = 3;
  dressup.IDStickere = 0;
  dressup.IDDescription = 0;  // posted before any caption was chosen
  album.Poze = {makeup, dressup};

  PersonajInit::MainCharacter = {};
  PersonajInit::MainCharacter.IDMRuj = 1;  // the live look, which the album must not use or change
  // Compared after each post is drawn: redrawing goes through the record's own look and must leave
  // the shared MainCharacter alone.
  const PersonajInit::Car live = PersonajInit::MainCharacter;
  Open(album);
  game.Click("Canvas/MyPosts/Open");

  EXPECT_EQ(game.Find("Tableta/PrefDressup"), nullptr);
  ASSERT_NE(game.Find("Tableta/PrefMakeup"), nullptr);
  EXPECT_EQ(Likes("PrefMakeup"), "97");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Frame")), "Sprites/tableta-makeup/fundal2-tableta-L1");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Description")), "Sprites/tableta-makeup/E-descriere1-makeup");
  EXPECT_EQ(game.Find("Tableta/PrefMakeup/Frame/Photo/Filtru"), nullptr);
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Frame/Photo/Sticker")), "Sprites/tableta-makeup/sticker3-L1");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Frame/Photo/Character/Ruj")), "Sprites/personaj makeup/E-L1-ruj7");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Frame/Photo/Character/Blush")), "Sprites/personaj makeup/E-L1-blush3");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefMakeup/Frame/Photo/Character/Coafura")), "Sprites/personaj makeup/E-L1-coafura4");
  // The record never sets this layer, so it must stay hidden and not show a default picture.
  EXPECT_EQ(game.Find("Tableta/PrefMakeup/Frame/Photo/Character/Fard"), nullptr);
  EXPECT_EQ(PersonajInit::MainCharacter, live);

  game.Click("Tableta/Next");
  EXPECT_EQ(game.Find("Tableta/PrefMakeup"), nullptr);
  ASSERT_NE(game.Find("Tableta/PrefDressup"), nullptr);
  EXPECT_EQ(Likes("PrefDressup"), "142");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefDressup/Frame")), "Sprites/tableta-dressup/fundal4-tableta-L2");
  // Unlike filter and sticker, description 0 still has a picture of its own.
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefDressup/Description")), "Sprites/tableta-dressup/E-descriere0-dressup");
  EXPECT_EQ(PictureOf(game.Find("Tableta/PrefDressup/Frame/Filtru")), "Sprites/tableta-dressup/filter3-L2");
  EXPECT_EQ(game.Find("Tableta/PrefDressup/Frame/Sticker"), nullptr);
  EXPECT_NE(PictureOf(game.Find("Tableta/PrefDressup/Frame/Character/Fusta")).find("5"), std::string::npos);
  EXPECT_EQ(PersonajInit::MainCharacter, live);
}

TEST_F(AlbumScene, DeletingShowsTheNextOlderPostOrTheNewLastOne) {
  const struct {
    // The position stays and the next older post moves into it: deleting at 1 shows post 2.
    // Deleting the last, at 2, leaves no position 2, so it steps back to 1 and shows post 1.
    int at;
    int expectedPosition;
    int expectedShown;  // index into Album(3)
  } cases[] = {{1, 1, 2}, {2, 1, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Open(Album(3));
    game.Click("Canvas/MyPosts/Open");
    for (int i = 0; i < c.at; ++i) game.Click("Tableta/Next");
    game.Click("Tableta/Delete");
    EXPECT_EQ(LoadPhotos::CurrentPhoto, c.expectedPosition);
    EXPECT_EQ(LoadPhotos::Max, 1);
    EXPECT_EQ(ShownLikes(), Post(c.expectedShown).NrLikeuri);
    // The file must equal the old album with just that entry taken out, the others in their old
    // order.
    Serilizer expected = Album(3);
    expected.Poze.erase(expected.Poze.begin() + c.at);
    EXPECT_EQ(ReadAlbum(), expected);
  }
}

TEST_F(AlbumScene, DeletingDownToEmptyClosesTheAlbumAndCallsTheBannerBack) {
  SoundManager::ActiveAds = true;  // so the banner rules run and can be seen in the log
  Open(Album(3));
  game.Click("Canvas/MyPosts/Open");
  // The delete button pauses for 0.3 s after each tap, as a player's taps would.
  game.Click("Tableta/Delete");
  game.Wait(0.35);
  game.Click("Tableta/Delete");
  game.Wait(0.35);
  // Two of three posts are gone; with one left, paging has nowhere to go and both arrows are off.
  EXPECT_FALSE(game.Get<eng::Button>("Tableta/Next")->interactable);
  EXPECT_FALSE(game.Get<eng::Button>("Tableta/Prev")->interactable);
  EXPECT_EQ(BannerRuleRuns(), 0);
  game.Click("Tableta/Delete");
  // The file stays, holding an empty list; it is not removed.
  EXPECT_EQ(posts_test::ReadFile(AlbumFile()), R"({"Poze":[]})");
  EXPECT_EQ(game.Find("Tableta"), nullptr);
  EXPECT_FALSE(OpenButton()->interactable);
  EXPECT_FALSE(Pulse()->enabled());
  EXPECT_EQ(BannerRuleRuns(), 1);
  EXPECT_EQ(LoadPhotos::CurrentPhoto, 0);
  // Here Max is 0, not the -1 of an album that was empty when opened, so Max alone does not tell
  // one post from none.
  EXPECT_EQ(LoadPhotos::Max, 0);
  // Nothing left to page or delete, and asking is logged rather than read out of range.
  browser->NextElement();
  // Called directly because the tablet is closed and its buttons can no longer be tapped.
  browser->PrevElement();
  browser->DeleteElement();
  browser->DeserielizeElements();
  EXPECT_TRUE(eng::Logger::Contains("LoadPhotos: the album is empty"));
  EXPECT_TRUE(eng::Logger::Contains("LoadPhotos: no post at position 0 to delete"));
  EXPECT_EQ(posts_test::ReadFile(AlbumFile()), R"({"Poze":[]})");
}

TEST_F(AlbumScene, ADeletionWhoseWriteFailsKeepsThePost) {
  Open(Album(2));
  game.Click("Canvas/MyPosts/Open");
  // Read before the faulty file system is put in place, as the text the file must still hold
  // afterwards.
  const std::string before = posts_test::ReadFile(AlbumFile());
  auto faulty = std::make_unique<eng::FaultyFileSystem>();
  // Fails the rename step of the save; the album file itself must then still hold the old posts.
  faulty->FailAt(eng::FileStep::Rename);
  // Set up only after the album is open, so the fault meets the deletion and not the loading; the
  // scope's end removes it.
  eng::ScopedFileSystem scoped(std::move(faulty));
  game.Click("Tableta/Delete");
  EXPECT_EQ(posts_test::ReadFile(AlbumFile()), before);
  // The file, the list in memory and the post on screen must agree: removing the post from memory
  // before the write succeeded would break this.
  EXPECT_EQ(browser->Seriz, Album(2));
  EXPECT_EQ(ShownLikes(), Post(0).NrLikeuri);
  EXPECT_TRUE(eng::Logger::Contains("LoadPhotos: the post was not deleted"));
}

}  // namespace
