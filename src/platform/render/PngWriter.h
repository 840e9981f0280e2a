// Writing an RGB image as a PNG file.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace eng {

// Writes to a temporary file beside `path` and renames it, so a reader never
// sees half a picture. False on any failure (nothing is left behind).
bool WritePng(const RgbImage& image, const std::string& path);

}  // namespace eng
