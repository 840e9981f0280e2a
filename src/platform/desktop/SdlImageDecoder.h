// SdlImageDecoder: the desktop's PNG decoder, behind the engine's
// ImageDecoder: our own rows (libdeflate, SSE2) for the packaged kinds and
// libpng writing ARGB rows directly for other PNGs where the build has it,
// SDL_image for everything else (and in the browser build). The SDL
// renderer installs it; so may a test that decodes files without one.
#pragma once

#include "platform/resources/ImageDecoder.h"

namespace eng {

class SdlImageDecoder : public ImageDecoder {
 public:
  // Our rows or libpng straight into ARGB (where built with them), SDL_image otherwise.
  bool DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) override;
  // The packaged kinds a row at a time, never whole; the rest whole first.
  bool DecodePngRows(std::string_view bytes, ArgbRowSink& sink, std::string& error) override;
  // Always through SDL_image (the reference the direct path is held to).
  static bool DecodeWithSdlImage(std::string_view bytes, ArgbImage& out, std::string& error);

  // Makes the one instance Resources' decoder.
  static void Install();
};

}  // namespace eng
