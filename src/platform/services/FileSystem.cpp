#include "platform/services/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/services/Log.h"

namespace eng {

// ---------------------------------------------------------------------------
// [SECTION] Size caps

std::size_t MaxBytesOf(FileKind kind) {
  constexpr std::size_t KiB = 1024;
  constexpr std::size_t MiB = 1024 * KiB;
  switch (kind) {
    case FileKind::Prefs: return 64 * KiB;      // a dozen numbers
    case FileKind::DataFile: return 4 * MiB;    // the album: eleven small posts
    case FileKind::Scene: return 8 * MiB;       // our largest scene is about 20 KB
    case FileKind::SceneList: return 64 * KiB;
    case FileKind::Config: return 256 * KiB;
    case FileKind::Text: return 1 * MiB;        // the privacy policies
    case FileKind::Script: return 4 * MiB;
    case FileKind::Picture: return 32 * MiB;    // a 4096 x 4096 PNG is far less
    case FileKind::Sound: return 64 * MiB;      // minutes of music as WAV
    case FileKind::Manifest: return 8 * MiB;    // one entry per sprite
  }
  return 0;
}

// ---------------------------------------------------------------------------
// [SECTION] PosixFileSystem

namespace {

int OpenForReading(const std::string& path, std::size_t maxBytes, struct stat& st) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) Log("Cannot read " + path + ": " + std::strerror(errno));
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    Log("Cannot read " + path + ": " + std::strerror(errno));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Log("Refused to read " + path + ": not a regular file");
    ::close(fd);
    return -1;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    Log("Refused to read " + path + ": " + std::to_string(st.st_size) + " bytes, more than the " +
        std::to_string(maxBytes) + " allowed");
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until end of file or `limit` bytes; false on an I/O error. The bytes
// go straight into `text`, which starts with room for the `expected` bytes
// fstat saw and one more (a file that grew), so a file is read in one call.
bool ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::string& text) {
  constexpr std::size_t kStep = 16384;
  std::size_t have = 0;
  text.resize(std::min(limit, expected + 1));
  for (;;) {
    if (have == text.size()) {
      if (have >= limit) break;
      text.resize(std::min(limit, have + std::max(kStep, have / 2)));
    }
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n > 0) {
      have += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      return false;
    }
  }
  text.resize(have);
  return true;
}

// Up to `count` bytes from the file's start, or (`tail`) its last `count`
// bytes up to the end fstat saw, with ReadAll's checks.
std::optional<std::string> ReadPart(const std::string& path, std::size_t count, std::size_t maxBytes, bool tail) {
  struct stat st {};
  const int fd = OpenForReading(path, maxBytes, st);
  if (fd < 0) return std::nullopt;
  const auto size = static_cast<std::size_t>(st.st_size);
  const std::size_t start = tail && size > count ? size - count : 0;
  std::string text;
  bool ok = start == 0 || ::lseek(fd, static_cast<off_t>(start), SEEK_SET) >= 0;
  if (ok) ok = ReadUpTo(fd, std::min(tail ? size - start : count, maxBytes), size - start, text);
  const int err = errno;
  ::close(fd);
  if (!ok) {
    Log("Cannot read " + path + ": " + std::strerror(err));
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> PosixFileSystem::ReadAll(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  const int fd = OpenForReading(path, maxBytes, st);
  if (fd < 0) return std::nullopt;
  std::string text;
  // One byte past the cap tells a file that grew after fstat.
  const bool ok = ReadUpTo(fd, maxBytes + 1, static_cast<std::size_t>(st.st_size), text);
  const int err = errno;
  ::close(fd);
  if (!ok) {
    Log("Cannot read " + path + ": " + std::strerror(err));
    return std::nullopt;
  }
  if (text.size() > maxBytes) {
    Log("Refused to read " + path + ": more than the " + std::to_string(maxBytes) + " bytes allowed");
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> PosixFileSystem::ReadHead(const std::string& path, std::size_t count,
                                                     std::size_t maxBytes) {
  return ReadPart(path, count, maxBytes, false);
}

std::optional<std::string> PosixFileSystem::ReadTail(const std::string& path, std::size_t count,
                                                     std::size_t maxBytes) {
  return ReadPart(path, count, maxBytes, true);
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

NodeKind PosixFileSystem::KindAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return NodeKind::Missing;
  if (S_ISREG(st.st_mode)) return NodeKind::Regular;
  if (S_ISLNK(st.st_mode)) return NodeKind::Link;
  if (S_ISDIR(st.st_mode)) return NodeKind::Directory;
  return NodeKind::Other;
}

std::optional<std::string> PosixFileSystem::ReadLink(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(n));
}

int PosixFileSystem::CreateExclusive(const std::string& path) {
  // EXCL and NOFOLLOW: a file or a link planted at the name is never written through.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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

int FaultyFileSystem::CreateExclusive(const std::string& path) {
  Note("create " + path);
  if (Fails(FileStep::Open)) return -1;
  return PosixFileSystem::CreateExclusive(path);
}

bool FaultyFileSystem::Write(int handle, std::string_view data) {
  Note("write");
  if (Fails(FileStep::Write)) {
    PosixFileSystem::Write(handle, data.substr(0, data.size() / 2));
    return false;
  }
  return PosixFileSystem::Write(handle, data);
}

bool FaultyFileSystem::Sync(int handle) {
  Note("sync");
  if (Fails(FileStep::Sync)) return false;
  return PosixFileSystem::Sync(handle);
}

bool FaultyFileSystem::Close(int handle) {
  Note("close");
  // The descriptor is closed even when the failure is reported, as close(2) does.
  const bool ok = PosixFileSystem::Close(handle);
  return !Fails(FileStep::Close) && ok;
}

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  Note("rename " + from + " " + to);
  if (Fails(FileStep::Rename)) return false;
  return PosixFileSystem::Rename(from, to);
}

void FaultyFileSystem::SyncDirectory(const std::string& dir) {
  Note("syncdir " + dir);
  PosixFileSystem::SyncDirectory(dir);
}

// ---------------------------------------------------------------------------
// [SECTION] Safe whole-file write

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

// A hidden name beside `path` that no other writer (thread, process, crash
// leftover) uses: ".<name>.tmp-<pid>-<counter><random>".
std::string FreshTempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::minstd_rand random(std::random_device{}());
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u%06x", static_cast<long>(::getpid()), counter.fetch_add(1),
                static_cast<unsigned>(random() & 0xffffff));
  return dir + "." + name + suffix;
}

// The file a write to `path` must replace: `path` itself, or the end of the
// chain of links that starts there. Nothing (logged) when that is not a
// regular file or cannot be told.
std::optional<std::string> WriteTarget(IFileSystem& fs, const std::string& path) {
  constexpr int kMaxLinks = 8;
  std::string target = path;
  for (int hops = 0;; ++hops) {
    const NodeKind kind = fs.KindAt(target);
    if (kind == NodeKind::Missing || kind == NodeKind::Regular) return target;
    if (kind != NodeKind::Link) {
      Log("Refused to write " + path + ": " + (target == path ? "" : target + " ") +
          (kind == NodeKind::Directory ? "is a folder" : "is not a regular file"));
      return std::nullopt;
    }
    const std::optional<std::string> to = fs.ReadLink(target);
    if (hops >= kMaxLinks || !to || to->empty()) {
      Log("Refused to write " + path + ": a link that leads nowhere usable");
      return std::nullopt;
    }
    target = (*to)[0] == '/' ? *to : DirectoryOf(target) + "/" + *to;
  }
}

}  // namespace

bool IsOurTemporaryName(std::string_view name) {
  // ".<name>.tmp-<pid>-<counter><6 hex>", as FreshTempName makes them.
  if (name.size() < 2 || name[0] != '.') return false;
  const std::size_t tmp = name.rfind(".tmp-");
  if (tmp == std::string_view::npos || tmp < 2) return false;
  std::string_view rest = name.substr(tmp + 5);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos) return false;
  for (char c : rest.substr(0, dash))
    if (c < '0' || c > '9') return false;
  const std::string_view tail = rest.substr(dash + 1);
  if (tail.size() < 7) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i];
    const bool digit = c >= '0' && c <= '9';
    const bool hex = digit || (c >= 'a' && c <= 'f');
    if (i + 6 < tail.size() ? !digit : !hex) return false;
  }
  return true;
}

int RemoveLeftovers(const std::string& dir, bool (*isOurs)(std::string_view), double olderThanSeconds) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return 0;
  int removed = 0;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (!isOurs(name)) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // Only plain files of ours: never a link or anything else under such a name.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::difftime(now, st.st_mtime) <= olderThanSeconds) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
      Log("Removed the leftover " + path);
    }
  }
  ::closedir(d);
  return removed;
}

bool WriteFileAtomic(IFileSystem& fs, const std::string& path, std::string_view bytes) {
  const std::optional<std::string> target = WriteTarget(fs, path);
  if (!target) return false;
  std::string temp;
  int handle = -1;
  int err = 0;
  // A taken name (a leftover or a planted link) only costs another try.
  for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
    temp = FreshTempName(*target);
    handle = fs.CreateExclusive(temp);
    err = errno;
    if (handle < 0 && err != EEXIST) break;
  }
  if (handle < 0) {
    Log("Cannot write " + path + ": cannot create " + temp + ": " + std::strerror(err));
    return false;
  }
  const char* failed = nullptr;
  if (!fs.Write(handle, bytes)) {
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
  if (failed == nullptr && !fs.Rename(temp, *target)) {
    failed = "rename";
    err = errno;
  }
  if (failed != nullptr) {
    fs.Remove(temp);
    Log("Cannot write " + path + ": " + failed + " failed: " + std::strerror(err));
    return false;
  }
  fs.SyncDirectory(DirectoryOf(*target));
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  return WriteFileAtomic(FileSystem::Get(), path, bytes);
}

std::optional<std::string> ReadFileOfKind(const std::string& path, FileKind kind) {
  return FileSystem::Get().ReadAll(path, MaxBytesOf(kind));
}

// ---------------------------------------------------------------------------
// [SECTION] FileLock

namespace {

// flock locks belong to an open file, so a second lock of the same file in
// this process would wait for the first: such a take shares the first one.
struct HeldLock {
  int fd = -1;
  int takes = 0;
};
std::mutex g_locksMutex;
std::map<std::string, HeldLock>& LocksHeld() {
  static std::map<std::string, HeldLock> held;
  return held;
}

}  // namespace

FileLock FileLock::Take(const std::string& path, double waitSeconds) { return TakeAny(path, waitSeconds, false); }

FileLock FileLock::TakeFolder(const std::string& dir, double waitSeconds) { return TakeAny(dir, waitSeconds, true); }

FileLock FileLock::TakeAny(const std::string& path, double waitSeconds, bool folder) {
  FileLock lock;
  lock.path_ = path;
  {
    std::lock_guard<std::mutex> guard(g_locksMutex);
    if (auto it = LocksHeld().find(path); it != LocksHeld().end()) {
      ++it->second.takes;
      lock.state_ = State::Held;
      return lock;
    }
  }
  // A folder is locked as it is (never made here); a lock file is made if need be.
  int fd;
  do {
    fd = folder ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                : ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  } while (fd < 0 && errno == EINTR);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !(folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))) {
    if (fd >= 0) ::close(fd);
    // A read-only folder or a platform without the file: no lock to be had.
    Log("Cannot lock " + path + ": " + (fd < 0 ? std::strerror(errno) : "not a regular file"));
    lock.state_ = State::Failed;
    return lock;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  while (true) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.state_ = State::Held;
      break;
    }
    const int err = errno;
    if (err == ENOSYS || err == EOPNOTSUPP || err == ENOLCK || err == EINVAL || err == EBADF) {
      static std::atomic<bool> told{false};
      if (!told.exchange(true)) Log("File locks are not available here (" + path + "); going on without them");
      lock.state_ = State::Unsupported;
      break;
    }
    if (err != EWOULDBLOCK && err != EINTR) {
      lock.state_ = State::Failed;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      lock.state_ = State::Busy;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (lock.state_ != State::Held) {
    ::close(fd);
    return lock;
  }
  std::lock_guard<std::mutex> guard(g_locksMutex);
  LocksHeld()[path] = HeldLock{fd, 1};
  return lock;
}

void FileLock::Release() {
  if (state_ == State::Held) {
    std::lock_guard<std::mutex> guard(g_locksMutex);
    auto it = LocksHeld().find(path_);
    // The last take closes the file, which lets go of the lock.
    if (it != LocksHeld().end() && --it->second.takes == 0) {
      ::close(it->second.fd);
      LocksHeld().erase(it);
    }
  }
  state_ = State::Failed;
}

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : state_(std::exchange(other.state_, State::Failed)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    state_ = std::exchange(other.state_, State::Failed);
    path_ = std::move(other.path_);
  }
  return *this;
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
