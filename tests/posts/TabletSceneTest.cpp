// [Posts][Scene] the tablet in the three real studios, played with real
// clicks: composing, posting into Saves.json, the post view, closing it and
// styling on, the camera and a refused permission.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "character/CharacterTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Gallery.h"
#include "platform/headless/ScriptedPermission.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "posts/PostsTestSupport.h"
#include "posts/ScreenShot.h"
#include "support/GameHarness.h"

namespace {

// One row per studio under test. The makeup flag does double duty: it selects the sprite folder,
// caption suffix and comment list the checks expect, and it is compared with the flag stored in
// the post.
struct Studio {
  const char* scene;
  bool makeup;
  const char* pickTab;   // a tab and item button that change the look
  const char* pickItem;
};
// The order matters. Tests that check a lipstick number or a makeup picture take row 0, and the
// corrupt-album test takes row 1, so new rows belong at the end.
const Studio kStudios[] = {
    {"Makeup", true, "Canvas/Tabs/Ruj", "Canvas/Items/Item5"},
    {"DressupFuste", false, "Canvas/Tabs/Fuste", "Canvas/Items/Item3"},
    {"DressupRochie", false, "Canvas/Tabs/Coafuri", "Canvas/Items/Item2"},
};

// One harness serves a whole test, so when a test loops over the studios the album keeps growing
// from one studio to the next.
class TabletScene : public posts_test::PostsFixture {
 protected:
  // The tab has to come first, because the item buttons share the same paths in each studio and
  // the open tab decides what "Item5" means. Picking something gives the later checks a look that
  // differs from an untouched one.
  void Open(const Studio& s) {
    game.Open(s.scene);
    game.Click(s.pickTab);
    game.Click(s.pickItem);
  }
  void OpenTablet() { game.Click("PostButtons/Tablet"); }
  // Passing the negated flag gives the folder that must not appear, which is how the composer test
  // finds the other studio's pictures.
  std::string TabletFolder(bool makeup) const { return makeup ? "tableta-makeup" : "tableta-dressup"; }

  GameHarness game;
};

TEST_F(TabletScene, APostFromEachStudioLandsFirstWithTheLookTheChoicesAndTheStudio) {
  // Counts across the loop and is never reset: the third studio expects three records, not one.
  int posts = 0;
  for (const Studio& s : kStudios) {
    SCOPED_TRACE(s.scene);
    Open(s);
    // Copied before the tablet opens, so the later comparison also shows that composing a post
    // leaves the look unchanged.
    const PersonajInit::Car look = PersonajInit::MainCharacter;
    ASSERT_EQ(game.Find("Tableta"), nullptr);  // closed until asked for
    OpenTablet();
    ASSERT_NE(game.Find("Tableta"), nullptr);
    game.Click("Tableta/Controls/Background");
    // The background starts at 1, so two presses give 3. Filter and sticker start at 0, meaning
    // none, so their press count is their number.
    game.Click("Tableta/Controls/Background");  // background 3
    game.Click("Tableta/Controls/Filter");      // filter 1
    for (int i = 0; i < 3; ++i) game.Click("Tableta/Controls/Sticker");  // sticker 3
    game.Click("Tableta/Controls/Caption4");
    // The studio appears twice in the caption's path, as folder and as suffix: for makeup it is
    // "Sprites/tableta-makeup/E-descriere4-makeup".
    EXPECT_EQ(PictureOf(game.Find("Tableta/Description")),
              "Sprites/" + TabletFolder(s.makeup) + "/E-descriere4" + (s.makeup ? "-makeup" : "-dressup"));
    game.Click("Tableta/Controls/Post");
    ++posts;

    const Serilizer album = ReadAlbum();
    ASSERT_EQ(album.Poze.size(), static_cast<std::size_t>(posts));
    // The newest post goes to the front. If it were appended, the second pass would still find the
    // makeup record here and fail on the look.
    const FinalObject& p = album.Poze[0];
    EXPECT_EQ(p.Character, look);
    EXPECT_EQ(p.Makeup, s.makeup);
    EXPECT_EQ(p.IDBackground, 3);
    EXPECT_EQ(p.IDFiltere, 1);
    EXPECT_EQ(p.IDStickere, 3);
    EXPECT_EQ(p.IDDescription, 4);
    // The like count is not fixed, so any value from 50 to 149 passes. It must then equal the
    // game-wide number, so that the record and the counter on screen agree.
    EXPECT_GE(p.NrLikeuri, 50);
    EXPECT_LE(p.NrLikeuri, 149);
    EXPECT_EQ(p.NrLikeuri, LikesNumber::ToSend);

    // The post view replaces the controls and its counter climbs to the count.
    EXPECT_EQ(game.Find("Tableta/Controls"), nullptr);
    ASSERT_NE(game.Find("Tableta/PostView"), nullptr);
    // A full minute of game time lets the counter reach its end before its text is compared
    // exactly.
    game.Wait(60);
    EXPECT_EQ(game.Get<eng::Text>("Tableta/PostView/Likes/Count")->text, std::to_string(p.NrLikeuri));
    const std::string comments = game.Get<eng::Text>("Tableta/PostView/Comments/Text")->text;
    const auto& list = s.makeup ? commentsLoad::MakeupComments() : commentsLoad::DressupComments();
    int found = 0;
    // The trailing newline makes a match reach the end of a line, so a comment that is only the
    // beginning of a longer one is not counted. Each list entry adds at most one, so the same
    // comment shown twice would not make up the expected two.
    for (const auto& c : list) found += comments.find(std::string(c) + "\n") != std::string::npos;
    EXPECT_EQ(found, 2) << comments;
  }
}

TEST_F(TabletScene, TheComposerNeverReachesForTheOtherStudiosPictures) {
  for (const Studio& s : kStudios) {
    SCOPED_TRACE(s.scene);
    Open(s);
    OpenTablet();
    const std::string own = TabletFolder(s.makeup), other = TabletFolder(!s.makeup);
    // The layers are checked after each round, so the pictures in between are covered too. Five
    // presses also wrap the choices: background goes 2, 3, 4, 1, 2; filter 1, 2, 3, 4, 0; sticker
    // 1, 2, 3, 0, 1.
    for (int i = 0; i < 5; ++i) {
      game.Click("Tableta/Controls/Background");
      game.Click("Tableta/Controls/Filter");
      game.Click("Tableta/Controls/Sticker");
      for (const char* layer : {"Tableta/Photo", "Tableta/Photo/Filtru", "Tableta/Photo/Sticker"}) {
        const eng::GameObject* o = game.Find(layer);
        if (!o) continue;  // a hidden layer
        EXPECT_NE(PictureOf(o).find(own), std::string::npos) << layer;
        EXPECT_EQ(PictureOf(o).find(other), std::string::npos) << layer;
      }
    }
    // Five presses of each: background 2, no filter, sticker 1.
    EXPECT_EQ(FiltreImagini::Background, 2);
    EXPECT_EQ(FiltreImagini::Filter, 0);
    EXPECT_EQ(FiltreImagini::Stickers, 1);
    // With filter 0 the layer cannot be found at all, which is why the loop above has to accept a
    // null object.
    EXPECT_EQ(game.Find("Tableta/Photo/Filtru"), nullptr);
  }
}

TEST_F(TabletScene, TheAlbumKeepsElevenPostsMadeByClicks) {
  Open(kStudios[0]);
  OpenTablet();
  // One post more than the album holds, so the twelfth has to push one out.
  for (int i = 0; i < 12; ++i) {
    game.Click("Tableta/Controls/Post");
    game.Wait(0.35);  // the post button pauses after each tap
    // Posting replaces the controls with the post view, so the tablet must be closed and reopened
    // before the Post button exists again.
    game.Click("Tableta/Close");
    OpenTablet();
  }
  EXPECT_EQ(ReadAlbum().Poze.size(), 11u);
}

TEST_F(TabletScene, ClosingTheTabletLetsThePlayerStyleOnAndOpensItFresh) {
  Open(kStudios[0]);
  OpenTablet();
  game.Click("Tableta/Controls/Post");
  game.Click("Tableta/Close");
  EXPECT_EQ(game.Find("Tableta"), nullptr);
  game.Click("Canvas/Items/Item9");  // lipstick 9, under where the tablet was
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 9);
  OpenTablet();
  // Reopening has to lead back to composing, even though the last visit ended in the post view.
  EXPECT_NE(game.Find("Tableta/Controls/Post"), nullptr);
  EXPECT_EQ(game.Find("Tableta/PostView"), nullptr);
  // The photo shows the look as it is now.
  EXPECT_EQ(PictureOf(game.Find("Tableta/Photo/Character/Ruj")), "Sprites/personaj makeup/E-L1-ruj9");
}

TEST_F(TabletScene, TheDimBehindTheTabletSwallowsTaps) {
  Open(kStudios[0]);
  OpenTablet();
  // This is the lipstick chosen in Open, number 5. A tap that got through to Item1 would change it
  // to 1.
  const int before = PersonajInit::MainCharacter.IDMRuj;
  game.Click("Canvas/Items/Item1");
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, before);
}

TEST_F(TabletScene, ACorruptAlbumAtStartIsKeptAsideAndThePostStillLands) {
  // The text breaks off in the middle of a record, so it cannot be parsed. It is written before
  // the scene opens so that the game meets it as an existing album.
  posts_test::WriteFile(AlbumFile(), R"({"Poze":[{"Character":)");
  Open(kStudios[1]);
  OpenTablet();
  game.Click("Tableta/Controls/Post");
  EXPECT_EQ(ReadAlbum().Poze.size(), 1u);
  // The copy must match the broken text exactly, so that nothing of the old album is lost when the
  // new one is written.
  EXPECT_EQ(posts_test::ReadFile(AlbumFile() + ".bad"), R"({"Poze":[{"Character":)");
}

TEST_F(TabletScene, ARefusedPermissionLeavesTheStudioAsItWas) {
  eng::ScopedPermission permission;
  // The answer must be scripted before the camera is pressed, since that press triggers the
  // request.
  permission.script().answer = eng::ScriptedPermission::Answer::Deny;
  Open(kStudios[0]);
  game.Click("PostButtons/Camera");
  // A second is enough for a late flash or a second request to show up, so the checks below see
  // the settled state.
  game.Wait(1);
  EXPECT_EQ(permission.script().requests, 1);
  EXPECT_NE(game.Find("Canvas/Items"), nullptr);
  EXPECT_TRUE(game.Find("PostButtons/Camera")->GetComponent<eng::Image>()->enabled());
  EXPECT_EQ(game.Find("Flash"), nullptr);
  EXPECT_TRUE(eng::Logger::Contains("ScreenShot: no permission to save to the gallery"));
}

TEST_F(TabletScene, EveryControlTheCameraHidesCarriesAnImage) {
  // The camera switches off its hiders' images; an entry without one (a
  // group of buttons) would stay in the picture.
  for (const Studio& studio : kStudios) {
    SCOPED_TRACE(studio.scene);
    game.Open(studio.scene);
    auto* camera = game.Get<ScreenShot>("PostButtons/Camera");
    ASSERT_NE(camera, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(camera->hiders.empty());
    for (eng::GameObject* o : camera->hiders) {
      ASSERT_NE(o, nullptr);
      SCOPED_TRACE(o->name());
      EXPECT_NE(o->GetComponent<eng::Image>(), nullptr);
    }
  }
}

}  // namespace

namespace {

// Only the start of each path is compared, so a folder such as "Sprites/btn-elemente-makeup/"
// stands for all the pictures in it.
bool Drew(const std::vector<std::string>& frame, const std::string& prefix) {
  for (const auto& s : frame)
    if (s.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST_F(TabletScene, BothCamerasSaveThePictureWithoutTheirControlsThenFlashAndClick) {
  posts_test::FrameRecorder renderer;
  game.engine.SetRenderer(&renderer);
  eng::Gallery::SetRoot(dir / "gallery");
  Open(kStudios[0]);

  game.Click("PostButtons/Camera");
  game.Frames(6);
  // Each saved picture adds one recorded frame. This has to stop the test when none was taken,
  // because the next lines index into the list.
  ASSERT_EQ(renderer.reads.size(), 1u);
  EXPECT_FALSE(Drew(renderer.reads[0], "Sprites/ui/icon-camera"));
  EXPECT_FALSE(Drew(renderer.reads[0], "Sprites/btn-elemente-makeup/"));  // the item panel
  EXPECT_TRUE(Drew(renderer.reads[0], "Sprites/personaj makeup/E-L1-corp"));
  EXPECT_NE(game.Find("Flash"), nullptr);
  EXPECT_EQ(game.Get<eng::AudioSource>("PostButtons/Camera/Shutter")->playCount(), 1);
  // The item panel was absent from the picture but must be back once it is taken.
  EXPECT_NE(game.Find("Canvas/Items"), nullptr);

  OpenTablet();
  game.Click("Tableta/Controls/Post");
  // Post and the post view's camera (under the same spot) share a 0.3 s pause,
  // so a double tap on Post cannot take a picture.
  game.Wait(0.35);
  game.Click("Tableta/PostView/Camera");
  game.Frames(6);
  ASSERT_EQ(renderer.reads.size(), 2u);
  EXPECT_FALSE(Drew(renderer.reads[1], "Sprites/ui/icon-close"));
  EXPECT_TRUE(Drew(renderer.reads[1], "Sprites/tableta-makeup/fundal1-tableta-L1"));
  // The post view's camera puts its flash under the tablet, while the studio's camera puts it at
  // the top level.
  EXPECT_NE(game.Find("Tableta/Flash"), nullptr);
  EXPECT_EQ(game.Get<eng::AudioSource>("Tableta/PostView/Camera/Shutter")->playCount(), 1);
  int pictures = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "gallery/Glam Studio")) pictures += e.is_regular_file();
  EXPECT_EQ(pictures, 2);
  // The recorder is a local variable and the engine belongs to the fixture, which outlives it, so
  // the engine must let go of the pointer before the test ends.
  game.engine.SetRenderer(nullptr);
  eng::Gallery::SetRoot("");
}

}  // namespace
