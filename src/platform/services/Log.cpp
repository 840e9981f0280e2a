/*
 * Keeps the log's outputs and its recent lines in one shared state guarded by a single mutex.
 * Write passes a line to stderr and the open file, if enabled, and stores it in the sink that
 * Lines and Contains read. The mutex is not recursive, so a method must not call another locking
 * method while holding it.
 */
#include "platform/services/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace eng {

namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::deque<std::string> lines;
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

void WriteLineTo(std::FILE* out, std::string_view line) {
  // Written by length, because a string_view need not end in a NUL.
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace

void Log(std::string_view line) { Logger::Write(line); }

void Logger::Write(std::string_view line) {
  LogState& s = State();
  // Held across all outputs, so lines from different threads appear whole and in the same order in
  // each.
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.toStderr) WriteLineTo(stderr, line);
  if (s.file != nullptr) WriteLineTo(s.file, line);
  s.lines.emplace_back(line);
  while (s.lines.size() > kMaxLines) s.lines.pop_front();
}

void Logger::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = on;
}

bool Logger::StderrEnabled() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.toStderr;
}

// CloseFile and Write lock the mutex themselves, so this method takes it only at the end, once the
// new file is ready.
bool Logger::OpenFile(const std::string& path) {
  CloseFile();
  // Like every other file: a FIFO or a device at the name must not stall the
  // start (no blocking open) nor take the log (regular files only).
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Kept before the message is built, since later calls may change errno.
    const int err = errno;
    // ENXIO: a FIFO with no reader, or a device without its hardware.
    Write("Log: " + (err == ENXIO ? "refused log file " + path + ": not a regular file"
                                  : "cannot open log file " + path + ": " + std::strerror(err)));
    return false;
  }
  struct stat st {};
  // Checks the open descriptor, not the path, so the answer is about the very file that will be
  // written. A FIFO that has a reader opens without error and is turned away here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Write("Log: refused log file " + path + ": not a regular file");
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the FILE owns the descriptor and fclose closes both; on failure it is still ours to
  // close.
  std::FILE* f = ::fdopen(fd, "a");
  if (f == nullptr) {
    const int err = errno;
    ::close(fd);
    Write("Log: cannot open log file " + path + ": " + std::strerror(err));
    return false;
  }
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file = f;
  return true;
}

void Logger::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file != nullptr) {
    std::fclose(s.file);
    s.file = nullptr;
  }
}

std::vector<std::string> Logger::Lines() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

bool Logger::Contains(std::string_view line) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const std::string& l : s.lines) {
    // The whole line must match; a part of it does not count.
    if (l == line) return true;
  }
  return false;
}

void Logger::Clear() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.lines.clear();
}

// The old stderr setting is read before SetStderr changes it, so the destructor can put it back.
ScopedLogCapture::ScopedLogCapture(bool quiet) : previousStderr_(Logger::StderrEnabled()) {
  Logger::Clear();
  if (quiet) Logger::SetStderr(false);
}

ScopedLogCapture::~ScopedLogCapture() {
  Logger::Clear();
  Logger::SetStderr(previousStderr_);
}

}  // namespace eng
