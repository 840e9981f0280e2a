#include "platform/desktop/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/resources/Resources.h"

namespace eng {

bool SdlImageDecoder::DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* argb = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? raw
                          : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != raw) SDL_FreeSurface(raw);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  out.width = argb->w;
  out.height = argb->h;
  const auto rowWords = static_cast<std::size_t>(argb->w);
  out.pixels.resize(rowWords * static_cast<std::size_t>(argb->h));
  const auto* src = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * rowWords,
                src + static_cast<std::ptrdiff_t>(y) * argb->pitch, rowWords * sizeof(std::uint32_t));
  SDL_FreeSurface(argb);
  return true;
}

void SdlImageDecoder::Install() {
  static SdlImageDecoder decoder;
  Resources::SetImageDecoder(&decoder);
}

}  // namespace eng
