// [Posts][AlbumStrip] the album's list of posts in the real "Album" scene with
// real clicks: a row per post, a tap opening the tablet at that post, the
// arrows usable only when there is more to see, and the list following
// deletions down to an empty album.
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "posts/AlbumStrip.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "settings/SoundManager.h"
#include "shell/NewScrollMenu.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kRows = "Canvas/Posts/Area/Rows";

class AlbumStripScene : public posts_test::PostsFixture {
 protected:
  // Puts back the static position, last index and click count, which other tests in the same
  // process share.
  ~AlbumStripScene() override {
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
    SoundManager::NrClickuri = clicks_;
  }
  void Open(const Serilizer& album) {
    WriteAlbum(album);
    game.Open("Album");
    game.Frames(1);
  }
  // Looked up on every call, because opening the album again replaces the scene and its objects.
  eng::GameObject* Rows() { return game.Find(kRows); }
  // Positions count from 0 but the row objects from 1: position 0 is "Post1".
  std::string RowPath(int k) { return std::string(kRows) + "/Post" + std::to_string(k + 1); }
  // Counts by activeSelf because rows without a post stay in the scene, switched off.
  int ActiveRows() {
    int n = 0;
    for (int i = 0; i < Rows()->childCount(); ++i) n += Rows()->GetChild(i)->activeSelf();
    return n;
  }
  std::string Label(int k, const char* piece) {
    auto* t = game.Get<eng::Text>(RowPath(k) + "/" + piece);
    return t ? t->text : "(missing)";
  }
  std::string Icon(int k) {
    auto* img = game.Get<eng::Image>(RowPath(k) + "/Studio");
    return img && img->sprite ? img->sprite->path : "(none)";
  }
  bool Usable(const char* arrow) {
    return game.Get<eng::Button>(std::string("Canvas/Posts/") + arrow)->interactable;
  }
  // The rows move up, to negative y, as the list scrolls down, so the sign is turned to give the
  // distance from the top: y of -360 reads as 360.
  float ListY() { return -Rows()->rect.y; }
  // Row k lies wholly inside the list's viewport.
  bool InView(int k) {
    // World rectangles make the row and the viewport comparable although they have different
    // parents; half a unit of slack absorbs rounding.
    const eng::Rect view = game.Find("Canvas/Posts/Area")->WorldRect();
    const eng::Rect row = game.Find(RowPath(k))->WorldRect();
    return row.y >= view.y - 0.5f && row.y + row.h <= view.y + view.h + 0.5f;
  }
  // Scrolls with the down arrow, as a player would, until row k shows whole.
  void ScrollTo(int k) {
    // The limit of 12 taps makes a list that does not move fail at the check below instead of
    // looping forever. It only scrolls down, so callers must visit rows in rising order.
    for (int i = 0; i < 12 && !InView(k); ++i) {
      ASSERT_TRUE(Usable("Down")) << "row " << k << " out of view with the end reached";
      game.Click("Canvas/Posts/Down");
      game.Wait(0.75);
    }
    ASSERT_TRUE(InView(k));
  }
  int ShownLikes() {
    // Returns -1 when no tablet is open, which no stored like count in these tests equals.
    const char* layout = game.Find("Tableta/PrefMakeup") ? "Tableta/PrefMakeup/Likes" : "Tableta/PrefDressup/Likes";
    auto* t = game.Get<eng::Text>(layout);
    return t ? std::stoi(t->text) : -1;
  }

  // Declared above game so the static values are copied before the harness can change them.
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max, clicks_ = SoundManager::NrClickuri;
  GameHarness game;
};

TEST_F(AlbumStripScene, EveryPostHasARowInAlbumOrder) {
  // None, a list that fits in view, and 11, the most the list shows.
  for (int count : {0, 2, 11}) {
    SCOPED_TRACE(std::to_string(count) + " posts");
    Open(Album(count));
    ASSERT_NE(Rows(), nullptr);
    EXPECT_EQ(ActiveRows(), count);
    EXPECT_EQ(game.Find("Canvas/Posts/Empty") != nullptr, count == 0);
    EXPECT_NE(game.Find("Canvas/Hint"), nullptr);
    const auto* menu = game.Get<NewScrollMenu>("Canvas/Posts");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->ChenarH, 150.f);  // read from a row even when there is none to show
    // Each row is 150 high, so 11 posts make 1650 and an empty album makes 0.
    EXPECT_FLOAT_EQ(game.Find("Canvas/Posts/Area/Length")->rect.h, 150.f * static_cast<float>(count));
    EXPECT_FLOAT_EQ(Rows()->rect.h, 150.f * static_cast<float>(count));
    for (int k = 0; k < count; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      // Album() alternates the studios, makeup at even positions and dress-up at odd ones; the row
      // must follow the same pattern.
      const FinalObject post = Post(k, k % 2 == 0);
      EXPECT_EQ(Label(k, "Number"), std::to_string(k + 1));
      EXPECT_EQ(Label(k, "Likes"), std::to_string(post.NrLikeuri));
      EXPECT_EQ(Label(k, "Caption"), AlbumStrip::RowCaption(post));
      EXPECT_EQ(Icon(k), post.Makeup ? "Sprites/ui/icon-makeup" : "Sprites/ui/icon-dress");
      EXPECT_FLOAT_EQ(game.Find(RowPath(k))->rect.y, 150.f * static_cast<float>(k));
    }
  }
  // Literal rows: the newest post (makeup, no caption yet) on top, then a dress-up post.
  Open(Album(2));
  // The loop above compares with RowCaption itself, so a wrong caption there could go unseen;
  // these fixed texts would show it.
  EXPECT_EQ(Label(0, "Caption"), "No caption");
  EXPECT_EQ(Label(0, "Likes"), "50");
  EXPECT_EQ(Icon(0), "Sprites/ui/icon-makeup");
  EXPECT_EQ(Label(1, "Caption"), "Outfit of the day");
  EXPECT_EQ(Label(1, "Likes"), "51");
  EXPECT_EQ(Icon(1), "Sprites/ui/icon-dress");
}

TEST_F(AlbumStripScene, TappingARowOpensTheTabletAtThatPost) {
  Open(Album(11));
  // Covers the first and last row and both studios; the order must rise because ScrollTo never
  // goes up.
  for (int k : {0, 4, 7, 10}) {
    SCOPED_TRACE("row " + std::to_string(k));
    ScrollTo(k);
    // Read after the scrolling, since taps on the arrow are counted too.
    const int clicks = SoundManager::NrClickuri;
    ASSERT_TRUE(game.Click(RowPath(k)));
    ASSERT_NE(game.Find("Tableta"), nullptr);
    EXPECT_EQ(LoadPhotos::CurrentPhoto, k);
    EXPECT_EQ(ShownLikes(), Post(k).NrLikeuri);
    EXPECT_EQ(game.Find("Tableta/PrefMakeup") != nullptr, k % 2 == 0);
    EXPECT_EQ(SoundManager::NrClickuri, clicks + 1);  // a row sounds like every other button
    // Paging on from there goes to the next older post.
    game.Click("Tableta/Next");
    // From the last row, 10, the next position is 11 % 11 = 0, so paging wraps to the newest post.
    EXPECT_EQ(LoadPhotos::CurrentPhoto, (k + 1) % 11);
    game.Click("Tableta/Close");
    EXPECT_EQ(game.Find("Tableta"), nullptr);
  }
}

TEST_F(AlbumStripScene, ARowDraggedScrollsTheListInsteadOfOpeningIt) {
  Open(Album(11));
  game.Drag(RowPath(3), {0.f, -300.f});
  EXPECT_EQ(game.Find("Tableta"), nullptr);
  // Asks for more than 200 of the 300 dragged, so the exact distance is not fixed.
  EXPECT_GT(ListY(), 200.f);
  game.Frames(48);  // the glide ends inside the list
  // The furthest the list may scroll is its full height, 1650, less the height of the viewport.
  EXPECT_LE(ListY(), 150.f * 11.f - game.Find("Canvas/Posts/Area")->rect.h + 0.5f);
  EXPECT_TRUE(Usable("Up"));
}

TEST_F(AlbumStripScene, TheWheelAndTheArrowsAgreeWhereTheListEnds) {
  Open(Album(11));
  // Taken once before any scrolling; the pointer stays over the list even though row 2 moves away
  // from under it.
  const eng::Vec2 over = game.Find(RowPath(2))->WorldRect().Center();
  // A negative amount scrolls down the list: 3 notches of 120 make 360.
  game.engine.PushEvent({eng::InputEvent::Type::Scroll, over, {0.f, -3.f}});
  game.Frames(1);
  EXPECT_FLOAT_EQ(ListY(), 360.f);  // 120 a notch
  EXPECT_TRUE(Usable("Up"));
  EXPECT_TRUE(Usable("Down"));
  // Twenty more notches would ask for 2400 on top of the 360, far more than the whole list of
  // 1650, so the end must hold it.
  game.engine.PushEvent({eng::InputEvent::Type::Scroll, over, {0.f, -20.f}});
  game.Frames(1);
  // The wheel stops exactly at the end, and there the down arrow has nothing left to show.
  EXPECT_FLOAT_EQ(ListY(), 150.f * 11.f - game.Find("Canvas/Posts/Area")->rect.h);
  EXPECT_TRUE(InView(10));
  EXPECT_FALSE(Usable("Down"));
  // One step away from the end is enough to make the down arrow usable again.
  game.Click("Canvas/Posts/Up");
  game.Wait(0.75);
  EXPECT_TRUE(Usable("Down"));
}

TEST_F(AlbumStripScene, ArrowsAreUsableOnlyWhileThereIsMoreToSee) {
  Open(Album(11));
  EXPECT_FALSE(Usable("Up"));
  EXPECT_TRUE(Usable("Down"));
  ScrollTo(10);
  game.Wait(0.75);
  EXPECT_FALSE(Usable("Down"));
  EXPECT_TRUE(Usable("Up"));
  const float end = ListY();
  game.Click("Canvas/Posts/Down");  // not usable: nothing moves
  game.Wait(0.75);
  EXPECT_FLOAT_EQ(ListY(), end);
  // Stops at the top, when the up arrow goes off; should that never happen within 12 taps, the
  // check after the loop fails.
  for (int i = 0; i < 12 && Usable("Up"); ++i) {
    game.Click("Canvas/Posts/Up");
    game.Wait(0.75);
  }
  EXPECT_FALSE(Usable("Up"));
  EXPECT_TRUE(Usable("Down"));
  EXPECT_GE(ListY(), 0.f);
  EXPECT_TRUE(InView(0));

  // Two posts fit: neither arrow has anything to show.
  Open(Album(2));
  // Two rows take up 300, less than the viewport, so there is no scrolling in either direction.
  EXPECT_FALSE(Usable("Up"));
  EXPECT_FALSE(Usable("Down"));
  game.Click("Canvas/Posts/Down");
  game.Wait(0.75);
  EXPECT_FLOAT_EQ(ListY(), 0.f);
  EXPECT_FALSE(Usable("Down"));
}

TEST_F(AlbumStripScene, DeletingInTheTabletRefreshesTheList) {
  Open(Album(3));
  game.Click(RowPath(1));
  game.Click("Tableta/Delete");
  game.Frames(1);
  // Deleting position 1 of three leaves posts 0 and 2; the row at position 1 now shows post 2 and
  // is numbered 2.
  EXPECT_EQ(ActiveRows(), 2);
  EXPECT_EQ(Label(1, "Likes"), std::to_string(Post(2).NrLikeuri));  // the older post moved up
  EXPECT_EQ(Label(1, "Number"), "2");
  EXPECT_FLOAT_EQ(game.Find("Canvas/Posts/Area/Length")->rect.h, 300.f);
  // The tablet stays on the post now at that place; the list below matches it.
  EXPECT_EQ(ShownLikes(), Post(2).NrLikeuri);

  for (int i = 0; i < 2; ++i) {
    // Comes before the tap, because the first deletion above has only just started the button's
    // pause.
    game.Wait(0.35);  // the delete button's pause between taps
    game.Click("Tableta/Delete");
  }
  game.Frames(1);
  EXPECT_EQ(game.Find("Tableta"), nullptr);
  EXPECT_EQ(ActiveRows(), 0);
  EXPECT_NE(game.Find("Canvas/Posts/Empty"), nullptr);
  EXPECT_FALSE(game.Get<eng::Button>("Canvas/MyPosts/Open")->interactable);
  EXPECT_FALSE(Usable("Up"));
  EXPECT_FALSE(Usable("Down"));
}

TEST_F(AlbumStripScene, AShorterListNeverShowsPastItsEnd) {
  Open(Album(11));
  ScrollTo(10);
  game.Wait(0.75);
  // Opens the last post, so both deletions remove the end of the list while it is scrolled all the
  // way down.
  game.Click(RowPath(10));
  game.Click("Tableta/Delete");
  game.Wait(0.35);
  game.Click("Tableta/Delete");
  game.Click("Tableta/Close");
  game.Frames(1);
  EXPECT_EQ(ActiveRows(), 9);
  // Two rows fewer shorten the list from 1650 to 1350, so the scroll position must come back by
  // 300 to sit at the new end.
  const float end = 150.f * 9.f - game.Find("Canvas/Posts/Area")->rect.h;
  EXPECT_FLOAT_EQ(ListY(), end);
  EXPECT_TRUE(InView(8));
  EXPECT_FALSE(Usable("Down"));
}

TEST_F(AlbumStripScene, ARowForAPostThatIsGoneOpensNothing) {
  Open(Album(2));
  auto* strip = game.Get<AlbumStrip>("Canvas/Posts");
  ASSERT_NE(strip, nullptr);
  // Below the range, just past the last of two posts, and far past it. It is called directly since
  // no visible row leads to these positions.
  for (int k : {-1, 2, 11}) strip->OpenPost(k);
  EXPECT_EQ(game.Find("Tableta"), nullptr);
  EXPECT_TRUE(eng::Logger::Contains("AlbumStrip: no post at position 2 to open"));
}

TEST_F(AlbumStripScene, AnAlbumFileWithMoreThanElevenPostsListsTheNewest) {
  Open(Album(14));
  EXPECT_EQ(ActiveRows(), 11);
  // The album runs from newest to oldest, so the last row holds post 10 and posts 11 to 13 are
  // left out.
  EXPECT_EQ(Label(10, "Likes"), std::to_string(Post(10).NrLikeuri));
  EXPECT_TRUE(eng::Logger::Contains("AlbumStrip: the album holds 14 posts; the list shows the 11 newest"));
}

TEST(AlbumStripCaption, LongCaptionsAreCutAtAWord) {
  // The limit counts bytes and includes the dots. "Dressed to impress" has 18: at 17, 14 bytes
  // remain for text, "Dressed to imp", cut back to "Dressed to". "Superca" has no space to go back
  // to and is cut inside the word. In the last case 4 bytes would split the first é, so only "caf"
  // stays.
  const struct {
    const char* caption;
    std::size_t max;
    const char* expected;
  } cases[] = {
      {"Dressed to impress", 20, "Dressed to impress"},
      {"Dressed to impress", 18, "Dressed to impress"},
      {"Dressed to impress", 17, "Dressed to..."},
      {"Outfit of the day", 16, "Outfit of the..."},
      {"Supercalifragilistic", 10, "Superca..."},
      {"", 5, ""},
      {"Hello there", 3, "..."},
      {"caf\xc3\xa9 caf\xc3\xa9s", 8, "caf\xc3\xa9..."},
      {"caf\xc3\xa9\xc3\xa9\xc3\xa9", 7, "caf..."},  // never half a letter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " in " + std::to_string(c.max));
    const std::string out = AlbumStrip::CaptionStart(c.caption, c.max);
    EXPECT_EQ(out, c.expected);
    // The dots alone take three bytes, so a shortened caption cannot be held to less than 3.
    EXPECT_LE(out.size(), std::max<std::size_t>(c.max, 3));
  }
}

TEST(AlbumStripCaption, ARowNamesTheCaptionOfItsOwnStudio) {
  FinalObject post;
  // Number 1 names a different caption in each studio; 0, 9 and -2 match none and give "No
  // caption".
  const struct {
    bool makeup;
    int description;
    const char* expected;
  } cases[] = {{true, 1, "Feeling glam!"}, {false, 1, "Outfit of the day"}, {false, 3, "Dressed to impress"},
               {true, 0, "No caption"},    {true, 9, "No caption"},          {false, -2, "No caption"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The same post is used for all cases, so both fields are set every time.
    post.Makeup = c.makeup;
    post.IDDescription = c.description;
    EXPECT_EQ(AlbumStrip::RowCaption(post), c.expected);
  }
}

}  // namespace
