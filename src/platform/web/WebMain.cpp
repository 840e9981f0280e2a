// Glam Studio in the browser: the page's frame callback steps the engine at 24
// frames per second; nothing in a frame waits. The query string carries the
// knobs a command line would: ?ads=fill=1,latency=0.3 &seed=N &now=YYYY-MM-DD+HH:MM:SS.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ads/AdsSimulation.h"
#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/desktop/Desktop.h"
#include "platform/headless/GameState.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DateTime.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/services/Strings.h"
#include "platform/ui/Dropdown.h"
#include "platform/web/WebPlatform.h"

namespace {

constexpr const char* kAssets = "/assets";

// clang-format off
EM_JS(char*, gs_js_query_param, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  var len = lengthBytesUTF8(value) + 1;
  var p = _malloc(len);
  stringToUTF8(value, p, len);
  return p;
});
// The browser's language tag ("ro-RO"); "" when it gives none.
EM_JS(char*, gs_js_browser_language, (), {
  var value = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var len = lengthBytesUTF8(value) + 1;
  var p = _malloc(len);
  stringToUTF8(value, p, len);
  return p;
});
// Puts the frame's changed rectangles (x, y, w, h ints; none: all of it) on
// the canvas, straight from the game's memory: the window's own update copies the
// whole frame and then sets every alpha byte in script, every frame.
EM_JS(void, gs_js_show_frame, (const std::uint8_t* pixels, int width, int height, const int* rects, int count), {
  var f = Module.gsFrame || (Module.gsFrame = {});
  if (f.canvas !== Module.canvas) {
    f.canvas = Module.canvas;
    f.ctx = f.canvas.getContext('2d');
    f.image = null;
  }
  // A view on the game's memory is made again when the memory grows or the frame moves.
  if (!f.image || f.buffer !== HEAPU8.buffer || f.at !== pixels || f.image.width !== width || f.image.height !== height) {
    f.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    f.buffer = HEAPU8.buffer;
    f.at = pixels;
  }
  if (count === 0) {
    f.ctx.putImageData(f.image, 0, 0);
    return;
  }
  for (var i = 0, r = rects >> 2; i < count; i++, r += 4)
    f.ctx.putImageData(f.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
});
// clang-format on

// The canvas reads the fourth byte as alpha, which the renderer leaves at 0: the
// shown rectangles are made opaque first.
void ShowFrame(const eng::HostFrame& f) {
  const auto opaque = [&f](int x, int y, int w, int h) {
    x = std::max(0, x);
    y = std::max(0, y);
    w = std::min(w, f.width - x);
    h = std::min(h, f.height - y);
    for (int row = y; row < y + h; ++row) {
      std::uint8_t* p = f.pixels + static_cast<std::ptrdiff_t>(row) * f.pitch + static_cast<std::ptrdiff_t>(x) * 4 + 3;
      for (int i = 0; i < w; ++i, p += 4) *p = 0xff;
    }
  };
  if (f.rectCount == 0) opaque(0, 0, f.width, f.height);
  for (int i = 0; i < f.rectCount; ++i) opaque(f.rects[4 * i], f.rects[4 * i + 1], f.rects[4 * i + 2], f.rects[4 * i + 3]);
  gs_js_show_frame(f.pixels, f.width, f.height, f.rects, f.rectCount);
}

struct Game {
  std::unique_ptr<eng::Desktop> desktop;
  std::unique_ptr<eng::Engine> engine;
  bool failed = false;
  std::uint64_t frames = 0;
  std::uint64_t steps = 0;   // since gs_web_reset_step_ms
  double stepSeconds = 0.0;
};

Game& G() {
  static Game g;
  return g;
}

std::string QueryParam(const char* name);

bool Start() {
  Game& g = G();
  eng::DataFolder::SetDefaultPath(eng::web::kDataDir);
  eng::Prefs::UseDataFolder();
  // ?lang=ro for one visit; else the stored choice, or the browser's language at the first visit.
  const std::string lang = QueryParam("lang");
  if (lang.empty() || !eng::Strings::SetLanguage(lang)) {
    char* tag = gs_js_browser_language();
    eng::Strings::ChooseAtStart(tag);
    std::free(tag);
  }

  eng::DesktopOptions dopt;
  dopt.assetDir = kAssets;
  dopt.title = eng::Application::productName();
  // The canvas's size on the page in device pixels (sharp on high-density
  // screens); the page sets a new one after every resize (gs_web_resize).
  dopt.width = EM_ASM_INT({ return Module.gsPixelSize()[0]; });
  dopt.height = EM_ASM_INT({ return Module.gsPixelSize()[1]; });
  dopt.hostSized = true;
  // Making the page's audio context holds up the page for a good part of a
  // frame, and no sound plays before the first tap: it opens after the first frame.
  dopt.audioLater = true;
  dopt.showFrame = ShowFrame;
  std::string error;
  g.desktop = eng::Desktop::Create(dopt, error);
  if (!g.desktop) {
    eng::Log("Web: " + error);
    return false;
  }
  eng::Time::SetTargetFrameRate(24);
  g.engine = std::make_unique<eng::Engine>(std::make_unique<eng::RealClock>(), g.desktop->renderer());
  g.engine->SetEventSource([d = g.desktop.get()](eng::Engine& e) { d->PollEvents(e); });
  eng::Application::SetQuitHandler([] { eng::SceneManager::LoadScene("Title"); });
  eng::Application::SetBackend(std::make_unique<eng::web::WebApplication>());

  if (!eng::SceneManager::LoadSceneList(std::string(kAssets) + "/scenes")) return false;
  try {
    eng::SceneManager::LoadNow(g.engine->world(), eng::SceneManager::NameAt(0));
  } catch (const std::exception& e) {
    eng::Log(std::string("Web: ") + e.what());
    return false;
  }
  return true;
}

void Tick() {
  Game& g = G();
  if (g.failed) return;
  if (!g.engine) {
    // The saved album and preferences come first: a scene reads them at once.
    if (!eng::web::WebStorage::Loaded()) return;
    EM_ASM({ Module.gsTiming.building = performance.now(); });
    const bool started = Start();
    EM_ASM({ Module.gsTiming.started = performance.now(); });
    if (!started) {
      g.failed = true;
      EM_ASM({ if (Module.gsFailed) Module.gsFailed(); });
      return;
    }
  }
  if (g.frames == 1) g.desktop->OpenAudioNow();
  const auto began = std::chrono::steady_clock::now();
  // The browser paces frames (emscripten_set_main_loop); a step never waits.
  g.engine->Step();
  g.stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ++g.steps;
  if (++g.frames == 1) EM_ASM({ if (Module.gsFirstFrame) Module.gsFirstFrame(); });
}

// A reference-canvas rect in canvas pixels: the mapping is linear (scale and letterbox).
std::string OnCanvas(const eng::Rect& w) {
  eng::Renderer* r = G().desktop ? G().desktop->renderer() : nullptr;
  if (!r) return "";
  const eng::Vec2 size = r->ScreenSize();
  const eng::Vec2 a = r->ScreenToReference({0.f, 0.f});
  const eng::Vec2 b = r->ScreenToReference(size);
  const float sx = size.x / (b.x - a.x);
  const float sy = size.y / (b.y - a.y);
  char text[128];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", (w.x - a.x) * sx, (w.y - a.y) * sy, w.w * sx, w.h * sy);
  return text;
}

char* CopyForJs(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

std::string QueryParam(const char* name) {
  char* v = gs_js_query_param(name);
  std::string out = v ? v : "";
  std::free(v);
  return out;
}

}  // namespace

extern "C" {

// The back key: the browser's back button and Escape.
EMSCRIPTEN_KEEPALIVE void gs_web_back() {
  if (G().engine) G().engine->PushEvent({eng::InputEvent::Type::Back, {}});
}

// The canvas's new size in device pixels (the page was resized or zoomed).
EMSCRIPTEN_KEEPALIVE void gs_web_resize(int width, int height) {
  if (G().desktop) G().desktop->SetWindowSize(width, height);
}

// The page lost or got back the player's attention (a hidden tab).
EMSCRIPTEN_KEEPALIVE void gs_web_focus(int gained) {
  if (G().engine)
    G().engine->PushEvent({gained ? eng::InputEvent::Type::FocusGained : eng::InputEvent::Type::FocusLost, {}});
}

// The game-wide state as the headless runner's `state FILE` writes it, for the
// page's tests. The caller frees the string.
EMSCRIPTEN_KEEPALIVE char* gs_web_state() { return CopyForJs(eng::GameState::ToJson()); }

// Where the active object at `path` is on the canvas, in canvas pixels:
// "x y w h", or "" when there is none.
EMSCRIPTEN_KEEPALIVE char* gs_web_locate(const char* path) {
  eng::GameObject* o = G().engine ? G().engine->world().Find(path) : nullptr;
  return CopyForJs(o ? OnCanvas(o->WorldRect()) : "");
}

// Row `index` of the open list of the drop-down at `path`, the list's own
// rect and the value shown: "x y w h  x y w h  value", or "" when the list is
// not open.
EMSCRIPTEN_KEEPALIVE char* gs_web_locate_row(const char* path, int index) {
  eng::GameObject* o = G().engine ? G().engine->world().Find(path) : nullptr;
  auto* d = o ? o->GetComponent<eng::Dropdown>() : nullptr;
  eng::GameObject* list = d ? d->list() : nullptr;
  eng::GameObject* content = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
  eng::GameObject* row = content ? content->Find("Item " + std::to_string(index)) : nullptr;
  if (!row) return CopyForJs(d ? "  " + std::to_string(d->value()) : "");
  return CopyForJs(OnCanvas(row->WorldRect()) + "  " + OnCanvas(list->WorldRect()) + "  " + std::to_string(d->value()));
}

// Average milliseconds of the last frames' engine step (the page's own cost).
EMSCRIPTEN_KEEPALIVE double gs_web_step_ms() { return G().steps ? G().stepSeconds * 1000.0 / G().steps : 0.0; }
EMSCRIPTEN_KEEPALIVE void gs_web_reset_step_ms() {
  G().steps = 0;
  G().stepSeconds = 0.0;
}

EMSCRIPTEN_KEEPALIVE int gs_web_syncs_done() { return eng::web::WebStorage::SyncsDone(); }
EMSCRIPTEN_KEEPALIVE int gs_web_sync_failures() { return eng::web::WebStorage::SyncFailures(); }
EMSCRIPTEN_KEEPALIVE int gs_web_sync_pending() { return eng::web::WebStorage::SyncPending() ? 1 : 0; }

}  // extern "C"

int main() {
  eng::FileSystem::SetBackend(std::make_unique<eng::web::WebFileSystem>());
  eng::Resources::SetRoot(kAssets);
  eng::Application::LoadConfig(std::string(kAssets) + "/config.json");
  eng::Gallery::SetRoot(eng::web::kGalleryDir);
  if (const std::string seed = QueryParam("seed"); !seed.empty())
    eng::Random::InitState(static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10)));
  if (const std::string now = QueryParam("now"); !now.empty()) {
    if (eng::DateTime::Parse(now)) eng::DateTime::SetNowFollowing(eng::DateTime::Parse(now), [] { return eng::Time::time(); });
    else eng::Log("Web: ignored now=" + now);
  }
  // No threads in the page: the simulated ad network raises its events from
  // the frame loop (the page's engine runs on the real clock).
  eng::ads::AdsConfig ads;
  ads = eng::ads::AdsSimulation::FromApplicationConfig(ads);
  ads.clock = eng::ads::AdsClock::Frame;
  if (const std::string knobs = QueryParam("ads"); !knobs.empty()) {
    std::string error;
    if (!eng::ads::AdsSimulation::ParseOptions(knobs, ads, error)) eng::Log("Web: " + error);
  }
  eng::ads::AdsSimulation::Configure(ads);

  eng::web::WebStorage::Load();
  // The album usually loaded while the code compiled: the first frame is drawn
  // now rather than a frame's wait later.
  Tick();
  emscripten_set_main_loop(Tick, 24, 1);
  return 0;
}
