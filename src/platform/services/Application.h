#pragma once
// Application facts and actions: identifier, version, product name, platform,
// internet reachability, opening an address, quitting, and the packaged
// configuration (config.json: identifiers, store and policy addresses, ad unit
// ids). The facts come from the configuration; the actions go to a backend that
// tests replace with a RecordingApplication. Main thread only, except the
// configuration getters, which are safe from any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, WebGLPlayer };

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class IApplicationBackend {
 public:
  virtual ~IApplicationBackend() = default;
  virtual RuntimePlatform Platform() const = 0;
  virtual NetworkReachability InternetReachability() const = 0;
  // Hands the address to the system; false when it could not be started.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;
};

// The default backend, and the headless runner's: addresses are written to the
// log ("OpenURL: <address>") instead of being handed to a browser, so a scripted
// run or a test never opens one; quits through the engine's quit handler;
// reports a local network. The desktop game installs DesktopApplication
// (platform/desktop), which opens addresses for real.
class HeadlessApplication : public IApplicationBackend {
 public:
  RuntimePlatform Platform() const override;
  NetworkReachability InternetReachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  bool OpenURL(const std::string& url) override;
  void Quit() override;
};

// Test double: records the addresses and quit requests; platform and
// reachability are plain fields to set.
class RecordingApplication : public IApplicationBackend {
 public:
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> openedUrls;
  int quitRequests = 0;

  RuntimePlatform Platform() const override { return platform; }
  NetworkReachability InternetReachability() const override { return reachability; }
  bool OpenURL(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  void Quit() override { ++quitRequests; }
};

class Application {
 public:
  // Reads the configuration. A missing or broken file, or a missing or wrong-typed
  // entry, leaves the built-in defaults in place (with a log line for the file).
  // Returns whether the file was read.
  static bool LoadConfig(const std::string& path);
  // The same from text; `origin` names it in log lines.
  static bool LoadConfigText(std::string_view text, std::string_view origin);
  // Back to the built-in defaults.
  static void ResetConfig();
  // The configuration in effect, as JSON text (for ScopedConfig and diagnostics).
  static std::string ConfigText();

  static std::string identifier();
  static std::string version();
  static std::string productName();
  // The maker's name; with the product name it names the per-user data folder.
  static std::string companyName();
  static RuntimePlatform platform();
  static NetworkReachability internetReachability();

  // Opens an http, https or mailto address; anything else is refused with a log
  // line. Returns whether it was handed on.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(std::string_view url);

  static void Quit();
  // What Quit does on the desktop; the engine installs it at start-up.
  static void SetQuitHandler(std::function<void()> handler);
  // Runs the installed handler (logs when there is none).
  static void CallQuitHandler();

  // Configuration values by dotted key ("links.rate", "ads.bannerId"); `def` when
  // the key is missing or holds another type.
  static std::string ConfigString(std::string_view key, std::string_view def = "");
  static int ConfigInt(std::string_view key, int def = 0);
  // Any JSON number (integer or not); `def` when missing or not a number.
  static double ConfigNumber(std::string_view key, double def = 0.0);
  static bool HasConfig(std::string_view key);

  // Installs `backend` (null: a HeadlessApplication) and returns the previous one.
  static std::unique_ptr<IApplicationBackend> SetBackend(std::unique_ptr<IApplicationBackend> backend);
};

// For tests: a RecordingApplication for the scope; the previous backend comes back
// afterwards.
class ScopedApplication {
 public:
  ScopedApplication();
  ~ScopedApplication();
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;

  RecordingApplication& recorder() { return *recorder_; }

 private:
  RecordingApplication* recorder_;
  std::unique_ptr<IApplicationBackend> previous_;
};

// For tests: whatever configuration a test loads is undone at the end of the scope.
class ScopedConfig {
 public:
  ScopedConfig();
  ~ScopedConfig();
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  std::string previous_;
};

}  // namespace eng
