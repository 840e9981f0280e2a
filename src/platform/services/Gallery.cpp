/*
 * Saves RGB pictures as PNG files in album folders below one process-wide root. SaveImage checks
 * its input, turns the album into a folder, writes the picture there under a temporary name and
 * then tries the wanted name and numbered variants until one is free. AlbumFolder gives saving and
 * RemoveLeftovers the same folder, so temporaries are looked for where saves put them. SetRoot has
 * to come first, since an empty root makes saves fail.
 */
#include "platform/services/Gallery.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/services/PngWriter.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
std::string g_root;  // empty: none chosen yet

// Enough for a burst of same-second screenshots; past it something is wrong.
constexpr int kMaxNumbered = 10000;
}  // namespace

void Gallery::SetRoot(const std::string& dir) { g_root = dir; }

std::string Gallery::Root() { return g_root; }

bool Gallery::IsValidFileName(std::string_view fileName) {
  return !fileName.empty() && fileName.find('/') == std::string_view::npos &&
         fileName.find("..") == std::string_view::npos && fileName.find('\0') == std::string_view::npos;
}

bool Gallery::IsOurTemporaryName(std::string_view name) {
  // The eng:: prefix picks the free function for the atomic writer's names; without it this member
  // would call itself.
  if (eng::IsOurTemporaryName(name)) return true;
  constexpr std::string_view kPrefix = ".gallery-";
  constexpr std::string_view kSuffix = ".png";
  // At least one character must remain between prefix and suffix: ".gallery-4312.png" has 17, more
  // than 9 + 4, and leaves "4312" for the digit check.
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return false;
  for (const char c : name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

int Gallery::RemoveLeftovers(const std::string& album, double olderThanSeconds) {
  const std::string folder = AlbumFolder(album);
  if (folder.empty()) return 0;
  return eng::RemoveLeftovers(folder, &Gallery::IsOurTemporaryName, olderThanSeconds);
}

std::string Gallery::AlbumFolder(const std::string& albumName) {
  // The root stands for the phone's "Pictures/" folder.
  std::string album = albumName;
  // Only the whole first folder counts: "Pictures/X" becomes "X", while "PicturesOld" stays as it
  // is.
  if (album == "Pictures") album.clear();
  else if (album.rfind("Pictures/", 0) == 0) album.erase(0, 9);
  if (!IsValidAlbum(album) || Root().empty()) return {};
  return album.empty() ? Root() : Root() + "/" + album;
}

bool Gallery::IsValidAlbum(std::string_view album) {
  if (album.empty()) return true;
  if (album.front() == '/' || album.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = album.find('/', start);
    // For "a/" the second part starts at the end of the string and is empty, so a trailing slash
    // is refused just like "a//b".
    const std::string_view part = album.substr(start, end == std::string_view::npos ? album.npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string Gallery::NumberedName(const std::string& fileName, int n) {
  // The last dot decides: "a.b.png" with 3 becomes "a.b (3).png".
  const std::size_t dot = fileName.rfind('.');
  const std::string suffix = " (" + std::to_string(n) + ")";
  // A leading dot is a hidden file's name, not an extension.
  if (dot == std::string::npos || dot == 0) return fileName + suffix;
  return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

bool Gallery::SaveImage(const RgbImage& image, const std::string& albumName, const std::string& fileName,
                        std::string* savedPath) {
  std::string album = albumName;
  if (album == "Pictures") album.clear();
  else if (album.rfind("Pictures/", 0) == 0) album.erase(0, 9);
  // Widened before multiplying, so large sides do not overflow int; a 2 x 2 picture needs exactly
  // 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    Log("Gallery: refused an empty or malformed picture");
    return false;
  }
  if (!IsValidFileName(fileName)) {
    Log("Gallery: refused file name '" + fileName + "'");
    return false;
  }
  if (!IsValidAlbum(album)) {
    Log("Gallery: refused album '" + album + "'");
    return false;
  }
  // AlbumFolder returns "" for a bad album and for a missing root alike; checking both beforehand
  // gives each its own log line.
  if (g_root.empty()) {
    Log("Gallery: no pictures folder to save " + fileName + " in");
    return false;
  }
  // Takes the name as given because AlbumFolder strips "Pictures/" itself; stripping twice would
  // turn "Pictures/Pictures/X" into "X".
  const std::string dir = AlbumFolder(albumName);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // create_directories also returns false for a folder that already exists, so the result is
  // judged by what is there now.
  if (!std::filesystem::is_directory(dir, ec)) {
    Log("Gallery: cannot make the album folder " + dir);
    return false;
  }
  // Encode under a hidden name first, then give it its final name with link(),
  // which fails rather than replace a file that appeared in the meantime.
  const std::string temp = dir + "/.gallery-" + std::to_string(::getpid()) + ".png";
  if (!WritePng(image, temp)) {
    Log("Gallery: cannot write " + temp);
    return false;
  }
  bool saved = false;
  std::string path;
  // The first try uses the plain name, the next ones " (2)", " (3)" and so on; a taken name just
  // moves on to the next number.
  for (int n = 1; n <= kMaxNumbered && !saved; ++n) {
    path = dir + "/" + (n == 1 ? fileName : NumberedName(fileName, n));
    if (::link(temp.c_str(), path.c_str()) == 0) {
      saved = true;
    } else if (errno != EEXIST) {
      // Some file systems (memory cards) have no hard links: check, then rename.
      if (std::filesystem::exists(path, ec)) continue;
      // rename replaces an existing target, hence the check before it. It also uses up the
      // temporary name, so the unlink below then finds nothing to remove.
      saved = std::rename(temp.c_str(), path.c_str()) == 0;
      if (!saved) break;
    }
  }
  ::unlink(temp.c_str());
  // The new name must survive a power cut like any other write.
  if (saved) FileSystem::Get().SyncDirectory(dir);
  if (!saved) {
    Log("Gallery: cannot save " + fileName + " in " + dir);
    return false;
  }
  if (savedPath) *savedPath = path;
  return true;
}

}  // namespace eng
