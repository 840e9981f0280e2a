// SdlImageDecoder: the desktop's PNG decoder (SDL_image), behind the
// engine's ImageDecoder. The SDL renderer installs it; so may a test that
// decodes files without one.
#pragma once

#include "platform/resources/ImageDecoder.h"

namespace eng {

class SdlImageDecoder : public ImageDecoder {
 public:
  bool DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) override;

  // Makes the one instance Resources' decoder.
  static void Install();
};

}  // namespace eng
