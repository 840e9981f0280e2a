#include "platform/services/Gallery.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/PngWriter.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
std::string g_root;  // empty: the default

// Enough for a burst of same-second screenshots; past it something is wrong.
constexpr int kMaxNumbered = 10000;

std::string DefaultRoot() {
  // Relative XDG paths are to be ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
  return "Pictures";
}
}  // namespace

bool Gallery::ReadScreen(RgbImage& out) {
  Engine* engine = Engine::Current();
  Renderer* renderer = engine ? engine->renderer() : nullptr;
  if (!renderer) return false;
  return renderer->ReadPixels(out);
}

void Gallery::PrepareGamePicture() {
  if (Engine* engine = Engine::Current()) engine->DrawNextFrameWithoutAds();
}

bool Gallery::ReadGamePicture(RgbImage& out, std::optional<Rect> area) {
  Engine* engine = Engine::Current();
  Renderer* renderer = engine ? engine->renderer() : nullptr;
  RgbImage whole;
  if (!renderer || !renderer->ReadPixels(whole)) return false;
  const Rect canvas = renderer->CanvasOnScreen();
  Rect keep = canvas;
  if (area) {
    // Never past the canvas: around it are only bars.
    const Rect a = renderer->ReferenceToScreen(*area);
    const float x0 = std::max(a.x, canvas.x), y0 = std::max(a.y, canvas.y);
    const float x1 = std::min(a.x + a.w, canvas.x + canvas.w), y1 = std::min(a.y + a.h, canvas.y + canvas.h);
    keep = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  out = Crop(whole, keep);
  return out.width > 0 && out.height > 0;
}

RgbImage Gallery::Crop(const RgbImage& image, const Rect& rect) {
  const int x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, image.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(rect.y)), 0, image.height);
  const int x1 = std::clamp(static_cast<int>(std::lround(rect.x + rect.w)), x0, image.width);
  const int y1 = std::clamp(static_cast<int>(std::lround(rect.y + rect.h)), y0, image.height);
  RgbImage out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y) {
    const auto* from = image.pixels.data() + (static_cast<std::size_t>(y0 + y) * image.width + x0) * 3;
    std::copy(from, from + static_cast<std::size_t>(out.width) * 3,
              out.pixels.data() + static_cast<std::size_t>(y) * out.width * 3);
  }
  return out;
}

void Gallery::SetRoot(const std::string& dir) { g_root = dir; }

std::string Gallery::Root() { return g_root.empty() ? DefaultRoot() : g_root; }

bool Gallery::IsValidFileName(std::string_view fileName) {
  return !fileName.empty() && fileName.find('/') == std::string_view::npos &&
         fileName.find("..") == std::string_view::npos && fileName.find('\0') == std::string_view::npos;
}

bool Gallery::IsValidAlbum(std::string_view album) {
  if (album.empty()) return true;
  if (album.front() == '/' || album.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = album.find('/', start);
    const std::string_view part = album.substr(start, end == std::string_view::npos ? album.npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string Gallery::NumberedName(const std::string& fileName, int n) {
  const std::size_t dot = fileName.rfind('.');
  const std::string suffix = " (" + std::to_string(n) + ")";
  // A leading dot is a hidden file's name, not an extension.
  if (dot == std::string::npos || dot == 0) return fileName + suffix;
  return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

bool Gallery::SaveImage(const RgbImage& image, const std::string& albumName, const std::string& fileName,
                        std::string* savedPath) {
  // The root stands for the phone's "Pictures/" folder.
  std::string album = albumName;
  if (album == "Pictures") album.clear();
  else if (album.rfind("Pictures/", 0) == 0) album.erase(0, 9);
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
  const std::string dir = album.empty() ? Root() : Root() + "/" + album;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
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
  for (int n = 1; n <= kMaxNumbered && !saved; ++n) {
    path = dir + "/" + (n == 1 ? fileName : NumberedName(fileName, n));
    if (::link(temp.c_str(), path.c_str()) == 0) {
      saved = true;
    } else if (errno != EEXIST) {
      // Some file systems (memory cards) have no hard links: check, then rename.
      if (std::filesystem::exists(path, ec)) continue;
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
