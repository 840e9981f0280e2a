#pragma once
// The picture gallery: screenshots saved as PNG files in named albums.
//
// A picture goes to <root>/<album>/<fileName>. The root is the user's
// pictures folder ($XDG_PICTURES_DIR, else ~/Pictures) unless SetRoot (the
// game's --gallery-dir, or a test) chose another. The root is what a phone
// calls "Pictures/", so an album "Pictures/Glam Studio" is the folder
// <root>/Glam Studio. A save never replaces a
// picture already there: the name gets " (2)", " (3)", ... before its
// extension instead. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Renderer.h"

namespace eng {

class Gallery {
 public:
  // An empty `dir` goes back to the default root.
  static void SetRoot(const std::string& dir);
  static std::string Root();

  // Writes `image` as PNG; creates the album folders. False, with a log line,
  // when the album or file name is unsafe or the file cannot be written.
  // On success the full path of the new file goes to `savedPath` if given.
  static bool SaveImage(const RgbImage& image, const std::string& album, const std::string& fileName,
                        std::string* savedPath = nullptr);

  // The frame the engine's renderer drew last, read back at the screen size
  // (24-bit RGB). False when nothing draws (tests without a renderer) or the
  // read-back fails.
  static bool ReadScreen(RgbImage& out);
  // The game's picture of the last frame: only the canvas (no bars around it,
  // no strip kept for a banner), or only `area` of it (reference pixels).
  // Call PrepareGamePicture() before that frame is drawn, so it is drawn
  // without the ads' layer.
  static void PrepareGamePicture();
  static bool ReadGamePicture(RgbImage& out, std::optional<Rect> area = std::nullopt);
  // The part of `image` inside `rect` (pixels), clipped to the image.
  static RgbImage Crop(const RgbImage& image, const Rect& rect);

  // A plain file name: not empty, no '/', no "..", no NUL.
  static bool IsValidFileName(std::string_view fileName);
  // Relative folders below the root: no leading '/', no ".." or empty parts ("" is the root).
  static bool IsValidAlbum(std::string_view album);

  // fileName with " (n)" before its extension: "a.png", 2 -> "a (2).png".
  static std::string NumberedName(const std::string& fileName, int n);
};

}  // namespace eng
