// [Posts][Photo] the dress-up post photo frames the girl from above the knees
// up, so her face can be read: in the studio's tablet and in the album's post
// view, her face is at least kMinFace and wholly inside the photo, the top of
// her hair too, and the rest of her is cut at the photo's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "posts/PostsTestSupport.h"
#include "support/GameHarness.h"

namespace {

// Brows to lips and across the brows, in reference pixels: 38 x 34 px in a
// 405 x 720 window. Framed from above the knees she has 123 x 107; the whole
// figure gave 72 x 63 (27 x 23 px).
constexpr float kMinFaceW = 100.f;
constexpr float kMinFaceH = 90.f;

// What a layer's picture really covers: its stored (trimmed) part in the whole picture.
eng::Rect Covered(const eng::GameObject& layer) {
  const eng::Image* image = layer.GetComponent<eng::Image>();
  const eng::Rect r = layer.WorldRect();
  if (!image || !image->sprite || image->sprite->width <= 0 || image->sprite->height <= 0) return {r.x, r.y, 0, 0};
  const eng::Sprite& s = *image->sprite;
  const float sx = r.w / static_cast<float>(s.width), sy = r.h / static_cast<float>(s.height);
  return {r.x + static_cast<float>(s.trimX) * sx, r.y + static_cast<float>(s.trimY) * sy,
          static_cast<float>(s.trimW) * sx, static_cast<float>(s.trimH) * sy};
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const eng::Rect& outer, const eng::Rect& r) {
  return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.x + r.w <= outer.x + outer.w + 0.5f &&
         r.y + r.h <= outer.y + outer.h + 0.5f;
}

// The photo at `photo` with the girl's layers under `character`.
void CheckFraming(GameHarness& game, const std::string& photo, const std::string& character) {
  eng::GameObject* frame = game.Find(photo);
  eng::GameObject* girl = game.Find(character);
  ASSERT_NE(frame, nullptr) << photo;
  ASSERT_NE(girl, nullptr) << character;
  const eng::Rect p = frame->WorldRect();
  eng::Rect face{};
  bool first = true;
  for (const char* layer : {"Makeup/Sprancene", "Makeup/Ochi", "Makeup/Ruj"}) {
    eng::GameObject* o = girl->Find(layer);
    ASSERT_NE(o, nullptr) << layer;
    const eng::Rect c = Covered(*o);
    ASSERT_GT(c.w, 0.f) << layer << " shows a picture";
    face = first ? c : Union(face, c);
    first = false;
  }
  EXPECT_GE(face.w, kMinFaceW);
  EXPECT_GE(face.h, kMinFaceH);
  EXPECT_TRUE(Inside(p, face)) << "the face is wholly in the photo";
  EXPECT_NEAR(face.x + face.w / 2, p.x + p.w / 2, p.w * 0.02f) << "in the middle";
  eng::GameObject* hair = girl->Find("Coafura");
  ASSERT_NE(hair, nullptr);
  const eng::Rect h = Covered(*hair);
  EXPECT_GE(h.y, p.y - 0.5f) << "the top of her hair is in the photo";
  // The figure goes on below the photo: a picture larger than its frame, cut by it.
  const eng::Rect body = Covered(*girl->Find("Corp"));
  EXPECT_GT(body.y + body.h, p.y + p.h + 100.f);
  const eng::Graphic* corp = girl->Find("Corp")->GetComponent<eng::Image>();
  eng::Rect mask;
  ASSERT_TRUE(corp->MaskRect(mask)) << "the photo clips her";
  EXPECT_FLOAT_EQ(mask.x, p.x);
  EXPECT_FLOAT_EQ(mask.y, p.y);
  EXPECT_FLOAT_EQ(mask.w, p.w);
  EXPECT_FLOAT_EQ(mask.h, p.h);
}

class PostPhotoFraming : public posts_test::PostsFixture {};

TEST_F(PostPhotoFraming, TheStudiosTabletAndTheAlbumShowHerFaceLargeEnoughToRead) {
  for (const char* studio : {"DressupFuste", "DressupRochie"}) {
    SCOPED_TRACE(studio);
    GameHarness game;
    game.Open(studio);
    ASSERT_TRUE(game.Click("PostButtons/Tablet"));
    game.Frames(2);
    CheckFraming(game, "Tableta/Photo", "Tableta/Photo/Character");
    ASSERT_TRUE(game.Click("Tableta/Controls/Post"));
    game.Frames(2);
    CheckFraming(game, "Tableta/Photo", "Tableta/Photo/Character");
  }
  // The newest post, a dress-up one, in the album's post view.
  GameHarness album;
  album.Open("Album");
  ASSERT_TRUE(album.Click("Canvas/MyPosts/Open"));
  album.Frames(2);
  ASSERT_NE(album.Find("Tableta/PrefDressup"), nullptr) << "the dress-up layout shows";
  CheckFraming(album, "Tableta/PrefDressup/Frame", "Tableta/PrefDressup/Frame/Character");
}

}  // namespace
