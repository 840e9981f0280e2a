// [Services][PNG] the portable encoder's files read back, pixel for pixel, with
// the desktop's own PNG decoder; images it cannot encode give nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/PngWriter.h"
#include "support/Picture.h"

namespace {

// Every channel different from its neighbours, left and above, so both
// filters and the compressor see real work.
eng::RgbImage Pattern(int w, int h) {
  eng::RgbImage img{w, h, {}};
  std::uint32_t state = 12345;
  for (int i = 0; i < w * h * 3; ++i) {
    state = state * 1103515245u + 12345u;
    img.pixels.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? state >> 24 : (i * 37) & 0xFF));
  }
  return img;
}

TEST(PngWriter, WhatItWritesReadsBackExactly) {
  const std::string dir = ::testing::TempDir() + "gs_png_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1, 1}, Case{3, 2}, Case{17, 5}, Case{1, 40}, Case{256, 3}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const eng::RgbImage image = Pattern(c.w, c.h);
    const std::string file = dir + "/p.png";
    ASSERT_TRUE(eng::WritePng(image, file));
    testsupport::Picture back;
    ASSERT_TRUE(back.Load(file));
    EXPECT_EQ(back.w, c.w);
    EXPECT_EQ(back.h, c.h);
    EXPECT_TRUE(back.rgb == image.pixels);
  }
  std::filesystem::remove_all(dir);
}

TEST(PngWriter, AnEmptyOrInconsistentImageEncodesToNothing) {
  eng::RgbImage shortRows = Pattern(4, 4);
  shortRows.pixels.pop_back();
  const eng::RgbImage cases[] = {eng::RgbImage{}, eng::RgbImage{0, 3, {}}, eng::RgbImage{2, -1, {}}, shortRows};
  for (const eng::RgbImage& image : cases) EXPECT_FALSE(eng::EncodePng(image));
}

}  // namespace
