#include "platform/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace eng {

bool WritePng(const RgbImage& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24, image.width * 3,
      SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  const std::string tmp = path + ".tmp";
  const bool ok = IMG_SavePNG(surface, tmp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
