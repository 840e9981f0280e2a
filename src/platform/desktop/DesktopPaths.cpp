/*
 * Works out folder paths for the assets, the player's data and the pictures from the environment,
 * the password database, SDL and build-time constants. Where several sources can answer, they are
 * tried in a fixed order, and an empty string from one means "nothing here, try the next". Paths
 * are trimmed of trailing slashes before they are compared or returned, except the executable's
 * folder, which keeps its slash so that names can be appended directly.
 */
#include "platform/desktop/DesktopPaths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "GsConfig.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

// Stops at one character so that the root survives: "/home/ana//" becomes "/home/ana", but "//"
// becomes "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An absolute path from the environment; relative ones are to be ignored, as
// the XDG rules say.
std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable has the terminator as value[0], so it counts as unset, just like a relative
  // path.
  return value != nullptr && value[0] == '/' ? WithoutTrailingSlash(value) : std::string();
}

}  // namespace

std::string DesktopPaths::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder = base;
  SDL_free(base);
  return folder;
}

std::vector<std::string> DesktopPaths::AssetCandidates() {
  std::vector<std::string> out;
  const std::string exe = ExecutableFolder();
  if (!exe.empty()) {
    out.push_back(exe + "assets");
    // Folds ".." parts by text alone, so the folder need not exist yet.
    out.push_back(std::filesystem::path(exe + GS_DATA_FROM_BIN).lexically_normal().string());
  }
  // Added unconditionally, so the list is never empty; FindAssets relies on that when it calls
  // front().
  out.push_back(GS_INSTALLED_DATA_DIR);
  for (std::string& path : out) path = WithoutTrailingSlash(path);
  return out;
}

std::string DesktopPaths::FindAssets() {
  const std::vector<std::string> candidates = AssetCandidates();
  for (const std::string& dir : candidates) {
    // With an error code, a missing or unreadable folder counts as "not here" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir + "/scenes/scenes.json", ec)) return dir;
  }
  return candidates.front();
}

bool DesktopPaths::IsPlainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative, fall below
  // 0x20 and get accented names refused.
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string DesktopPaths::UserDataFolder(const std::string& maker, const std::string& product,
                                         const std::string& fallbackName) {
  // Names from config.json become folder names: a "../" in them must not
  // lead out of the user's data folder.
  auto plain = [&fallbackName](const std::string& name) {
    if (IsPlainFolderName(name)) return name;
    Log("DesktopPaths: the folder name '" + name + "' from the configuration is not a plain name; using '" +
        fallbackName + "'");
    return fallbackName;
  };
  // The temporary strings live until the end of this statement, so both pointers hold for the
  // call.
  char* pref = SDL_GetPrefPath(plain(maker).c_str(), plain(product).c_str());
  if (pref == nullptr) return {};
  std::string folder = WithoutTrailingSlash(pref);
  SDL_free(pref);
  return folder;
}

std::string DesktopPaths::HomeFolder() {
  if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
    return WithoutTrailingSlash(pw->pw_dir);
  }
  return {};
}

std::string DesktopPaths::PicturesFromUserDirs(const std::string& text, const std::string& home) {
  std::string found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line.erase(0, first);
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    // The format allows only a quoted "$HOME/..." or a quoted absolute path.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // The character after $HOME must be a slash or the end, so "$HOMEX/a" is not expanded and is
    // skipped below as not absolute. With home "/home/ana", "$HOME/Pics" gives "/home/ana/Pics".
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    found = WithoutTrailingSlash(value);  // the last entry wins, as in a shell
  }
  return found;
}

std::string DesktopPaths::PicturesFolder() {
  if (std::string env = AbsoluteEnv("XDG_PICTURES_DIR"); !env.empty()) return env;
  const std::string home = HomeFolder();
  std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  // Without a home folder, an absolute XDG_CONFIG_HOME still gets the file read, but only its
  // absolute entries count.
  if (!config.empty()) {
    if (const auto text = ReadFileOfKind(config + "/user-dirs.dirs", FileKind::Config)) {
      // Both sides are trimmed, so an entry of "$HOME/" equals home and falls through to the
      // default.
      std::string fromFile = PicturesFromUserDirs(*text, home);
      // A pictures folder set to the home folder itself means "none" there.
      if (!fromFile.empty() && fromFile != home) return fromFile;
    }
  }
  return home.empty() ? std::string() : home + "/Pictures";
}

}  // namespace eng
