// Packaged resources found by path under the asset folder.
//
//   "Sprites/personaj makeup/E-L1-ruj5" -> <assets>/Sprites/personaj makeup/E-L1-ruj5.png
//   "Audio/click"                       -> <assets>/Audio/click.wav, else click.ogg
//   "Privacy Policy/Underage" (text)    -> <assets>/texts/Privacy Policy/Underage.txt
//
// A missing file is a null result, never an error. Lookups are cached, so
// game code may load by path every time it draws; a missing path is looked
// for again once kMissRetrySeconds of game time (Time::time) have passed, so a
// file that appears later (a picture written while the game runs) is found, and
// a run on the virtual clock finds it at the same frame every time. The renderer decodes a
// sprite's pixels once, on first draw.
//
// CreateSprite makes a sprite from pixels in memory (a read-back frame, a
// generated picture); it is drawn like any other and lives until
// ReleaseSprite.
//
// Pictures may be stored trimmed to their visible box: Sprites/manifest.json
// (written by artgen, in the sprite packers' "frames" shape) gives each
// stored file's place on its whole picture. A sprite's width and height are
// always the whole picture's, so layout and aspect never see the trim.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "platform/resources/ImageDecoder.h"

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
  // Pixels of a sprite made in memory (CreateSprite): width * height RGBA,
  // rows top to bottom; null for a sprite from a file, and after ReleaseSprite.
  std::shared_ptr<const std::vector<std::uint8_t>> rgba;

  bool created() const { return file.empty(); }
  bool trimmed() const { return trimX != 0 || trimY != 0 || trimW != width || trimH != height; }
};

struct AudioClip {
  std::string path;
  std::string file;
  float length = 0.f;  // seconds, from the WAV header or the last Ogg page
  // Ogg Vorbis, played by streaming (the music); WAVs are decoded whole.
  bool streamed = false;
  std::uint32_t id = 0;
};

struct RgbImage;

class Resources {
 public:
  static constexpr double kMissRetrySeconds = 1.0;

  static void SetRoot(std::string dir);
  static const std::string& Root();

  static const Sprite* LoadSprite(std::string_view path);
  static const AudioClip* LoadClip(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);

  // A sprite of the image's pixels (24-bit RGB, as a read-back frame), or of
  // width * height RGBA pixels; null (and a log line) for an empty or
  // inconsistent image. Its path is "created/N".
  static const Sprite* CreateSprite(const RgbImage& image);
  static const Sprite* CreateSprite(int width, int height, std::vector<std::uint8_t> rgba);
  // Frees a created sprite's pixels. The Sprite itself stays allocated (an
  // Image may still point at it); a texture the renderer already made of it
  // goes when its budget drops it. Created sprites are made, drawn and
  // released on the main thread.
  static void ReleaseSprite(const Sprite* sprite);
  // Forgets cached misses at once (tests; code that has just written a file).
  static void ForgetMissing();

  // The one place a sprite's stored pixels are decoded: trimW x trimH ARGB
  // pixels, or nothing after a log line. Files go through the installed
  // decoder; created sprites need none.
  static std::optional<ArgbImage> DecodeSprite(const Sprite& sprite);
  // The same pixels handed to `sink` a row at a time, as the decoder makes
  // them (see ArgbRowSink); false after a log line.
  static bool DecodeSpriteRows(const Sprite& sprite, ArgbRowSink& sink);
  // The backend's PNG decoder (null: none). It must outlive its use.
  static void SetImageDecoder(ImageDecoder* decoder);
};

}  // namespace eng
