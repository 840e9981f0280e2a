// Packaged resources found by path under the asset folder.
//
//   "Sprites/personaj makeup/E-L1-ruj5" -> <assets>/Sprites/personaj makeup/E-L1-ruj5.png
//   "Audio/click"                       -> <assets>/Audio/click.wav
//   "Privacy Policy/Underage" (text)    -> <assets>/texts/Privacy Policy/Underage.txt
//
// A missing file is a null result, never an error. Lookups are cached (a
// missing path too), so game code may load by path every time it draws; the
// renderer decodes a sprite's pixels once, on first draw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Sprite {
  std::string path;  // as asked for, without extension
  std::string file;  // full file name on disk
  int width = 0;     // from the PNG header
  int height = 0;
  std::uint32_t id = 0;  // dense, for the renderer's texture table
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

  // Forgets every cached lookup (tests that swap the asset folder).
  static void ClearCache();
};

}  // namespace eng
