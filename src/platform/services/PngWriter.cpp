/*
 * Encodes an RGB image as a PNG in memory and writes it to disk in one go. EncodePng filters the
 * rows, compresses them with zlib and wraps header and data in chunks; WritePng hands the finished
 * bytes to WriteFileAtomic.
 */
#include "platform/services/PngWriter.h"

#include <zlib.h>

#include <cstdint>

#include "platform/services/FileSystem.h"

namespace eng {

namespace {

// Most significant byte first, as PNG requires: 300 is written as 00 00 01 2C.
void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>((v >> 24) & 0xFF));
  out.push_back(static_cast<char>((v >> 16) & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

// length, type, data, then the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // An offset rather than a pointer, because the appends below may move the string's buffer.
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  const auto* crcFrom = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  PutU32(out, static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), crcFrom, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

std::optional<std::string> EncodePng(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    return std::nullopt;
  const auto w = static_cast<std::size_t>(image.width);
  const auto h = static_cast<std::size_t>(image.height);
  const std::size_t row = w * 3;
  // Each row starts with its filter type; "Up" (the difference from the row
  // above) keeps flat areas and vertical gradients small.
  std::string filtered(h * (row + 1), '\0');
  for (std::size_t y = 0; y < h; ++y) {
    // Each output row is one byte longer than its pixels: at width 2, rows start at 0, 7, 14.
    char* out = filtered.data() + y * (row + 1);
    const std::uint8_t* cur = image.pixels.data() + y * row;
    const std::uint8_t* above = y == 0 ? nullptr : cur - row;
    out[0] = above ? 2 : 0;
    // Differences wrap modulo 256: 10 below 12 is stored as 254, and a decoder gets 12 + 254 =
    // 266, which is 10 again.
    for (std::size_t x = 0; x < row; ++x)
      out[1 + x] = static_cast<char>(static_cast<std::uint8_t>(cur[x] - (above ? above[x] : 0)));
  }
  // Room for the worst case; compress2 then sets packedSize to the real length, and the resize
  // below cuts off the rest.
  uLongf packedSize = compressBound(filtered.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(filtered.data()),
                filtered.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
    return std::nullopt;
  packed.resize(packedSize);

  std::string header;
  PutU32(header, static_cast<std::uint32_t>(w));
  PutU32(header, static_cast<std::uint32_t>(h));
  // 8 bits per channel, colour type 2 (RGB), deflate, adaptive filters, no interlace.
  header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", std::string());
  return png;
}

bool WritePng(const RgbImage& image, const std::string& path) {
  const std::optional<std::string> bytes = EncodePng(image);
  // A failed encoding stops here, before the path is touched.
  return bytes && WriteFileAtomic(path, *bytes);
}

}  // namespace eng
