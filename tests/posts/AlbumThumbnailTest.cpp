// [Posts][Thumbnails] each row of the album strip shows its post's look,
// drawn from the stored record: the same layers, pictures and visibility as
// a fresh drawing of that record, also after a deletion moves the rows up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterTestSupport.h"
#include "character/LoadClothsStatic.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "posts/LoadPhotos.h"
#include "posts/PostsTestSupport.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

// Every layer under a look, in tree order: name, active flag and picture
// (what a hidden layer holds is never seen, so only that it is hidden is listed).
void Layers(const eng::GameObject* o, const std::string& at, std::vector<std::string>& out) {
  for (int i = 0; i < o->childCount(); ++i) {
    const eng::GameObject* c = o->GetChild(i);
    const auto* image = c->GetComponent<eng::Image>();
    const std::string path = at + "/" + c->name();
    if (!c->activeSelf()) {
      out.push_back(path + " off");
      continue;
    }
    out.push_back(path + " on " + (image && image->sprite ? image->sprite->path : "-"));
    Layers(c, path, out);
  }
}
std::vector<std::string> Layers(const eng::GameObject* look) {
  std::vector<std::string> out;
  if (look) Layers(look, "", out);
  return out;
}

class AlbumThumbnails : public posts_test::PostsFixture {
 protected:
  ~AlbumThumbnails() override {
    SoundManager::ActiveAds = ads_;
    LoadPhotos::CurrentPhoto = current_;
    LoadPhotos::Max = max_;
  }
  static Serilizer Varied() {
    Serilizer s;
    auto add = [&](bool makeup, auto fill) {
      FinalObject p;
      p.Makeup = makeup;
      p.NrLikeuri = 60 + static_cast<int>(s.Poze.size());
      p.IDBackground = 1;
      fill(p.Character);
      s.Poze.push_back(p);
    };
    using Car = PersonajInit::Car;
    add(true, [](Car& c) { c.IDMRuj = 5; c.IDMBlush = 12; c.IDMFard = 3; c.IDCoafura = 8; });
    add(false, [](Car& c) { c.IDRochie = 3; c.IDJacheta = 1; c.IDPantofi = 12; c.IDCoafura = 5; c.IDMGene = 9; });
    add(true, [](Car& c) { c.IDMOchi = 7; c.IDMSprancene = 2; });
    add(false, [](Car& c) { c.IDBluza = 4; c.IDFusta = 6; c.IDColier = 2; c.IDCoronita = 1; c.IDPoseta = 10; });
    add(false, [](Car&) {});
    return s;
  }
  // The look a fresh row prefab gets from the painters for this post.
  std::vector<std::string> FreshDrawing(const FinalObject& post) {
    eng::GameObject* row = eng::SceneLoader::LoadPrefab("PostRow", nullptr);
    EXPECT_NE(row, nullptr);
    if (!row) return {};
    auto named = [](eng::GameObject* parent, const std::string& name) -> eng::GameObject* {
      for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
      return nullptr;
    };
    eng::GameObject* look = named(row, "Look");
    eng::GameObject* face = named(look, "Face");
    eng::GameObject* body = named(look, "Body");
    EXPECT_TRUE(face && body);
    if (!face || !body) return {};
    face->SetActive(post.Makeup);
    body->SetActive(!post.Makeup);
    const auto ids = LoadClothsStatic::IDVector(post.Character);
    if (post.Makeup) LoadClothsStatic::LoadMakeupStaticAll(face, ids);
    else LoadClothsStatic::LoadClothsStaticAll(body, ids);
    std::vector<std::string> layers = Layers(look);
    eng::Destroy(row);
    return layers;
  }
  void ExpectRowsMatchTheFile() {
    const Serilizer stored = ReadAlbum();
    for (std::size_t k = 0; k < stored.Poze.size(); ++k) {
      SCOPED_TRACE("row " + std::to_string(k + 1));
      eng::GameObject* look = game.Find("Canvas/Posts/Area/Rows/Post" + std::to_string(k + 1) + "/Look");
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(Layers(look), FreshDrawing(stored.Poze[k]));
    }
  }

  bool ads_ = SoundManager::ActiveAds;
  int current_ = LoadPhotos::CurrentPhoto, max_ = LoadPhotos::Max;
  RecordGuard record;
  GameHarness game;
};

TEST_F(AlbumThumbnails, EachRowShowsAFreshDrawingOfItsStoredLook) {
  WriteAlbum(Varied());
  game.Open("Album");
  game.Frames(1);
  ExpectRowsMatchTheFile();
  // A makeup post is the close-up girl, a dress-up post the full-body one.
  EXPECT_NE(game.Find("Canvas/Posts/Area/Rows/Post1/Look/Face"), nullptr);
  EXPECT_EQ(game.Find("Canvas/Posts/Area/Rows/Post1/Look/Body"), nullptr);
  EXPECT_NE(game.Find("Canvas/Posts/Area/Rows/Post2/Look/Body/Rochie"), nullptr);
}

TEST_F(AlbumThumbnails, ADeletionRepaintsTheRowsThatMovedUp) {
  WriteAlbum(Varied());
  game.Open("Album");
  ASSERT_TRUE(game.Click("Canvas/MyPosts/Open"));
  game.Wait(2.1);  // the delete button's cooldown
  ASSERT_TRUE(game.Click("Tableta/Delete"));  // the first post, a makeup one
  game.Frames(1);
  ExpectRowsMatchTheFile();
  EXPECT_NE(game.Find("Canvas/Posts/Area/Rows/Post1/Look/Body"), nullptr) << "the dress-up post is first now";
}

}  // namespace
