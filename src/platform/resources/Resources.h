// Packaged resources found by path under the asset folder.
//
//   "Sprites/personaj makeup/E-L1-ruj5" -> <assets>/Sprites/personaj makeup/E-L1-ruj5.png
//   "Audio/click"                       -> <assets>/Audio/click.wav
//   "Privacy Policy/Underage" (text)    -> <assets>/texts/Privacy Policy/Underage.txt
//
// A missing file is a null result, never an error. Lookups are cached (a
// missing path too), so game code may load by path every time it draws; the
// renderer decodes a sprite's pixels once, on first draw.
//
// Pictures may be stored trimmed to their visible box: Sprites/manifest.json
// (written by artgen, in the sprite packers' "frames" shape) gives each
// stored file's place on its whole picture. A sprite's width and height are
// always the whole picture's, so layout and aspect never see the trim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

struct Sprite {
  std::string path;  // as asked for, without extension
  std::string file;  // full file name on disk
  int width = 0;     // the whole picture: from the manifest, else the PNG header
  int height = 0;
  // Where the stored pixels sit on the whole picture: all of it unless trimmed.
  int trimX = 0;
  int trimY = 0;
  int trimW = 0;
  int trimH = 0;
  std::uint32_t id = 0;  // dense, for the renderer's texture table

  bool trimmed() const { return trimX != 0 || trimY != 0 || trimW != width || trimH != height; }
};

struct AudioClip {
  std::string path;
  std::string file;
  float length = 0.f;  // seconds, from the WAV header
  std::uint32_t id = 0;
};

class Resources {
 public:
  static void SetRoot(std::string dir);
  static const std::string& Root();

  static const Sprite* LoadSprite(std::string_view path);
  static const AudioClip* LoadClip(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);

  // The one place a sprite's stored pixels are decoded: a 32-bit ARGB surface
  // of trimW x trimH that the caller frees, or null after a log line.
  static SDL_Surface* DecodeSprite(const Sprite& sprite);

  // Forgets every cached lookup (tests that swap the asset folder).
  static void ClearCache();
};

}  // namespace eng
