#pragma once
// The one place that decides whether a picture may be decoded. A PNG says its
// size in its first bytes; a picture declaring more than kMaxPictureSide on a
// side is refused before any decoder sees it (a 1 MB file can declare
// 20000 x 20000 pixels, 1.6 GB once decoded), and reads as a missing sprite.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::uint32_t kMaxPictureSide = 4096;

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size a PNG declares in its header; nothing when `bytes` does not begin
// like a PNG (signature, then the IHDR chunk).
std::optional<PictureSize> ReadPngSize(std::string_view bytes);

// Whether a picture of the declared size may be decoded: both sides from 1 to
// kMaxPictureSide.
bool PictureSizeAllowed(const PictureSize& size);

// The declared size of the PNG `file`, when it is a readable PNG whose size is
// allowed. A refused or unreadable picture gets one log line naming `file`.
std::optional<PictureSize> CheckPictureFile(const std::string& file);

// The whole PNG `file`, ready to decode, after the same checks as
// CheckPictureFile (the file may have changed since it was first looked at).
std::optional<std::string> ReadPictureForDecoding(const std::string& file);

}  // namespace eng
