// [Desktop][Pictures] sprites decode straight into ARGB with libpng, and give
// exactly what SDL_image gives: every packaged picture, and the PNG kinds an
// optimiser may write (palettes with transparency, grey, 16-bit, interlaced),
// but for one kind SDL_image gets wrong.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/SdlImageDecoder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectSameDecode(const std::string& bytes, const std::string& what) {
  eng::SdlImageDecoder decoder;
  eng::ArgbImage direct, reference;
  std::string e1, e2;
  ASSERT_TRUE(eng::SdlImageDecoder::DecodeWithSdlImage(bytes, reference, e2)) << what << ": " << e2;
  ASSERT_TRUE(decoder.DecodePng(bytes, direct, e1)) << what << ": " << e1;
  ASSERT_EQ(direct.width, reference.width) << what;
  ASSERT_EQ(direct.height, reference.height) << what;
  std::size_t differ = 0;
  for (std::size_t i = 0; i < direct.pixels.size(); ++i) differ += direct.pixels[i] != reference.pixels[i];
  EXPECT_EQ(differ, 0u) << what << ": pixels differ from SDL_image's";
}

TEST(PngDecode, EveryPackagedPictureDecodesAsSdlImageDecodesIt) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(GS_TEST_ASSET_DIR) / "Sprites")) {
    if (e.path().extension() != ".png") continue;
    ExpectSameDecode(ReadAll(e.path()), e.path().string());
    ++files;
  }
  EXPECT_GT(files, 100);
}

// A small picture of the given kind, written by libpng: 5 x 3 samples of a
// ramp (41 x 9 with `filters`), with a transparent colour (tRNS) when asked;
// `filters` as png_set_filter takes them (0: libpng's choice), and with
// `smallChunks` the compressed data split over many IDAT chunks.
std::string WritePng(int colorType, int bitDepth, bool transparentColour, bool interlaced, int filters = 0,
                     bool smallChunks = false) {
  const int width = filters != 0 ? 41 : 5, height = filters != 0 ? 9 : 3;
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  if (smallChunks) png_set_compression_buffer_size(png, 8);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 200, 10}};
    png_set_PLTE(png, info, palette, 4);
    if (transparentColour) {
      png_byte alpha[2] = {0, 128};  // one clear entry, one half clear
      png_set_tRNS(png, info, alpha, 2, nullptr);
    }
  } else if (transparentColour) {
    png_color_16 key{};
    key.red = key.green = key.blue = key.gray = 3;  // the sample at (1, 0)
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_RGBA ? 4
                       : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  const int maxSample = (1 << bitDepth) - 1;
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(static_cast<std::size_t>(width * channels * 2)));
  for (int y = 0; y < height; ++y) {
    // Samples packed as libpng wants them: bit depth 1, 2 and 4 through png_set_packing.
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        const int v = colorType == PNG_COLOR_TYPE_PALETTE ? (x + y) % 4 : ((x * 7 + y * 5 + c * 3) * 37) % (maxSample + 1);
        const std::size_t i = static_cast<std::size_t>(x * channels + c);
        if (bitDepth == 16) {
          rows[y][i * 2] = static_cast<png_byte>(v >> 8);
          rows[y][i * 2 + 1] = static_cast<png_byte>(v & 0xff);
        } else {
          rows[y][i] = static_cast<png_byte>(v);
        }
      }
  }
  if (bitDepth < 8) png_set_packing(png);
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

TEST(PngDecode, EveryPngKindDecodesAsSdlImageDecodesIt) {
  struct Kind {
    const char* name;
    int colorType, bitDepth;
    bool transparent, interlaced;
    int filters = 0;
    bool smallChunks = false;
  };
  const Kind kinds[] = {
      {"rgba 8", PNG_COLOR_TYPE_RGBA, 8, false, false},
      {"rgba 16", PNG_COLOR_TYPE_RGBA, 16, false, false},
      {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgb 8, transparent colour", PNG_COLOR_TYPE_RGB, 8, true, false},
      {"rgb 16, interlaced", PNG_COLOR_TYPE_RGB, 16, false, true},
      {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
      {"palette 8, alpha entries", PNG_COLOR_TYPE_PALETTE, 8, true, false},
      {"palette 2, interlaced", PNG_COLOR_TYPE_PALETTE, 2, false, true},
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false, false},
      {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      // The packaged kinds through each row filter, and over many chunks.
      {"rgba 8, sub", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_SUB},
      {"rgba 8, up", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_UP},
      {"rgba 8, average", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_AVG},
      {"rgba 8, paeth", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_PAETH},
      {"rgb 8, sub", PNG_COLOR_TYPE_RGB, 8, false, false, PNG_FILTER_SUB},
      {"rgb 8, up", PNG_COLOR_TYPE_RGB, 8, false, false, PNG_FILTER_UP},
      {"rgb 8, average", PNG_COLOR_TYPE_RGB, 8, false, false, PNG_FILTER_AVG},
      {"rgb 8, paeth", PNG_COLOR_TYPE_RGB, 8, false, false, PNG_FILTER_PAETH},
      {"rgba 8, every filter, small chunks", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_ALL_FILTERS, true},
  };
  for (const Kind& k : kinds)
    ExpectSameDecode(WritePng(k.colorType, k.bitDepth, k.transparent, k.interlaced, k.filters, k.smallChunks), k.name);

  // Grey with a transparent colour, which SDL_image 2.6 reads as colour
  // garbage: the ramp in grey, the keyed sample clear.
  eng::SdlImageDecoder decoder;
  eng::ArgbImage out;
  std::string error;
  ASSERT_TRUE(decoder.DecodePng(WritePng(PNG_COLOR_TYPE_GRAY, 8, true, false), out, error)) << error;
  ASSERT_EQ(out.pixels.size(), 15u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const std::uint32_t v = static_cast<std::uint32_t>(((x * 7 + y * 5) * 37) % 256);
      const std::uint32_t alpha = v == 3 ? 0u : 0xffu;
      EXPECT_EQ(out.pixels[static_cast<std::size_t>(y * 5 + x)], (alpha << 24) | (v << 16) | (v << 8) | v)
          << x << ", " << y;
    }
}

TEST(PngDecode, ABrokenOrCutShortPngIsAnErrorNotAPicture) {
  const std::string good = WritePng(PNG_COLOR_TYPE_RGB, 8, false, false);
  eng::SdlImageDecoder decoder;
  for (const std::string& bad : {good.substr(0, good.size() / 2), good.substr(0, 8) + std::string(40, 'x')}) {
    eng::ArgbImage out;
    std::string error;
    EXPECT_FALSE(decoder.DecodePng(bad, out, error));
    EXPECT_FALSE(error.empty());
  }
  // One flipped bit inside the compressed data: the chunk's CRC catches it.
  std::string flipped = good;
  const std::size_t idat = flipped.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  flipped[idat + 6] = static_cast<char>(flipped[idat + 6] ^ 0x10);
  eng::ArgbImage out;
  std::string error;
  EXPECT_FALSE(decoder.DecodePng(flipped, out, error));
}

}  // namespace
