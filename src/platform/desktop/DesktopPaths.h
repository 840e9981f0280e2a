// DesktopPaths: where the desktop game finds its assets and keeps the player's
// files. The services below the engine only hold the paths they are given;
// this is the one place that asks the system.
#pragma once

#include <string>
#include <vector>

namespace eng {

namespace DesktopPaths {

// The folder the running binary is in, with a trailing '/' ("" if unknown).
std::string ExecutableFolder();

// Where to look for the assets, in order: "assets" next to the binary (a build
// tree), then the installed share folder relative to the binary (a moved
// install), then the share folder the build was configured for.
std::vector<std::string> AssetCandidates();
// The first candidate that holds a scene list; the first candidate if none does.
std::string FindAssets();

// The per-user data folder (SDL_GetPrefPath), without a trailing '/'; "" when
// the system gives none. SDL creates it, so it is asked for only when no
// other folder was given. A name that is not a plain folder name (empty,
// "..", a '/' or '\\' in it) is replaced by `fallbackName`, with a log line.
std::string UserDataFolder(const std::string& maker, const std::string& product,
                           const std::string& fallbackName = "Glam Studio");
// One folder name: not empty, "." or "..", no '/', '\\' or control character.
bool IsPlainFolderName(const std::string& name);

// The user's home folder: $HOME, else the password database; "" if neither.
std::string HomeFolder();

// The user's pictures folder: XDG_PICTURES_DIR from the environment or from
// user-dirs.dirs, else ~/Pictures; "" when there is no home folder.
std::string PicturesFolder();
// The XDG_PICTURES_DIR entry of a user-dirs.dirs text ("$HOME/..." expanded
// with `home`); "" when it has none.
std::string PicturesFromUserDirs(const std::string& text, const std::string& home);

}  // namespace DesktopPaths

}  // namespace eng
