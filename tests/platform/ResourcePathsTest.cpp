// [Engine][Resources] a path named by a scene or a save file stays inside the asset folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ServicesTestSupport.h"
#include "platform/resources/Resources.h"

namespace {

// The first 24 bytes of a 1 x 1 PNG: all the loader reads.
const std::string kPngHead("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24);

class ResourcePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = eng::Resources::Root();
    std::filesystem::create_directories(dir / "assets/Sprites");
    svc_test::WriteFile(dir / "assets/Sprites/a.png", kPngHead);
    svc_test::WriteFile(dir / "assets/Sprites/a", kPngHead);  // the name a cut-off path would reach
    svc_test::WriteFile(dir / "outside.png", kPngHead);
    eng::Resources::SetRoot(dir / "assets");
  }
  void TearDown() override { eng::Resources::SetRoot(previousRoot); }

  svc_test::TempDir dir;
  std::string previousRoot;
};

TEST_F(ResourcePaths, OnlyPathsInsideTheAssetFolderLoad) {
  ASSERT_NE(eng::Resources::LoadSprite("Sprites/a"), nullptr);
  const std::string refused[] = {"../outside", "Sprites/../../outside", dir / "outside", "Sprites\\a",
                                 std::string("Sprites/a\0.png", 14), ""};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(eng::Resources::LoadSprite(path), nullptr);
    EXPECT_EQ(eng::Resources::LoadText(path), std::nullopt);
  }
}

// An Ogg page header with `granule` and no segments (the scan reads only the header).
std::string OggPage(std::uint64_t granule) {
  std::string page("OggS\0\0", 6);
  for (int k = 0; k < 8; ++k) page += static_cast<char>((granule >> (8 * k)) & 0xff);
  page += std::string(12, '\0');  // serial, sequence, CRC
  page += '\0';                    // no segments
  return page;
}

// The first page: the identification header with the sample rate.
std::string OggStart(std::uint32_t rate) {
  std::string page("OggS\0\x02", 6);
  page += std::string(8 + 12, '\0');
  page += '\x01';  // one segment of 30 bytes
  page += '\x1e';
  std::string id("\x01vorbis", 7);
  id += std::string(4, '\0');  // version
  id += '\x02';                // channels
  for (int k = 0; k < 4; ++k) id += static_cast<char>((rate >> (8 * k)) & 0xff);
  id += std::string(30 - id.size(), '\0');
  return page + id;
}

// The length comes from the last page that ends a packet: found in the file's
// last 64 KiB, or, when every page there ends none, by reading the file whole.
TEST_F(ResourcePaths, AnOggClipsLengthIsItsLastGranuleOverItsRate) {
  const std::string filler(100000, 'x');
  const struct {
    const char* name;
    std::string bytes;
    float seconds;  // < 0: not a clip
  } cases[] = {
      {"short", OggStart(1000) + OggPage(2500), 2.5f},
      {"long, last page at the end", OggStart(1000) + filler + OggPage(3000) + filler + OggPage(7000), 7.f},
      {"a page that ends no packet last", OggStart(1000) + filler + OggPage(4000) + OggPage(~std::uint64_t{0}), 4.f},
      {"the tail ends no packet", OggStart(2000) + OggPage(6000) + filler + OggPage(~std::uint64_t{0}) + filler, 3.f},
      {"only the first page ends one", OggStart(1000) + filler + OggPage(~std::uint64_t{0}), 0.f},
      {"no rate", OggStart(0) + OggPage(2500), -1.f},
      {"not Ogg", std::string(200, 'y'), -1.f},
  };
  std::filesystem::create_directories(dir / "assets/Audio");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "Audio/clip" + std::to_string(n++);
    svc_test::WriteFile(dir / ("assets/" + name + ".ogg"), c.bytes);
    const eng::AudioClip* clip = eng::Resources::LoadClip(name);
    if (c.seconds < 0) {
      EXPECT_EQ(clip, nullptr);
      continue;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->streamed);
    EXPECT_FLOAT_EQ(clip->length, c.seconds);
  }
}

}  // namespace
