// [E2E][Posts] the real game, headless, in an album of 11 posts: the post
// strip scrolled by its arrow, a row tapped open and the post deleted; the
// screenshots show the list moving under bands that stay put.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

// 11 posts told apart by their likes: 60, 61, ... newest first.
std::string ElevenPosts() {
  nlohmann::json poze = nlohmann::json::array();
  for (int i = 0; i < 11; ++i)
    poze.push_back({{"Character", {{"IDMRuj", 1 + i % 12}, {"IDCoafura", 1 + (i + 5) % 12}}},
                    {"Makeup", i % 2 == 0},
                    {"NrLikeuri", 60 + i},
                    {"IDBackground", 1 + i % 4},
                    {"IDFiltere", 0},
                    {"IDStickere", i % 4},
                    {"IDDescription", 1 + i % 4}});
  return nlohmann::json{{"Poze", poze}}.dump();
}

using testsupport::Picture;

// Share of pixels that differ inside a rectangle given in reference pixels (1080 x 1920).
double DifferingOnCanvas(const Picture& a, const Picture& b, int x, int y, int w, int h) {
  const double s = a.w / 1080.0;
  return testsupport::Differing(a, b, static_cast<int>(x * s), static_cast<int>(y * s), static_cast<int>((x + w) * s),
                                static_cast<int>((y + h) * s));
}

TEST(AlbumStripE2E, ElevenPostsScrolledOpenedAndOneDeleted) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  dir.Write("data/Saves.json", ElevenPosts());
  dir.Write("s.txt", "frames 2\n"
                     "screenshot " + dir.Path("top.png") + "\n"
                     "click Canvas/Posts/Down\n"
                     "wait 1\n"
                     "screenshot " + dir.Path("scrolled.png") + "\n"
                     "click Canvas/Posts/Area/Rows/Post8\n"
                     "state " + dir.Path("opened.json") + "\n"
                     "inspect Tableta " + dir.Path("tablet.json") + "\n"
                     "click Tableta/Delete\n"
                     "click Tableta/Close\n"
                     "frames 2\n"
                     "inspect Canvas/Posts/Area/Rows " + dir.Path("rows.json") + "\n");
  const GameRun run = RunGame({"--scene", "Album", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto opened = nlohmann::json::parse(dir.Read("opened.json"), nullptr, false);
  ASSERT_TRUE(opened.is_object()) << dir.Read("opened.json");
  EXPECT_EQ(opened["LoadPhotos"]["CurrentPhoto"], 7);
  const std::string tablet = nlohmann::json::parse(dir.Read("tablet.json"), nullptr, false).dump();
  EXPECT_NE(tablet.find("\"text\":\"67\""), std::string::npos) << tablet;  // its like count

  // The post is gone from the file and from the list, which closed up behind it.
  const auto album = nlohmann::json::parse(dir.Read("data/Saves.json"), nullptr, false);
  ASSERT_TRUE(album.is_object());
  ASSERT_EQ(album["Poze"].size(), 10u);
  for (const auto& p : album["Poze"]) EXPECT_NE(p["NrLikeuri"], 67);
  const auto rows = nlohmann::json::parse(dir.Read("rows.json"), nullptr, false);
  ASSERT_TRUE(rows.is_object()) << dir.Read("rows.json");
  int shown = 0;
  for (const auto& row : rows["children"]) {
    if (row["activeSelf"] != true) continue;
    ++shown;
    if (row["name"] == "Post8") {
      EXPECT_NE(row.dump().find("\"text\":\"68\""), std::string::npos) << row.dump();
    }
  }
  EXPECT_EQ(shown, 10);

  // The list moved; the band above it, beside the arrow, did not.
  Picture top, scrolled;
  ASSERT_TRUE(top.Load(dir.Path("top.png")));
  ASSERT_TRUE(scrolled.Load(dir.Path("scrolled.png")));
  ASSERT_EQ(top.w, scrolled.w);
  EXPECT_GT(DifferingOnCanvas(top, scrolled, 80, 562, 920, 906), 0.1);
  EXPECT_LT(DifferingOnCanvas(top, scrolled, 60, 410, 380, 140), 0.01);
}

// The strip under a player's wheel and finger: a few notches make the way back
// usable, a long drag down brings the start into view and leaves it unusable.
TEST(AlbumStripE2E, TheWheelAndAFingerScrollTheStrip) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("data"));
  dir.Write("data/Saves.json", ElevenPosts());
  dir.Write("s.txt", "frames 2\n"
                     "inspect Canvas/Posts/Up " + dir.Path("start.json") + "\n"
                     "wheel Canvas/Posts/Area -3\n"
                     "frames 2\n"
                     "inspect Canvas/Posts/Up " + dir.Path("wheeled.json") + "\n"
                     "drag Canvas/Posts/Area 0 2000\n"
                     "wait 2\n"
                     "inspect Canvas/Posts/Up " + dir.Path("dragged.json") + "\n");
  const GameRun run = RunGame({"--scene", "Album", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto usable = [&](const char* file) {
    const auto j = nlohmann::json::parse(dir.Read(file), nullptr, false);
    EXPECT_TRUE(j.is_object()) << dir.Read(file);
    return j.is_object() && j["button"]["interactable"] == true;
  };
  EXPECT_FALSE(usable("start.json"));
  EXPECT_TRUE(usable("wheeled.json"));
  EXPECT_FALSE(usable("dragged.json"));
}

}  // namespace
