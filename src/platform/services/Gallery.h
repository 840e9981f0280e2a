#pragma once
// The picture gallery: screenshots saved as PNG files in named albums.
//
// A picture goes to <root>/<album>/<fileName>. The root is set by the host
// with SetRoot: the desktop's pictures folder (DesktopPaths::PicturesFolder),
// the game's --gallery-dir, or a test's folder; with none set nothing is
// saved. The root is what a phone
// calls "Pictures/", so an album "Pictures/Glam Studio" is the folder
// <root>/Glam Studio. A save never replaces a
// picture already there: the name gets " (2)", " (3)", ... before its
// extension instead. Main thread only.

#include <string>
#include <string_view>

#include "platform/services/RgbImage.h"

namespace eng {

class Gallery {
 public:
  // An empty `dir` means none: saves then fail with a log line.
  static void SetRoot(const std::string& dir);
  static std::string Root();

  // Writes `image` as PNG; creates the album folders. False, with a log line,
  // when the album or file name is unsafe or the file cannot be written.
  // On success the full path of the new file goes to `savedPath` if given.
  static bool SaveImage(const RgbImage& image, const std::string& album, const std::string& fileName,
                        std::string* savedPath = nullptr);

  // The camera's frame is read by platform/loop/GamePicture.h, beside the
  // engine that draws it.

  // A plain file name: not empty, no '/', no "..", no NUL.
  static bool IsValidFileName(std::string_view fileName);
  // Names only SaveImage's own temporaries have: ".gallery-<pid>.png" and the
  // atomic writer's ".<name>.tmp-..." beside it.
  static bool IsOurTemporaryName(std::string_view fileName);
  // Removes such files older than `olderThanSeconds` from the album's folder
  // (what a killed save left); the player's own files are never touched.
  static int RemoveLeftovers(const std::string& album, double olderThanSeconds);
  // Relative folders below the root: no leading '/', no ".." or empty parts ("" is the root).
  static bool IsValidAlbum(std::string_view album);

  // fileName with " (n)" before its extension: "a.png", 2 -> "a (2).png".
  // The folder of `album` ("Pictures/X" is X under the root); "" for a bad name.
  static std::string AlbumFolder(const std::string& album);
  static std::string NumberedName(const std::string& fileName, int n);
};

}  // namespace eng
