// [E2E][Posts] the real game, headless: a look posted from two studios, the
// album paged and pruned, the seed fixing every draw, and a screenshot that
// lands in the gallery without the controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

nlohmann::json ReadJson(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// Makeup studio: lipstick 5, background 2, caption 1, post; then the skirt
// scene: skirt 3, sticker 1, caption 2, post; then the album.
std::string TwoPostsThenAlbum(const TempDir& dir) {
  return "frames 2\n"
         "click Canvas/Tabs/Ruj\n"
         "click Canvas/Items/Item5\n"
         "click PostButtons/Tablet\n"
         "click Tableta/Controls/Background\n"
         "click Tableta/Controls/Caption1\n"
         "click Tableta/Controls/Post\n"
         "wait 3\n"
         "inspect Tableta/PostView " + dir.Path("postview.json") + "\n"
         "click Tableta/Close\n"
         "click Canvas/Nav/ToFuste\n"
         "wait 2.5\n"
         "click Canvas/Tabs/Fuste\n"
         "click Canvas/Items/Item3\n"
         "click PostButtons/Tablet\n"
         "click Tableta/Controls/Sticker\n"
         "click Tableta/Controls/Caption2\n"
         "click Tableta/Controls/Post\n"
         "wait 1\n"
         "state " + dir.Path("posted.json") + "\n"
         "click Tableta/Close\n"
         "click PostButtons/Album\n"
         "wait 2.5\n"
         "click Canvas/MyPosts/Open\n"
         "inspect Tableta " + dir.Path("first.json") + "\n"
         "click Tableta/Next\n"
         "inspect Tableta " + dir.Path("second.json") + "\n"
         "click Tableta/Next\n"
         "state " + dir.Path("wrapped.json") + "\n"
         "click Tableta/Delete\n"
         "inspect Tableta " + dir.Path("afterdelete.json") + "\n"
         "state " + dir.Path("end.json") + "\n";
}

// The child of an inspected object by name.
const nlohmann::json* Child(const nlohmann::json& o, const std::string& name) {
  for (const auto& c : o["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

TEST(PostsE2E, TwoPostsFromTwoStudiosThenTheAlbumPagedAndPruned) {
  TempDir dir;
  dir.Write("s.txt", TwoPostsThenAlbum(dir));
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt"), "--seed", "7"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The post view counted and commented.
  const auto postview = ReadJson(dir, "postview.json");
  ASSERT_TRUE(postview.is_object());
  EXPECT_EQ(postview["activeInHierarchy"], true);

  const auto posted = ReadJson(dir, "posted.json");
  ASSERT_TRUE(posted.is_object()) << dir.Read("posted.json");
  const int likes = posted["LikesNumber"]["ToSend"];
  EXPECT_GE(likes, 50);
  EXPECT_LE(likes, 149);
  EXPECT_EQ(posted["ChangeDescription"]["NrDescriere"], 2);
  EXPECT_EQ(posted["FiltreImagini"]["Stickers"], 1);

  // Newest first: the dress-up post, then the makeup post; Next wraps back.
  const auto first = ReadJson(dir, "first.json");
  ASSERT_TRUE(first.is_object()) << dir.Read("first.json");
  EXPECT_EQ((*Child(first, "PrefDressup"))["activeSelf"], true);
  EXPECT_EQ((*Child(first, "PrefMakeup"))["activeSelf"], false);
  EXPECT_EQ((*Child(*Child(first, "PrefDressup"), "Likes"))["text"], std::to_string(likes));
  EXPECT_EQ((*Child(*Child(first, "PrefDressup"), "Description"))["image"]["sprite"],
            "Sprites/tableta-dressup/E-descriere2-dressup");
  const auto second = ReadJson(dir, "second.json");
  const nlohmann::json& makeup = *Child(second, "PrefMakeup");
  EXPECT_EQ(makeup["activeSelf"], true);
  EXPECT_EQ((*Child(makeup, "Frame"))["image"]["sprite"], "Sprites/tableta-makeup/fundal2-tableta-L1");
  const nlohmann::json& lips = *Child(*Child(*Child(*Child(makeup, "Frame"), "Photo"), "Character"), "Ruj");
  EXPECT_EQ(lips["image"]["sprite"], "Sprites/personaj makeup/E-L1-ruj5");
  EXPECT_EQ(ReadJson(dir, "wrapped.json")["LoadPhotos"]["CurrentPhoto"], 0);

  // Deleting the dress-up post leaves the makeup post, shown and on disk.
  const auto end = ReadJson(dir, "end.json");
  EXPECT_EQ(end["scene"], "Album");
  EXPECT_EQ(end["LoadPhotos"]["Max"], 0);
  EXPECT_EQ((*Child(ReadJson(dir, "afterdelete.json"), "PrefMakeup"))["activeSelf"], true);
  const auto album = nlohmann::json::parse(dir.Read("data/Saves.json"), nullptr, false);
  ASSERT_TRUE(album.is_object()) << dir.Read("data/Saves.json");
  ASSERT_EQ(album["Poze"].size(), 1u);
  EXPECT_EQ(album["Poze"][0]["Makeup"], true);
  EXPECT_EQ(album["Poze"][0]["Character"]["IDMRuj"], 5);
  EXPECT_EQ(album["Poze"][0]["IDBackground"], 2);
  EXPECT_EQ(album["Poze"][0]["IDDescription"], 1);
}

TEST(PostsE2E, TheSameSeedGivesTheSameLikesAndTheSameAlbum) {
  std::string albums[2];
  for (auto& text : albums) {
    TempDir dir;
    dir.Write("s.txt", "frames 2\nclick PostButtons/Tablet\nclick Tableta/Controls/Post\nwait 1\n"
                       "click Tableta/Close\nclick PostButtons/Tablet\nclick Tableta/Controls/Post\n");
    const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt"), "--seed", "42"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    text = dir.Read("data/Saves.json");
  }
  EXPECT_FALSE(albums[0].empty());
  EXPECT_EQ(albums[0], albums[1]);
}

using testsupport::Differing;
using testsupport::Picture;

TEST(PostsE2E, TheCameraSavesOnePictureNamedByTheClockWithoutTheControls) {
  TempDir dir;
  dir.Write("s.txt", "frames 2\n"
                     "screenshot " + dir.Path("before.png") + "\n"
                     "click PostButtons/Camera\n"
                     "wait 1\n"
                     "inspect Flash " + dir.Path("flash.json") + "\n");
  const GameRun run = RunGame(
      {"--scene", "Makeup", "--script", dir.Path("s.txt"), "--now", "2025-03-07 18:04:09", "--seed", "3"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path("gallery/Glam Studio")))
    names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  // The clock starts at the given second and runs on with the frames: the
  // capture comes a few frames later, within the same second.
  EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(2025-03-07 18-04-09-[1-9][0-9]{0,2}\.png)"))) << names[0];
  EXPECT_EQ(ReadJson(dir, "flash.json")["animator"]["state"], "Flash");

  Picture screen, shot;
  ASSERT_TRUE(screen.Load(dir.Path("before.png")));
  ASSERT_TRUE(shot.Load(dir.Path("gallery/Glam Studio/" + names[0])));
  // Window pixels are half the 1080 x 1920 reference. The picture is the
  // studio's photo area, [90, 60, 900, 1160] of the canvas: the girl in its middle.
  ASSERT_EQ(shot.w, 450);
  ASSERT_EQ(shot.h, 580);
  Picture before;
  before.w = shot.w;
  before.h = shot.h;
  for (int y = 0; y < shot.h; ++y)
    for (int x = 0; x < shot.w; ++x)
      for (int c = 0; c < 3; ++c)
        before.rgb.push_back(screen.rgb[static_cast<std::size_t>(((y + 30) * screen.w + x + 45) * 3 + c)]);
  // The camera button, the gear and the item panel are gone from the picture;
  // the girl's forehead is not.
  EXPECT_GT(Differing(before, shot, 0, 100, 35, 150), 0.5);     // the camera button
  EXPECT_GT(Differing(before, shot, 345, 0, 405, 55), 0.5);     // the settings gear
  EXPECT_GT(Differing(before, shot, 0, 570, 450, 580), 0.3);    // the tab row's top
  EXPECT_LT(Differing(before, shot, 155, 120, 295, 170), 0.02);  // hair and forehead
}

}  // namespace
