#pragma once
// The application's persistent data folder: whole-file reads and safe whole-file
// writes of plain file names inside it ("Saves.json", "prefs.json").
// Default location: the platform's per-user data folder, which the backend
// names at start-up (SetDefaultPath; on the desktop DesktopPaths::UserDataFolder, for
// example ~/.local/share/Glam Studio/Glam Studio); the game's --data-dir
// replaces it. The folder is created on first use. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/FileSystem.h"

namespace eng {

class DataFolder {
 public:
  // An empty `dir` goes back to the default location.
  static void SetPath(const std::string& dir);
  // The platform's per-user folder. Until one is given the default is a
  // folder "GlamStudio-data" under the current one (with a log line).
  static void SetDefaultPath(const std::string& dir);
  static std::string Path();

  // `fileName` joined to the folder, or nothing (and a log line) for a bad name.
  static std::optional<std::string> PathOf(const std::string& fileName);

  // A plain name inside the folder: not empty, not ".", no '/', '\\' or "..".
  static bool IsValidFileName(std::string_view fileName);

  // Nothing when the file is missing (silently) or unreadable, not a regular
  // file, larger than the cap of `kind` or the name is bad (with a log line).
  static std::optional<std::string> ReadAll(const std::string& fileName, FileKind kind = FileKind::DataFile);

  // Replaces the whole file; on failure returns false, logs, and leaves the old
  // file as it was.
  static bool WriteAtomic(const std::string& fileName, std::string_view text);

  static bool Exists(const std::string& fileName);

  // Two locks. The write lock, on the folder itself, is held around every
  // read, change and write of a shared file (album, preferences), so two
  // copies of the game on one folder never write over each other's change.
  // The run lock, on the file kRunLockName in it, is held by a running game
  // for its whole life.
  static constexpr const char* kRunLockName = ".running.lock";
  // Takes the run lock without waiting: Busy when another live copy has it.
  static FileLock TakeRunLock();
};

// The write lock of the folder `dir` (a lock on the folder itself, so it
// leaves no file), waited for up to kWriteLockWait seconds.
// Busy means another copy kept it all that time: the caller does not write.
inline constexpr double kWriteLockWait = 5.0;
FileLock LockFolderForWriting(const std::string& dir);

// For tests: points the data folder at `dir` for the scope.
class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::string& dir);
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

 private:
  std::string previous_;
};

}  // namespace eng
