// Writing an RGB image as a PNG file.
#pragma once

#include <optional>
#include <string>

#include "platform/services/RgbImage.h"

namespace eng {

// The PNG file's bytes for `image`; nothing for an image without pixels.
std::optional<std::string> EncodePng(const RgbImage& image);

// Encodes in memory, then writes through WriteFileAtomic: a reader never sees
// half a picture and a link at any temporary name is never followed. False on
// any failure (nothing is left behind).
bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace eng
