// [Engine][Resources] a path named by a scene or a save file stays inside the asset folder.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
