// Shared bits of the posts tests: a private data folder, the posts statics
// put back after each test, and the album file read and written directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "character/PersonajInit.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Random.h"
#include "platform/ServicesTestSupport.h"
#include "posts/ChangeDescription.h"
#include "posts/FiltreImagini.h"
#include "posts/LikesNumber.h"
#include "posts/SerilizeElements.h"
#include "posts/commentsLoad.h"

namespace posts_test {

// Draws nothing; a frame is the list of sprite paths drawn, and a read-back
// hands out a tiny picture and keeps the list it was taken from.
class FrameRecorder : public eng::Renderer {
 public:
  std::vector<std::string> drawing, lastFrame;
  std::vector<std::vector<std::string>> reads;

  float Width(std::string_view s, const eng::TextStyle& st) override { return fixed_.Width(s, st); }
  float LineHeight(const eng::TextStyle& st) override { return fixed_.LineHeight(st); }
  void BeginFrame(eng::Color) override { drawing.clear(); }
  void DrawSprite(const eng::Sprite* s, const eng::Rect&, eng::Color) override {
    if (s) drawing.push_back(s->path);
  }
  void DrawSpriteClipped(const eng::Sprite* s, const eng::Rect& r, const eng::Rect&, eng::Color c) override {
    DrawSprite(s, r, c);
  }
  void DrawRect(const eng::Rect&, eng::Color) override {}
  void DrawText(std::string_view, float, float, const eng::TextStyle&) override {}
  void DrawTextureScreen(const eng::Sprite*, const eng::Rect&, eng::Color) override {}
  void Present() override { lastFrame = drawing; }
  eng::Vec2 ScreenSize() const override { return {4, 4}; }
  bool ReadPixels(eng::RgbImage& out) override {
    reads.push_back(drawing);  // read at the end of the frame, before it is shown
    out.width = 4;
    out.height = 4;
    out.pixels.assign(48, 200);
    return true;
  }
  eng::Vec2 ScreenToReference(eng::Vec2 p) const override { return p; }

 private:
  eng::FixedTextMeasure fixed_;
};

// The service tests' folder and file helpers.
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::WriteFile;

// Every game-wide value the posts code reads or writes, as the test found it.
class PostsGuard {
 public:
  PostsGuard()
      : car_(PersonajInit::MainCharacter),
        background_(FiltreImagini::Background),
        filter_(FiltreImagini::Filter),
        stickers_(FiltreImagini::Stickers),
        description_(ChangeDescription::NrDescriere),
        toSend_(LikesNumber::ToSend),
        commentsOn_(commentsLoad::CommentsOn) {}
  ~PostsGuard() {
    PersonajInit::MainCharacter = car_;
    FiltreImagini::Background = background_;
    FiltreImagini::Filter = filter_;
    FiltreImagini::Stickers = stickers_;
    ChangeDescription::NrDescriere = description_;
    LikesNumber::ToSend = toSend_;
    commentsLoad::CommentsOn = commentsOn_;
  }
  PostsGuard(const PostsGuard&) = delete;
  PostsGuard& operator=(const PostsGuard&) = delete;

 private:
  PersonajInit::Car car_;
  int background_, filter_, stickers_, description_, toSend_;
  bool commentsOn_;
};

// A data folder of its own, a fixed seed and the statics put back.
class PostsFixture : public ::testing::Test {
 protected:
  std::string AlbumFile() const { return dir / SerilizeElements::kFileName; }
  Serilizer ReadAlbum() const {
    auto a = SerilizeElements::FromText(ReadFile(AlbumFile()));
    EXPECT_TRUE(a) << "Saves.json does not parse: " << ReadFile(AlbumFile());
    return a.value_or(Serilizer{});
  }
  void WriteAlbum(const Serilizer& album) const { WriteFile(AlbumFile(), SerilizeElements::ToText(album)); }

  // A post whose numbers tell it apart from its neighbours.
  static FinalObject Post(int n, bool makeup = true) {
    FinalObject p;
    p.Character.IDMRuj = n % 13;
    p.Character.IDCoafura = (n + 3) % 13;
    p.Makeup = makeup;
    p.NrLikeuri = 50 + n;
    p.IDBackground = 1 + n % 4;
    p.IDFiltere = n % 5;
    p.IDStickere = n % 4;
    p.IDDescription = n % 5;
    return p;
  }
  static Serilizer Album(int count, int first = 0) {
    Serilizer s;
    for (int i = 0; i < count; ++i) s.Poze.push_back(Post(first + i, i % 2 == 0));
    return s;
  }

  PostsGuard guard;
  TempDir dir;
  eng::ScopedDataFolder folder{dir.path()};
  eng::ScopedRandomSeed seed{1234};
};

}  // namespace posts_test
