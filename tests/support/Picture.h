// Picture: a PNG the game drew or saved, read back as RGB rows, and how much
// of a rectangle two pictures differ in.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  bool Load(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    rgb.resize(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgb[static_cast<std::size_t>(y * w * 3)], static_cast<unsigned char*>(s->pixels) + y * s->pitch,
                  static_cast<std::size_t>(w * 3));
    SDL_FreeSurface(s);
    return true;
  }
};

// Share of the pixels in the picture-pixel rectangle [x0, x1) x [y0, y1) whose
// channels differ by more than 24 in sum (so rounding is not a difference).
inline double Differing(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  int differ = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>((y * a.w + x) * 3);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
      differ += d > 24;
      ++total;
    }
  return total ? static_cast<double>(differ) / total : 0.0;
}

}  // namespace testsupport
