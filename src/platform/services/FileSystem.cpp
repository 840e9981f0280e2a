#include "platform/services/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/services/Log.h"

namespace eng {

// ---------------------------------------------------------------------------
// [SECTION] PosixFileSystem

std::optional<std::string> PosixFileSystem::ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ::close(fd);  // a directory, or an I/O error
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::MakeDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec && std::filesystem::is_directory(path, ec);
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool PosixFileSystem::IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int PosixFileSystem::OpenForWrite(const std::string& path) {
  // NOFOLLOW: a leftover symlink at the temporary name must not redirect the write.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool PosixFileSystem::Write(int handle, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(handle, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool PosixFileSystem::Sync(int handle) { return ::fsync(handle) == 0; }

bool PosixFileSystem::Close(int handle) { return ::close(handle) == 0; }

void PosixFileSystem::SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ---------------------------------------------------------------------------
// [SECTION] FaultyFileSystem

bool FaultyFileSystem::Fails(FileStep step) {
  if (failAt_ != step) return false;
  ++failures_;
  errno = EIO;
  return true;
}

int FaultyFileSystem::OpenForWrite(const std::string& path) {
  if (Fails(FileStep::Open)) return -1;
  return PosixFileSystem::OpenForWrite(path);
}

bool FaultyFileSystem::Write(int handle, std::string_view data) {
  if (Fails(FileStep::Write)) {
    PosixFileSystem::Write(handle, data.substr(0, data.size() / 2));
    return false;
  }
  return PosixFileSystem::Write(handle, data);
}

bool FaultyFileSystem::Sync(int handle) {
  if (Fails(FileStep::Sync)) return false;
  return PosixFileSystem::Sync(handle);
}

bool FaultyFileSystem::Close(int handle) {
  // The descriptor is closed even when the failure is reported, as close(2) does.
  const bool ok = PosixFileSystem::Close(handle);
  return !Fails(FileStep::Close) && ok;
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (Fails(FileStep::Rename)) return false;
  return PosixFileSystem::Rename(from, to);
}

// ---------------------------------------------------------------------------
// [SECTION] Safe whole-file write

std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteFileAtomic(IFileSystem& fs, const std::string& path, std::string_view text) {
  const std::string temp = TempPathFor(path);
  // A temporary file left by a crash, or a link planted there, would block
  // every later save (the open refuses to follow links): clear it first.
  if (fs.Exists(temp) || fs.IsLink(temp)) fs.Remove(temp);
  const int handle = fs.OpenForWrite(temp);
  if (handle < 0) {
    const int err = errno;
    Log("Cannot write " + path + ": cannot create " + temp + ": " + std::strerror(err));
    return false;
  }
  const char* failed = nullptr;
  int err = 0;
  if (!fs.Write(handle, text)) {
    failed = "write";
    err = errno;
  } else if (!fs.Sync(handle)) {
    failed = "sync";
    err = errno;
  }
  if (!fs.Close(handle) && failed == nullptr) {
    failed = "close";
    err = errno;
  }
  if (failed == nullptr && !fs.Rename(temp, path)) {
    failed = "rename";
    err = errno;
  }
  if (failed != nullptr) {
    fs.Remove(temp);
    Log("Cannot write " + path + ": " + failed + " failed: " + std::strerror(err));
    return false;
  }
  fs.SyncDirectory(DirectoryOf(path));
  return true;
}

// ---------------------------------------------------------------------------
// [SECTION] FileSystem facade

namespace {
std::unique_ptr<IFileSystem>& Current() {
  static std::unique_ptr<IFileSystem> fs = std::make_unique<PosixFileSystem>();
  return fs;
}
}  // namespace

IFileSystem& FileSystem::Get() { return *Current(); }

std::unique_ptr<IFileSystem> FileSystem::SetBackend(std::unique_ptr<IFileSystem> fs) {
  if (!fs) fs = std::make_unique<PosixFileSystem>();
  std::swap(fs, Current());
  return fs;
}

ScopedFileSystem::ScopedFileSystem(std::unique_ptr<IFileSystem> fs)
    : previous_(FileSystem::SetBackend(std::move(fs))) {}

ScopedFileSystem::~ScopedFileSystem() { FileSystem::SetBackend(std::move(previous_)); }

}  // namespace eng
