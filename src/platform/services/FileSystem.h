#pragma once
// The file-system seam under the data folder and the preferences file. The safe
// whole-file write is built from small steps (open, write, sync, close, rename) so
// that a test double can make any one of them fail and show the old file survives.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class FileStep { Open, Write, Sync, Close, Rename };

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The whole file, or nothing when it is missing or cannot be read.
  virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool MakeDirectories(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // A symbolic link (dangling or not) at `path`.
  virtual bool IsLink(const std::string& path) = 0;

  // Steps of WriteFileAtomic. A handle is >= 0; -1 means the open failed.
  virtual int OpenForWrite(const std::string& path) = 0;
  virtual bool Write(int handle, std::string_view data) = 0;
  virtual bool Sync(int handle) = 0;
  virtual bool Close(int handle) = 0;
  // Makes a rename in `dir` durable; best effort.
  virtual void SyncDirectory(const std::string& dir) = 0;
};

// The real thing, on POSIX calls.
class PosixFileSystem : public IFileSystem {
 public:
  std::optional<std::string> ReadAll(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool MakeDirectories(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  int OpenForWrite(const std::string& path) override;
  bool Write(int handle, std::string_view data) override;
  bool Sync(int handle) override;
  bool Close(int handle) override;
  void SyncDirectory(const std::string& dir) override;
};

// Test double: the real file system, except that one chosen step fails. A failed
// Write first writes half of its data, like a disk that fills up part-way.
class FaultyFileSystem : public PosixFileSystem {
 public:
  void FailAt(std::optional<FileStep> step) { failAt_ = step; }
  int Failures() const { return failures_; }

  int OpenForWrite(const std::string& path) override;
  bool Write(int handle, std::string_view data) override;
  bool Sync(int handle) override;
  bool Close(int handle) override;
  bool Rename(const std::string& from, const std::string& to) override;

 private:
  bool Fails(FileStep step);
  std::optional<FileStep> failAt_;
  int failures_ = 0;
};

// Replaces `path` with `text` so that a reader sees either the old content or the
// new, never a mix: write a temporary file next to it, sync it, rename it over.
// On any failure the temporary file is removed, the old file is left untouched,
// a line is logged and false is returned.
bool WriteFileAtomic(IFileSystem& fs, const std::string& path, std::string_view text);

// The temporary name WriteFileAtomic uses for `path`.
std::string TempPathFor(const std::string& path);

// The folder part of a path ("." when there is none).
std::string DirectoryOf(const std::string& path);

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
