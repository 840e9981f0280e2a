#pragma once
// The file-system seam: every file the game reads or writes goes through here.
//
// Reading: a file is opened without blocking (a FIFO or a device cannot stall
// the game), must be a regular file once links are followed, and may not be
// larger than the cap of its kind; anything else is refused with a log line and
// reads as nothing. Writing: WriteFileAtomic is the one way a file is written.
// It is built from small steps so that a test double can fail any one of them
// and show the old file survives. It replaces only regular files: a device, a
// FIFO, a socket or a folder at the name is refused, and a link the player
// made is written through to its target, so the link stays.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// What a file holds, which decides how large it may be.
enum class FileKind { Prefs, DataFile, Scene, SceneList, Config, Text, Script, Picture, Sound, Manifest };

// The largest file of `kind` the game will read, in bytes.
std::size_t MaxBytesOf(FileKind kind);

enum class FileStep { Open, Write, Sync, Close, Rename };

// What stands at a name, links not followed.
enum class NodeKind { Missing, Regular, Link, Directory, Other };

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The whole file, or nothing when it is missing (silently), unreadable, not a
  // regular file or larger than `maxBytes` (the last two with a log line).
  virtual std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) = 0;
  // Up to the first `count` bytes of the file, with the same checks as ReadAll.
  virtual std::optional<std::string> ReadHead(const std::string& path, std::size_t count,
                                              std::size_t maxBytes) = 0;
  // Up to the last `count` bytes of the file (all of it when it is shorter),
  // with the same checks as ReadAll.
  virtual std::optional<std::string> ReadTail(const std::string& path, std::size_t count,
                                              std::size_t maxBytes) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool MakeDirectories(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // A symbolic link (dangling or not) at `path`.
  virtual bool IsLink(const std::string& path) = 0;
  // What is at `path` itself (a link is a Link). A backend without links or
  // special files only tells files from nothing.
  virtual NodeKind KindAt(const std::string& path) { return Exists(path) ? NodeKind::Regular : NodeKind::Missing; }
  // Where the link at `path` points, as written in it; nothing when it is not a link.
  virtual std::optional<std::string> ReadLink(const std::string&) { return std::nullopt; }

  // Steps of WriteFileAtomic. Creates `path` for writing only if nothing (not
  // even a link) is there. A handle is >= 0; -1 means the open failed (errno
  // EEXIST when the name is taken).
  virtual int CreateExclusive(const std::string& path) = 0;
  virtual bool Write(int handle, std::string_view data) = 0;
  virtual bool Sync(int handle) = 0;
  virtual bool Close(int handle) = 0;
  // Makes a rename in `dir` durable; best effort.
  virtual void SyncDirectory(const std::string& dir) = 0;
};

// The real thing, on POSIX calls.
class PosixFileSystem : public IFileSystem {
 public:
  std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) override;
  std::optional<std::string> ReadHead(const std::string& path, std::size_t count, std::size_t maxBytes) override;
  std::optional<std::string> ReadTail(const std::string& path, std::size_t count, std::size_t maxBytes) override;
  bool Exists(const std::string& path) override;
  bool MakeDirectories(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  NodeKind KindAt(const std::string& path) override;
  std::optional<std::string> ReadLink(const std::string& path) override;
  int CreateExclusive(const std::string& path) override;
  bool Write(int handle, std::string_view data) override;
  bool Sync(int handle) override;
  bool Close(int handle) override;
  void SyncDirectory(const std::string& dir) override;
};

// Test double: the real file system, except that one chosen step fails. A failed
// Write first writes half of its data, like a disk that fills up part-way. It
// also records the steps of every write, in order.
class FaultyFileSystem : public PosixFileSystem {
 public:
  void FailAt(std::optional<FileStep> step) { failAt_ = step; }
  int Failures() const { return failures_; }
  // "create <path>", "write", "sync", "close", "rename <from> <to>", "syncdir <dir>".
  const std::string& Journal() const { return journal_; }

  int CreateExclusive(const std::string& path) override;
  bool Write(int handle, std::string_view data) override;
  bool Sync(int handle) override;
  bool Close(int handle) override;
  bool Rename(const std::string& from, const std::string& to) override;
  void SyncDirectory(const std::string& dir) override;

 private:
  bool Fails(FileStep step);
  void Note(const std::string& line) { journal_ += line + "\n"; }
  std::optional<FileStep> failAt_;
  int failures_ = 0;
  std::string journal_;
};

// The one way the game writes a file. Replaces `path` with `bytes` so that a
// reader sees either the old content or the new, never a mix: a temporary file
// with a fresh name is created beside it (exclusively, never through a link),
// written, synced and renamed over it, then the folder is synced. When `path`
// is a link (up to 8 in a chain) the file it leads to is replaced instead, its
// temporary beside it, and the link stays. Anything at the name that is not a
// regular file (device, FIFO, socket, folder) is refused. On any failure the
// temporary file is removed, the old file is left untouched, a line is logged
// and false is returned.
bool WriteFileAtomic(IFileSystem& fs, const std::string& path, std::string_view bytes);
// The same through the installed file system.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Reads through the installed file system with the cap of `kind`.
std::optional<std::string> ReadFileOfKind(const std::string& path, FileKind kind);

// The folder part of a path ("." when there is none).
std::string DirectoryOf(const std::string& path);

// True for a name WriteFileAtomic gives its temporaries (".<name>.tmp-<pid>-<n><6 hex>").
bool IsOurTemporaryName(std::string_view fileName);
// Removes, from `dir`, the regular files whose names are `isOurs` and that were
// last changed more than `olderThanSeconds` ago: what a killed writer left.
// Returns how many went; each is logged.
int RemoveLeftovers(const std::string& dir, bool (*isOurs)(std::string_view), double olderThanSeconds);

// An advisory lock (flock) on a lock file, held until the object goes or the
// process dies (the system lets go of it then, so a crash leaves no stale
// lock). Where the platform has no such locks (some network file systems, the
// browser's file system) the lock reads as Unsupported: the caller goes on as
// if it held it, and relies on writes that merge.
class FileLock {
 public:
  enum class State { Held, Busy, Unsupported, Failed };
  FileLock() = default;
  // Locks the lock file at `path` (created if need be, never through a
  // link); tries for up to `waitSeconds` (0: one try).
  static FileLock Take(const std::string& path, double waitSeconds);
  // Locks the folder `dir` itself (it must exist), leaving no file.
  static FileLock TakeFolder(const std::string& dir, double waitSeconds);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Held, or Unsupported (nothing better to be had).
  bool usable() const { return state_ == State::Held || state_ == State::Unsupported; }
  void Release();

 private:
  static FileLock TakeAny(const std::string& path, double waitSeconds, bool folder);
  State state_ = State::Failed;
  std::string path_;
};

// The file system every service uses. Starts as a PosixFileSystem.
class FileSystem {
 public:
  static IFileSystem& Get();
  // Installs `fs` (null puts a PosixFileSystem back) and returns the previous one.
  static std::unique_ptr<IFileSystem> SetBackend(std::unique_ptr<IFileSystem> fs);
};

// For tests: installs a file system for the scope and puts the previous one back.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(std::unique_ptr<IFileSystem> fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  std::unique_ptr<IFileSystem> previous_;
};

}  // namespace eng
