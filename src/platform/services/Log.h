#pragma once
// The debug log. Game code writes plain lines with eng::Log("..."); the lines go to
// stderr (unless switched off), to an optional log file, and to an in-memory sink
// that tests read back. Lines are stored exactly as given: no prefixes, no levels.
// Safe to call from any thread (the ads SDK logs from its worker thread).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view line);

class Logger {
 public:
  // The sink keeps only the most recent lines so a long run cannot grow it forever.
  static constexpr std::size_t kMaxLines = 10000;

  static void Write(std::string_view line);

  static void SetStderr(bool on);
  static bool StderrEnabled();

  // Appends to `path` (created if missing), one line per call, flushed at once so
  // the file is complete even if the process dies. Returns false and logs if the
  // file cannot be opened; the previous file, if any, is closed either way.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // A copy of the recorded lines, oldest first.
  static std::vector<std::string> Lines();
  static bool Contains(std::string_view line);
  static void Clear();
};

// For tests: empties the sink and silences stderr for the scope, then restores the
// stderr setting and empties the sink again so no test sees another's lines.
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(bool quiet = true);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::string> Lines() const { return Logger::Lines(); }

 private:
  bool previousStderr_;
};

}  // namespace eng
