/*
 * Chooses the folder for persistent files and turns plain file names into paths inside it. An
 * explicit path wins over the platform's default, and that wins over a fallback under the current
 * folder. Reads, writes and existence checks go through PathOf, which checks the name and then
 * asks Path, where the folder is created if needed. The run lock uses Path directly, as its name
 * is fixed.
 */
#include "platform/services/DataFolder.h"

#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

struct FolderState {
  std::string explicitPath;  // empty: the default location
  std::string defaultPath;   // the platform's per-user folder, once it is known
  std::string createdPath;   // the folder last made sure to exist
};

FolderState& State() {
  static FolderState state;
  return state;
}

// Stopping at one character keeps the root "/" intact; "saves//" becomes "saves" and an empty path
// stays empty.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Before the platform named its folder, a folder under the current one: better
// than nowhere, and the line says why.
constexpr const char* kFallbackPath = "GlamStudio-data";

std::string DefaultPath() {
  FolderState& s = State();
  if (!s.defaultPath.empty()) return s.defaultPath;
  // Path runs on each file access, so this flag limits the message to one per process.
  static bool told = false;
  if (!told) {
    told = true;
    Log(std::string("DataFolder: no data folder given; using ") + kFallbackPath);
  }
  return kFallbackPath;
}

}  // namespace

void DataFolder::SetPath(const std::string& dir) { State().explicitPath = WithoutTrailingSlash(dir); }

void DataFolder::SetDefaultPath(const std::string& dir) { State().defaultPath = WithoutTrailingSlash(dir); }

std::string DataFolder::Path() {
  FolderState& s = State();
  std::string path = s.explicitPath.empty() ? DefaultPath() : s.explicitPath;
  // createdPath changes only on success, so a failed creation is tried again on the next call. The
  // path is returned either way.
  if (s.createdPath != path) {
    if (FileSystem::Get().MakeDirectories(path)) {
      s.createdPath = path;
    } else {
      Log("DataFolder: cannot create " + path);
    }
  }
  return path;
}

// ".." is refused anywhere, so "a..b" fails too. An embedded NUL is refused because C file calls
// would end the name there.
bool DataFolder::IsValidFileName(std::string_view fileName) {
  return !fileName.empty() && fileName != "." && fileName.find('/') == std::string_view::npos &&
         fileName.find('\\') == std::string_view::npos &&
         fileName.find("..") == std::string_view::npos &&
         fileName.find('\0') == std::string_view::npos;
}

std::optional<std::string> DataFolder::PathOf(const std::string& fileName) {
  if (!IsValidFileName(fileName)) {
    Log("DataFolder: rejected file name \"" + fileName + "\"");
    return std::nullopt;
  }
  return Path() + "/" + fileName;
}

std::optional<std::string> DataFolder::ReadAll(const std::string& fileName, FileKind kind) {
  const std::optional<std::string> path = PathOf(fileName);
  if (!path) return std::nullopt;
  // The file system logs why a file that is there could not be read.
  return FileSystem::Get().ReadAll(*path, MaxBytesOf(kind));
}

bool DataFolder::WriteAtomic(const std::string& fileName, std::string_view text) {
  const std::optional<std::string> path = PathOf(fileName);
  if (!path) return false;
  return WriteFileAtomic(FileSystem::Get(), *path, text);
}

bool DataFolder::Exists(const std::string& fileName) {
  const std::optional<std::string> path = PathOf(fileName);
  return path && FileSystem::Get().Exists(*path);
}

FileLock DataFolder::TakeRunLock() { return FileLock::Take(Path() + "/" + kRunLockName, 0.0); }

FileLock LockFolderForWriting(const std::string& dir) {
  return FileLock::TakeFolder(dir, kWriteLockWait);
}

// Saves the explicit setting, not the resolved Path(), so an empty one comes back as "use the
// default".
ScopedDataFolder::ScopedDataFolder(const std::string& dir) : previous_(State().explicitPath) {
  DataFolder::SetPath(dir);
}

ScopedDataFolder::~ScopedDataFolder() { DataFolder::SetPath(previous_); }

}  // namespace eng
