#pragma once
// The desktop stand-in for the mobile-platform bridge, through which the exit
// dialog ends the process and the rating button opens the store page. On the
// desktop both go to Application; tests install a RecordingPlatformBridge.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace eng {

class IPlatformBridge {
 public:
  virtual ~IPlatformBridge() = default;
  virtual void SystemExit(int status) = 0;
  virtual void StartViewIntent(const std::string& url) = 0;
};

// Desktop: SystemExit asks Application to quit (the frame loop then ends the
// game normally), StartViewIntent opens the address with Application::OpenURL.
class DesktopPlatformBridge : public IPlatformBridge {
 public:
  void SystemExit(int status) override;
  void StartViewIntent(const std::string& url) override;
};

// Test double: records every call in order.
class RecordingPlatformBridge : public IPlatformBridge {
 public:
  struct Call {
    enum class Kind { SystemExit, StartViewIntent } kind;
    int status = 0;
    std::string url;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;

  void SystemExit(int status) override { calls.push_back({Call::Kind::SystemExit, status, {}}); }
  void StartViewIntent(const std::string& url) override {
    calls.push_back({Call::Kind::StartViewIntent, 0, url});
  }
};

class PlatformBridge {
 public:
  static void SystemExit(int status);
  static void StartViewIntent(const std::string& url);
  // Installs `bridge` (null: a DesktopPlatformBridge) and returns the previous one.
  static std::unique_ptr<IPlatformBridge> SetBackend(std::unique_ptr<IPlatformBridge> bridge);
};

// For tests: a RecordingPlatformBridge for the scope.
class ScopedPlatformBridge {
 public:
  ScopedPlatformBridge();
  ~ScopedPlatformBridge();
  ScopedPlatformBridge(const ScopedPlatformBridge&) = delete;
  ScopedPlatformBridge& operator=(const ScopedPlatformBridge&) = delete;

  RecordingPlatformBridge& recorder() { return *recorder_; }

 private:
  RecordingPlatformBridge* recorder_;
  std::unique_ptr<IPlatformBridge> previous_;
};

}  // namespace eng
