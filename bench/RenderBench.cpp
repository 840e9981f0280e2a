// One headless engine frame of a dressed-up scene (40 full-screen layered
// images and 30 image buttons) on the software renderer at 540 x 960, beside
// a bare SDL loop copying the same textures to the same rectangles with the
// same renderer. The difference is what the engine adds to drawing: the tree
// walk, recording and comparing draw calls, per-draw tinting and clipping,
// events and the frame's bookkeeping.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/resources/Resources.h"
#include "HeadlessDesktop.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kLayers = 40;
constexpr int kButtons = 30;

std::vector<std::string> SpritePaths(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GS_TEST_ASSET_DIR) + "/Sprites/" + folder, ec))
    if (e.path().extension() == ".png") out.push_back("Sprites/" + folder + "/" + e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The scene as a scene file, so the benchmark loads it the way the game does.
std::string SceneText() {
  std::vector<std::string> layers = SpritePaths("personaj makeup");
  const std::vector<std::string> dressup = SpritePaths("personaj dressup");
  layers.insert(layers.end(), dressup.begin(), dressup.end());
  const std::vector<std::string> buttons = SpritePaths("btn-elemente-makeup");
  std::string s = R"({ "objects": [ { "name": "Canvas", "children": [)";
  for (int i = 0; i < kLayers && !layers.empty(); ++i) {
    // Spread the picks over both folders.
    const std::string& sprite = layers[static_cast<std::size_t>(i) * layers.size() / kLayers];
    s += R"({ "name": "L)" + std::to_string(i) + R"(", "components": [ { "type": "Image", "sprite": )" + Quote(sprite) +
         " } ] },";
  }
  for (int i = 0; i < kButtons && !buttons.empty(); ++i) {
    const int x = 40 + (i % 5) * 200;
    const int y = 300 + (i / 5) * 220;
    s += R"({ "name": "B)" + std::to_string(i) + R"(", "rect": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 180, 180], "components": [ { "type": "Image", "sprite": )" +
         Quote(buttons[static_cast<std::size_t>(i) % buttons.size()]) + R"( }, { "type": "Button" } ] },)";
  }
  if (s.back() == ',') s.pop_back();
  return s + "] } ] }";
}

struct Copy {
  SDL_Texture* texture;
  SDL_FRect dst;
};

// A headless desktop with the scene loaded and drawn once (textures decoded).
struct RenderScene : HeadlessDesktop {
  std::vector<Copy> copies;  // what the bare loop draws

  bool Setup(benchmark::State& state) {
    if (!Open(state)) return false;
    engine->world().AddSceneObjects(eng::SceneLoader::LoadText(SceneText(), "render-bench.json").objects);
    // Two frames: textures decoded, and on the software renderer pre-scaled.
    engine->Frame();
    engine->Frame();
    engine->world().VisitActive([&](eng::GameObject& obj) {
      if (auto* img = obj.GetComponent<eng::Image>())
      {
        const eng::Rect r = img->DrawRect();
        const SDL_FRect& c = renderer->canvas();
        const float k = renderer->scale();
        SDL_FRect dst{c.x + r.x * k, c.y + r.y * k, r.w * k, r.h * k};
        // The very texture and rectangle the engine's draw copies.
        if (SDL_Texture* t = renderer->TextureForDraw(img->sprite, dst)) copies.push_back({t, dst});
      }
      return true;
    });
    if (copies.size() != kLayers + kButtons) {
      state.SkipWithError(("expected 70 drawn images, found " + std::to_string(copies.size()) +
                           " (are the build's sprites there?)").c_str());
      return false;
    }
    return true;
  }

  void BareFrame() {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies) SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
    SDL_RenderPresent(r);
  }

  ~RenderScene() {
    engine.reset();  // before the renderer it draws with
    desktop.reset();
  }
};

void BM_RenderEngineFrame(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Setup(state)) return;
  scene.renderer->SetSkipUnchangedFrames(false);  // measure drawing, every frame
  for (auto _ : state) scene.engine->Frame();
}
BENCHMARK(BM_RenderEngineFrame)->Unit(benchmark::kMillisecond);

// The same scene left alone: the frame repeats the last one and is not drawn again.
void BM_RenderEngineIdleFrame(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Setup(state)) return;
  for (auto _ : state) scene.engine->Frame();
}
BENCHMARK(BM_RenderEngineIdleFrame)->Unit(benchmark::kMillisecond);

void BM_RenderBareSdl(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Setup(state)) return;
  for (auto _ : state) scene.BareFrame();
}
BENCHMARK(BM_RenderBareSdl)->Unit(benchmark::kMillisecond);

// Both, interleaved frame by frame so load from elsewhere on the machine hits
// them alike; reports the ratio of their times.
void BM_RenderEngineOverBare(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Setup(state)) return;
  scene.renderer->SetSkipUnchangedFrames(false);
  using clock = std::chrono::steady_clock;
  double engineSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    const auto t0 = clock::now();
    scene.engine->Frame();
    const auto t1 = clock::now();
    scene.BareFrame();
    const auto t2 = clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / n * 1e3;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(BM_RenderEngineOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
