/*
 * Keeps the game's in-memory files in step with the browser. Loading copies the stored data folder
 * into memory once; after that a write reaches WebFileSystem::SyncDirectory, which asks for a
 * storage sync or sends pictures out as downloads, depending on the folder. Syncs run in script
 * and answer later through gs_web_synced, so one shared SyncState decides whether a request starts
 * now, waits or is retried. Load has to be called first, because requests are only noted until it
 * has answered.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace eng::web {

namespace {

// `pending` means a write is not yet covered by a started sync; `syncing` lasts from StartSync to
// gs_web_synced; `retryQueued` lasts from a failure until its timer fires.
struct SyncState {
  bool loaded = false;
  bool syncing = false;
  bool pending = false;
  bool retryQueued = false;
  int done = 0;
  int failures = 0;
};

SyncState& Sync() {
  static SyncState s;
  return s;
}

// The character after the prefix must be a slash or the end: "/data" and "/data/x" are under
// "/data", "/database" is not.
bool Under(const std::string& path, std::string_view dir) {
  return path.compare(0, dir.size(), dir) == 0 && (path.size() == dir.size() || path[dir.size()] == '/');
}

void StartSync();

void Retry(void*) {
  // Cleared first, or later requests would go on waiting for a timer that has already fired.
  Sync().retryQueued = false;
  if (Sync().pending && !Sync().syncing) StartSync();
}

}  // namespace

}  // namespace eng::web

// The JavaScript halves. Each answers through an exported C function below.
// clang-format off
EM_JS(void, gs_js_mount_data, (const char* dir), {
  var loaded = function(error) { Module.ccall('gs_web_loaded', null, ['number', 'string'], [error ? 0 : 1, error]); };
  // The page has loaded it already, while the code compiled: its run
  // dependency held main until then.
  if (Module.gsDataError !== undefined) {
    // This answers before Load returns, so Loaded() can be true straight after the call.
    loaded(Module.gsDataError);
    return;
  }
  var path = UTF8ToString(dir);
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(err) {
    loaded(err ? String(err.message || err) : "");
  });
});

EM_JS(void, gs_js_sync_data, (), {
  // A test may make the next syncs fail to see them retried.
  if (Module.gsFailSyncs > 0) {
    Module.gsFailSyncs--;
    // The refusal comes from a timer, so it arrives after the caller has returned, as a real
    // answer does.
    setTimeout(function() { Module.ccall('gs_web_synced', null, ['number', 'string'], [0, 'refused by the test']); }, 0);
    return;
  }
  FS.syncfs(false, function(err) {
    Module.ccall('gs_web_synced', null, ['number', 'string'], [err ? 0 : 1, err ? String(err.message || err) : ""]);
  });
});

// The bytes are in the Blob before this returns, so the caller may delete the file at once. The
// object URL lives 60 seconds longer for the browser to fetch it.
EM_JS(void, gs_js_download, (const char* path, const char* name), {
  var bytes = FS.readFile(UTF8ToString(path));
  var fileName = UTF8ToString(name);
  var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
  var a = document.createElement('a');
  a.href = url;
  a.download = fileName;
  a.rel = 'noopener';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  (Module.gsDownloads = Module.gsDownloads || []).push(fileName);
});

EM_JS(void, gs_js_open_url, (const char* url), {
  var address = UTF8ToString(url);
  (Module.gsOpened = Module.gsOpened || []).push(address);
  window.open(address, '_blank', 'noopener,noreferrer');
});

EM_JS(int, gs_js_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void gs_web_loaded(int ok, const char* error) {
  auto& s = eng::web::Sync();
  if (!ok) eng::Log(std::string("Web: the saved data could not be loaded from the browser's storage: ") + error);
  // Set after a failure too, since the frame loop builds no engine until it is true.
  s.loaded = true;
  if (s.pending) eng::web::WebStorage::RequestSync();
}

EMSCRIPTEN_KEEPALIVE void gs_web_synced(int ok, const char* error) {
  auto& s = eng::web::Sync();
  s.syncing = false;
  if (ok) {
    ++s.done;
    if (s.pending) eng::web::StartSync();
    return;
  }
  ++s.failures;
  // StartSync cleared this flag, so the unsaved writes have to be marked again for Retry to find
  // them.
  s.pending = true;
  eng::Log(std::string("Web: saving to the browser's storage failed (") + error + "); trying again in 1 s");
  if (!s.retryQueued) {
    s.retryQueued = true;
    emscripten_async_call(eng::web::Retry, nullptr, static_cast<int>(eng::web::WebStorage::kRetrySeconds * 1000));
  }
}

}  // extern "C"

namespace eng::web {

namespace {

void StartSync() {
  auto& s = Sync();
  // Cleared before the sync begins: a request made while it runs sets the flag again and so gets a
  // sync of its own.
  s.pending = false;
  s.syncing = true;
  gs_js_sync_data();
}

}  // namespace

void WebStorage::Load() { gs_js_mount_data(kDataDir); }
bool WebStorage::Loaded() { return Sync().loaded; }

void WebStorage::RequestSync() {
  auto& s = Sync();
  // Before the load has finished a sync would store an empty folder over the
  // saved one; it waits. During a sync (or a retry pause) one more follows.
  if (!s.loaded || s.syncing || s.retryQueued) {
    s.pending = true;
    return;
  }
  StartSync();
}

int WebStorage::SyncsDone() { return Sync().done; }
int WebStorage::SyncFailures() { return Sync().failures; }
// A retry pause counts as pending too, because the failure left that flag set.
bool WebStorage::SyncPending() { return Sync().pending || Sync().syncing; }

void WebFileSystem::SyncDirectory(const std::string& dir) {
  PosixFileSystem::SyncDirectory(dir);
  if (Under(dir, kDataDir)) WebStorage::RequestSync();
  else if (Under(dir, kGalleryDir)) OfferPictures(dir);
}

void OfferPictures(const std::string& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> pictures;
  // With the error code, a folder that cannot be opened gives no entries instead of throwing.
  // Paths are collected first so that no file is removed while the folder is being walked.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Hidden names are pictures still being written.
    if (entry.is_regular_file(ec) && !name.empty() && name[0] != '.' && entry.path().extension() == ".png")
      pictures.push_back(entry.path());
  }
  for (const auto& p : pictures) {
    gs_js_download(p.string().c_str(), p.filename().string().c_str());
    Log("Web: offered " + p.filename().string() + " as a download");
    std::filesystem::remove(p, ec);
  }
}

NetworkReachability WebApplication::InternetReachability() const {
  // navigator.onLine gives only yes or no, so any connection is reported as the local network
  // kind.
  return gs_js_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool WebApplication::OpenURL(const std::string& url) {
  gs_js_open_url(url.c_str());
  return true;
}

void WebApplication::Quit() {
  if (!Prefs::Save()) Log("Web: preferences not saved");
  Log("Web: a page cannot close itself; back to the title");
  SceneManager::LoadScene("Title");
}

}  // namespace eng::web
