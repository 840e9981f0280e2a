/*
 * Reads the width and height a PNG declares in its first bytes and turns the picture down when
 * either is out of range. CheckPictureFile needs only the head of the file, while
 * ReadPictureForDecoding loads it whole. Both pass through CheckHeader, so the same bytes get the
 * same verdict and log line.
 */
#include "platform/resources/PictureLimits.h"

#include <cstring>

#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

// Signature 8, chunk length 4, the letters IHDR 4, width 4 and height 4 make 24.
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndian32(const unsigned char* b) {
  // Widening before the shift keeps a high byte of 0x80 or more out of int's sign bit; 00 00 10 00
  // gives 4096.
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// Checks the header of bytes read from `file`; logs a refusal.
std::optional<PictureSize> CheckHeader(const std::string& file, std::string_view bytes) {
  const std::optional<PictureSize> size = ReadPngSize(bytes);
  if (!size) {
    Log("Picture " + file + " is not a PNG; treated as missing");
    return std::nullopt;
  }
  if (!PictureSizeAllowed(*size)) {
    Log("Picture " + file + " refused: it declares " + std::to_string(size->width) + " x " +
        std::to_string(size->height) + " pixels, more than " + std::to_string(kMaxPictureSide) + " x " +
        std::to_string(kMaxPictureSide));
    return std::nullopt;
  }
  return size;
}

}  // namespace

std::optional<PictureSize> ReadPngSize(std::string_view bytes) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
  return PictureSize{BigEndian32(b + 16), BigEndian32(b + 20)};
}

bool PictureSizeAllowed(const PictureSize& size) {
  // The upper bound also lets LoadSprite cast both sides to int without loss.
  return size.width >= 1 && size.height >= 1 && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide;
}

std::optional<PictureSize> CheckPictureFile(const std::string& file) {
  const std::optional<std::string> head =
      FileSystem::Get().ReadHead(file, kHeaderBytes, MaxBytesOf(FileKind::Picture));
  if (!head) return std::nullopt;  // missing (silently) or refused (logged)
  return CheckHeader(file, *head);
}

std::optional<std::string> ReadPictureForDecoding(const std::string& file) {
  std::optional<std::string> bytes = ReadFileOfKind(file, FileKind::Picture);
  if (!bytes) {
    // It was there when its sprite was made.
    Log("Picture " + file + " cannot be read; treated as missing");
    return std::nullopt;
  }
  // Tests the very bytes being returned, not an earlier read of them.
  if (!CheckHeader(file, *bytes)) return std::nullopt;
  return bytes;
}

}  // namespace eng
