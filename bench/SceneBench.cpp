// Real scenes of the game, headless at 540 x 960 on the software renderer:
// the cost of one steady frame of each (the title's looping sparkle against a
// still studio), and the decoded texture bytes each scene keeps once drawn,
// opened alone in a fresh process state. bench/measure prints these beside
// the figures from before the memory work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/resources/Resources.h"
#include "HeadlessDesktop.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {

struct SceneRun : HeadlessDesktop {

  bool Open(benchmark::State& state, const std::string& scene) {
    if (!HeadlessDesktop::Open(state)) return false;
    eng::SceneManager::Reset();
    if (!eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes") ||
        eng::SceneManager::IndexOf(scene) < 0) {
      state.SkipWithError(("no scene " + scene).c_str());
      return false;
    }
    eng::SceneManager::LoadNow(engine->world(), scene);
    // Two seconds: first-frame work done, textures decoded and pre-scaled.
    for (int i = 0; i < 48; ++i) engine->Frame();
    return true;
  }

  ~SceneRun() {
    if (engine) engine->world().UnloadScene();
    engine.reset();  // before the renderer it draws with
    desktop.reset();
    eng::SceneManager::Reset();
  }
};

void SceneFrame(benchmark::State& state, const std::string& scene) {
  eng::ScopedLogCapture quiet;
  eng::ScopedPrefs prefs;
  SceneRun run;
  if (!run.Open(state, scene)) return;
  for (auto _ : state) run.engine->Frame();
  state.counters["texture_bytes"] = static_cast<double>(run.renderer->textureBytes());
  state.counters["textures"] = static_cast<double>(run.renderer->textureCount());
}

}  // namespace

// One benchmark per scene of the build's scene list, so new scenes are measured too.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes");
  for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) {
    const std::string name = eng::SceneManager::NameAt(i);
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + name).c_str(),
                                 [name](benchmark::State& state) { SceneFrame(state, name); })
        ->Unit(benchmark::kMicrosecond);
  }
  eng::SceneManager::Reset();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
