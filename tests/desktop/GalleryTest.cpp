// [Services][Gallery] screenshots saved into albums: folders, numbering, refusals.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/Gallery.h"
#include "platform/services/Log.h"

namespace {

namespace fs = std::filesystem;

eng::RgbImage Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  eng::RgbImage img{w, h, {}};
  // Casting w first makes the whole product std::size_t arithmetic rather than int.
  img.pixels.reserve(static_cast<std::size_t>(w) * h * 3);
  for (int i = 0; i < w * h; ++i) {
    img.pixels.push_back(r);
    img.pixels.push_back(g);
    img.pixels.push_back(b);
  }
  return img;
}

// The red channel of a saved picture's first pixel: which image landed in the file.
int FirstRed(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  // -1 means the file could not be loaded or converted; a real red value is 0 to 255, so the two
  // cannot be confused.
  if (!raw) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  const int red = s ? static_cast<const std::uint8_t*>(s->pixels)[0] : -1;
  // SDL_FreeSurface accepts null, so a failed conversion needs no branch here.
  SDL_FreeSurface(s);
  return red;
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("gs_gallery_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // again, so a test can check that a refused save did not make it.
    fs::remove_all(root);
    eng::Gallery::SetRoot(root.string());
  }
  void TearDown() override {
    // The root is shared by the whole process; emptying it keeps later tests from saving into this
    // folder.
    eng::Gallery::SetRoot("");
    fs::remove_all(root);
  }
  std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no particular order.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root;
  eng::ScopedLogCapture logs;
};

TEST_F(GalleryTest, SavesAPngInTheAlbumFolderAndNeverOverwrites) {
  const std::string album = "Pictures/Glam Studio";
  const std::string name = "2025-03-07 18-04-09-58.png";
  std::string first, second, third;
  // All three saves use one album and name; the red values 10, 20 and 30 tell afterwards which
  // picture went into which file.
  ASSERT_TRUE(eng::Gallery::SaveImage(Solid(4, 3, 10, 0, 0), album, name, &first));
  ASSERT_TRUE(eng::Gallery::SaveImage(Solid(4, 3, 20, 0, 0), album, name, &second));
  ASSERT_TRUE(eng::Gallery::SaveImage(Solid(4, 3, 30, 0, 0), album, name, &third));

  // The root stands for "Pictures/": the album folder is right below it.
  const fs::path dir = root / "Glam Studio";
  EXPECT_EQ(first, (dir / name).string());
  // Numbering starts at 2, since the file without a number counts as the first.
  EXPECT_EQ(second, (dir / "2025-03-07 18-04-09-58 (2).png").string());
  EXPECT_EQ(third, (dir / "2025-03-07 18-04-09-58 (3).png").string());
  // Each file holds its own picture, and no temporary file is left behind.
  EXPECT_EQ(FirstRed(first), 10);
  EXPECT_EQ(FirstRed(second), 20);
  EXPECT_EQ(FirstRed(third), 30);
  // Exactly three entries, so a leftover temporary file would fail here.
  EXPECT_EQ(Files(dir).size(), 3u);
}

TEST_F(GalleryTest, AFileThatIsNotOursIsLeftAlone) {
  fs::create_directories(root / "Album");
  { std::FILE* f = std::fopen((root / "Album" / "shot.png").c_str(), "w"); std::fputs("theirs", f); std::fclose(f); }
  std::string saved;
  ASSERT_TRUE(eng::Gallery::SaveImage(Solid(2, 2, 1, 2, 3), "Album", "shot.png", &saved));
  EXPECT_EQ(saved, (root / "Album" / "shot (2).png").string());
  // Still the six bytes of "theirs".
  EXPECT_EQ(fs::file_size(root / "Album" / "shot.png"), 6u);
}

TEST_F(GalleryTest, RefusesUnsafeNamesAndWritesNothing) {
  struct Case {
    // The first four cases have a bad file name, the last four a bad album. Even "a..b.png" is
    // refused, though its dots do not form a parent folder, and so is the empty folder name in
    // "Pictures//Glam".
    std::string album, file;
  } cases[] = {
      {"Pictures/Glam Studio", "../escape.png"},
      {"Pictures/Glam Studio", "sub/dir.png"},
      {"Pictures/Glam Studio", "a..b.png"},
      {"Pictures/Glam Studio", ""},
      {"../outside", "shot.png"},
      {"Pictures/../../outside", "shot.png"},
      {"/tmp/absolute", "shot.png"},
      {"Pictures//Glam", "shot.png"},
  };
  for (const Case& c : cases) {
    // A marker value: a refused save must leave the caller's string as it was.
    std::string saved = "unchanged";
    EXPECT_FALSE(eng::Gallery::SaveImage(Solid(2, 2, 0, 0, 0), c.album, c.file, &saved)) << c.album << " " << c.file;
    EXPECT_EQ(saved, "unchanged");
  }
  // SetUp removed the root, so its absence shows that no case created any folder.
  EXPECT_FALSE(fs::exists(root));
  EXPECT_FALSE(logs.Lines().empty());
}

TEST_F(GalleryTest, AnEmptyImageIsNotSaved) {
  EXPECT_FALSE(eng::Gallery::SaveImage(eng::RgbImage{}, "Album", "empty.png"));
  // 4 x 4 pixels need 48 bytes, and only 10 are given.
  eng::RgbImage wrongSize{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_FALSE(eng::Gallery::SaveImage(wrongSize, "Album", "short.png"));
  // Refused before anything is made: not even the album folder.
  EXPECT_FALSE(fs::exists(root / "Album"));
}

TEST(GalleryNames, NumberingGoesBeforeTheExtension) {
  EXPECT_EQ(eng::Gallery::NumberedName("a.png", 2), "a (2).png");
  // Only the last dot starts the extension.
  EXPECT_EQ(eng::Gallery::NumberedName("a.b.png", 3), "a.b (3).png");
  EXPECT_EQ(eng::Gallery::NumberedName("noext", 2), "noext (2)");
  // A leading dot belongs to the name, so the number goes at the end.
  EXPECT_EQ(eng::Gallery::NumberedName(".hidden", 2), ".hidden (2)");
}

TEST(GalleryRoot, IsWhatTheHostChoseAndWithoutOneNothingIsSaved) {
  // The host names the folder (the desktop's pictures folder, --gallery-dir);
  // the gallery never guesses one from the environment.
  eng::Gallery::SetRoot("");
  const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string keep = oldXdg ? oldXdg : "";
  setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
  EXPECT_EQ(eng::Gallery::Root(), "");
  eng::ScopedLogCapture logs;
  eng::RgbImage image;
  image.width = 1;
  image.height = 1;
  // A complete 1 x 1 image, so the missing root is the only reason left to refuse it.
  image.pixels = {1, 2, 3};
  EXPECT_FALSE(eng::Gallery::SaveImage(image, "Pictures/Glam Studio", "a.png"));
  EXPECT_TRUE(eng::Logger::Contains("Gallery: no pictures folder to save a.png in"));
  eng::Gallery::SetRoot("/chosen");
  EXPECT_EQ(eng::Gallery::Root(), "/chosen");
  eng::Gallery::SetRoot("");
  // oldXdg is used here only to tell set from unset; the value comes from the copy. A variable
  // that was set but empty is therefore restored as empty, not removed.
  if (oldXdg) setenv("XDG_PICTURES_DIR", keep.c_str(), 1);
  else unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
