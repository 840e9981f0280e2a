// [Posts][Art] the pictures artgen stores at the size the screen draws them
// (tools/artgen/drawn_size.h) are never drawn larger than that on the
// 1080 x 1920 reference canvas, where a 1080-pixel-wide phone draws at
// scale 1: every studio with every tab and item, the tablet with every
// background, filter and sticker, the title's pages and settings, and the
// album, empty and with the posts made on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "posts/PostsTestSupport.h"
#include "support/CountingRenderer.h"
#include "support/GameHarness.h"

namespace {

// The largest rectangle each picture was drawn in, by path.
class SizeRecorder : public testsupport::CountingRenderer {
 public:
  SizeRecorder() : CountingRenderer({1080, 1920}) {}

  struct Drawn {
    float w = 0, h = 0;
    int storedW = 0, storedH = 0;  // the picture's whole size
  };
  std::map<std::string, Drawn> drawn;

  void DrawSprite(const eng::Sprite* s, const eng::Rect& r, eng::Color c) override {
    CountingRenderer::DrawSprite(s, r, c);
    if (!s) return;
    Drawn& d = drawn[s->path];
    d.w = std::max(d.w, r.w);
    d.h = std::max(d.h, r.h);
    d.storedW = s->width;
    d.storedH = s->height;
  }
  void DrawSpriteClipped(const eng::Sprite* s, const eng::Rect& r, const eng::Rect&, eng::Color c) override {
    DrawSprite(s, r, c);
  }
};

// The families artgen stores at their drawn size.
const char* const kResized[] = {
    "Sprites/btn-elemente-makeup/",   "Sprites/btn-elemente-dressup/",  "Sprites/personaj dressup/",
    "Sprites/tableta-makeup/fundal",  "Sprites/tableta-dressup/fundal", "Sprites/tableta-makeup/filter",
    "Sprites/tableta-dressup/filter", "Sprites/tableta-makeup/sticker", "Sprites/tableta-dressup/sticker",
    "Sprites/butoane/",               "Sprites/ui/icon-",               "Sprites/ui/btn-round",
};

const char* ResizedFamily(const std::string& path) {
  // The album icon keeps its size: the empty album shows it at 400 x 400.
  if (path == "Sprites/ui/icon-album") return nullptr;
  for (const char* f : kResized)
    if (path.rfind(f, 0) == 0) return f;
  return nullptr;
}

class DrawnSize : public posts_test::PostsFixture {
 protected:
  void SetUp() override { game.engine.SetRenderer(&screen); }
  void TearDown() override {
    game.engine.world().UnloadScene();
    game.engine.SetRenderer(nullptr);
  }

  // Every child of `parent` that is active, by path.
  std::vector<std::string> Children(const std::string& parent) {
    std::vector<std::string> out;
    if (eng::GameObject* p = game.Find(parent))
      for (int i = 0; i < p->childCount(); ++i)
        if (const eng::GameObject* c = p->GetChild(i); c && c->activeSelf()) out.push_back(parent + "/" + c->name());
    return out;
  }

  void EveryItem(const char* scene) {
    game.Open(scene);
    for (const std::string& tab : Children("Canvas/Tabs")) {
      game.Click(tab);
      for (const std::string& item : Children("Canvas/Items")) game.Click(item);
    }
    game.Click("PostButtons/Tablet");
    for (const char* control : {"Tableta/Controls/Background", "Tableta/Controls/Filter", "Tableta/Controls/Sticker"})
      for (int i = 0; i < 5; ++i) game.Click(control);
    game.Click("Tableta/Controls/Post");
    game.Frames(30);
  }

  GameHarness game;
  SizeRecorder screen;
};

TEST_F(DrawnSize, NoPictureStoredAtItsDrawnSizeIsDrawnLargerAtTheReferenceSize) {
  game.Open("Album");  // empty: its icon, large
  game.Frames(3);
  for (const char* scene : {"Makeup", "DressupFuste", "DressupRochie"}) {
    SCOPED_TRACE(scene);
    EveryItem(scene);
  }
  game.Open("Title");
  game.Click("Canvas/BtnSettings");  // the settings window's round close button
  game.Frames(3);
  game.Back();
  for (int page = 0; page < 3; ++page) {
    game.Click("Canvas/Next");
    game.Wait(1.0);
  }
  game.Open("Album");
  game.Frames(5);
  for (const std::string& row : Children("Canvas/Posts/Area/Rows")) {
    game.Click(row);
    game.Frames(5);
    game.Click("Tableta/Close");
  }

  std::map<std::string, int> drawnOfFamily;
  for (const auto& [path, d] : screen.drawn) {
    const char* family = ResizedFamily(path);
    if (!family) continue;
    SCOPED_TRACE(path);
    ++drawnOfFamily[family];
    // Half a pixel for the float layout.
    EXPECT_LE(d.w, static_cast<float>(d.storedW) + 0.5f);
    EXPECT_LE(d.h, static_cast<float>(d.storedH) + 0.5f);
  }
  // The walk reached every family, and the large ones whole.
  for (const char* family : kResized) {
    SCOPED_TRACE(family);
    EXPECT_GE(drawnOfFamily[family], 1);
  }
  EXPECT_GE(drawnOfFamily["Sprites/btn-elemente-makeup/"], 72);
  EXPECT_GE(drawnOfFamily["Sprites/btn-elemente-dressup/"], 132);
  EXPECT_GE(drawnOfFamily["Sprites/personaj dressup/"], 140);
}

}  // namespace
