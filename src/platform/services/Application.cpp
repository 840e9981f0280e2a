/*
 * Keeps one process-wide state with the JSON configuration, the platform backend and the quit
 * handler, and serves the static Application calls from it. Loading lays the parsed text over
 * built-in defaults and swaps the result in under a mutex; the typed getters copy a value out
 * under the same mutex and return the caller's default when its type does not fit. Platform
 * queries, addresses and quit requests go to the backend without a lock. The scoped helpers swap
 * in a recorder or save the configuration as text, and put the earlier one back when destroyed.
 */
#include "platform/services/Application.h"


#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

using nlohmann::json;

namespace {

// ---------------------------------------------------------------------------
// [SECTION] Configuration

constexpr const char* kDefaultIdentifier = "com.glamstudio.makeup";
constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultProductName = "Glam Studio";
constexpr const char* kDefaultCompanyName = "Glam Studio";

// The values shipped in config.json, so a game without the file still runs.
json DefaultConfig() {
  return json{
      {"identifier", kDefaultIdentifier},
      {"version", kDefaultVersion},
      {"productName", kDefaultProductName},
      {"companyName", kDefaultCompanyName},
      {"links",
       {{"rate", "https://play.google.com/store/apps/details?id=com.glamstudio.makeup"},
        {"developerQuery", "id=Glam+Studio"},
        {"policy", "https://glamstudio.example/privacy"}}},
      {"ads",
       {{"appId", "ca-app-pub-3940256099942544~3347511713"},
        {"bannerId", "ca-app-pub-3940256099942544/6300978111"},
        {"interstitialId", "ca-app-pub-3940256099942544/1033173712"},
        {"rewardedId", "ca-app-pub-3940256099942544/5224354917"}}},
  };
}

// configMutex guards only config. The backend and the quit handler are read and replaced without
// it, so they must stay on one thread.
struct AppState {
  std::mutex configMutex;
  json config = DefaultConfig();
  std::unique_ptr<IApplicationBackend> backend = std::make_unique<HeadlessApplication>();
  std::function<void()> quitHandler;
};

AppState& State() {
  static AppState state;
  return state;
}

// The value at a dotted key, or null.
json Lookup(std::string_view key) {
  // Each pass resolves one part of the key: "ads.bannerId" first finds the object "ads", then
  // "bannerId" inside it. A string, number or array met before the last part ends the search with
  // null.
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.configMutex);
  const json* node = &s.config;
  while (true) {
    const std::size_t dot = key.find('.');
    // Without a dot, substr(0, npos) takes all that is left, so the last part needs no case of its
    // own.
    const std::string part(key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    const auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    // The copy is made while the lock is held; a reference could dangle once another thread swaps
    // the configuration.
    if (dot == std::string_view::npos) return *node;
    key.remove_prefix(dot + 1);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] HeadlessApplication

RuntimePlatform HeadlessApplication::Platform() const {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

// Calls the handler directly. Going through Application::Quit would come straight back to this
// backend and never end.
void HeadlessApplication::Quit() { Application::CallQuitHandler(); }

bool HeadlessApplication::OpenURL(const std::string& url) {
  Log("OpenURL: " + url);
  return true;
}

// ---------------------------------------------------------------------------
// [SECTION] Application facade

bool Application::LoadConfig(const std::string& path) {
  const std::optional<std::string> text = ReadFileOfKind(path, FileKind::Config);
  if (!text) {
    // A failed read also drops any configuration loaded earlier, so the log line about defaults
    // holds.
    ResetConfig();
    Log("Config: cannot read " + path + "; using built-in defaults");
    return false;
  }
  return LoadConfigText(*text, path);
}

bool Application::LoadConfigText(std::string_view text, std::string_view origin) {
  // With exceptions off, malformed text yields a discarded value, which is not an object. The one
  // is_object() check below therefore catches broken JSON as well as a valid array or number.
  json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
  json merged = DefaultConfig();
  const bool ok = parsed.is_object();
  if (ok) {
    // Objects merge member by member: {"ads":{"bannerId":"x"}} changes that entry and keeps the
    // other ad ids. A null in the text removes the default entry instead of storing null.
    merged.merge_patch(parsed);
  } else {
    Log("Config: " + std::string(origin) + " is not a valid configuration; using built-in defaults");
  }
  // Parsing and merging are finished before the lock is taken, so readers wait only for the move
  // and see either the old configuration or the new one, whole.
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.configMutex);
  s.config = std::move(merged);
  return ok;
}

void Application::ResetConfig() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.configMutex);
  s.config = DefaultConfig();
}

std::string Application::ConfigText() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.configMutex);
  // The replace handler substitutes invalid UTF-8 inside strings; the default handler would throw.
  return s.config.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The default is passed again here because loaded text can remove the entry or give it another
// type.
std::string Application::identifier() { return ConfigString("identifier", kDefaultIdentifier); }
std::string Application::version() { return ConfigString("version", kDefaultVersion); }
std::string Application::productName() { return ConfigString("productName", kDefaultProductName); }
std::string Application::companyName() { return ConfigString("companyName", kDefaultCompanyName); }

RuntimePlatform Application::platform() { return State().backend->Platform(); }

NetworkReachability Application::internetReachability() {
  return State().backend->InternetReachability();
}

bool Application::IsOpenableUrl(std::string_view url) {
  for (const char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters, refusing UTF-8 text.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  const auto startsWithNoCase = [url](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;  // a scheme with nothing after it
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const char c = url[i];
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != prefix[i]) return false;
    }
    return true;
  };
  return startsWithNoCase("http://") || startsWithNoCase("https://") || startsWithNoCase("mailto:");
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log("OpenURL: refused \"" + url + "\"");
    return false;
  }
  return State().backend->OpenURL(url);
}

void Application::Quit() { State().backend->Quit(); }

void Application::SetQuitHandler(std::function<void()> handler) {
  State().quitHandler = std::move(handler);
}

void Application::CallQuitHandler() {
  // A copy: the handler may replace itself.
  const std::function<void()> handler = State().quitHandler;
  // Calling an empty std::function would throw.
  if (handler) {
    handler();
  } else {
    Log("Application.Quit: no quit handler installed");
  }
}

std::string Application::ConfigString(std::string_view key, std::string_view def) {
  const json value = Lookup(key);
  return value.is_string() ? value.get<std::string>() : std::string(def);
}

int Application::ConfigInt(std::string_view key, int def) {
  const json value = Lookup(key);
  // The library reports unsigned values as integers too, so this test must come first. 3000000000
  // is above the int maximum of 2147483647 and gives def instead of a wrapped number.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : def;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
               ? static_cast<int>(v)
               : def;
  }
  return def;
}

double Application::ConfigNumber(std::string_view key, double def) {
  const json value = Lookup(key);
  return value.is_number() ? value.get<double>() : def;
}

bool Application::HasConfig(std::string_view key) { return !Lookup(key).is_null(); }

std::unique_ptr<IApplicationBackend> Application::SetBackend(
    std::unique_ptr<IApplicationBackend> backend) {
  // Keeps the backend from ever being null; the facade calls dereference it without a check.
  if (!backend) backend = std::make_unique<HeadlessApplication>();
  std::swap(backend, State().backend);
  return backend;
}

// ---------------------------------------------------------------------------
// [SECTION] Scoped helpers

ScopedApplication::ScopedApplication() {
  auto recorder = std::make_unique<RecordingApplication>();
  // The raw pointer is taken before ownership moves away. It stays valid while the recorder is
  // installed, so nested scopes must end in reverse order.
  recorder_ = recorder.get();
  previous_ = Application::SetBackend(std::move(recorder));
}

ScopedApplication::~ScopedApplication() { Application::SetBackend(std::move(previous_)); }

ScopedConfig::ScopedConfig() : previous_(Application::ConfigText()) {}

ScopedConfig::~ScopedConfig() { Application::LoadConfigText(previous_, "the saved configuration"); }

}  // namespace eng
