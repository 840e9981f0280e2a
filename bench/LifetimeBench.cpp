// What freeing objects costs in the game's real scenes, screenless: one small
// object (a child and a component, as a dropdown row or a comment line) made
// and destroyed in a running scene, and unloading a whole scene. Both pay for
// clearing the scene fields of the remaining components that point at what
// is freed, which walks every live component, so the figures grow with the
// scene.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "SceneGame.h"

namespace {

// Live components whose type has scene reference fields: the ones a destroy visits.
int Referrers(const eng::GameObject& o) {
  int n = 0;
  for (const auto& c : o.components()) {
    const eng::TypeInfo* info = eng::Registry::Find(typeid(*c));
    if (info && !info->referenceFields.empty()) ++n;
  }
  for (int i = 0; i < o.childCount(); ++i) n += Referrers(*o.GetChild(i));
  return n;
}
int Referrers(const eng::World& world) {
  int n = 0;
  for (const auto* list : {&world.sceneObjects(), &world.survivors()})
    for (const auto& o : *list) n += Referrers(*o);
  return n;
}

void DestroyOne(benchmark::State& state, const std::string& scene) {
  SceneGame game;
  game.Open(scene);
  eng::World& world = game.engine.world();
  for (auto _ : state) {
    eng::GameObject* row = world.CreateObject("Row");
    row->AddComponent<eng::Image>();
    row->CreateChild("Label")->AddComponent<eng::Button>();
    eng::Destroy(row);
    world.FlushDestroyed();
  }
  state.counters["live_components"] = static_cast<double>(world.liveComponentCount());
  state.counters["with_references"] = Referrers(world);
}

void Unload(benchmark::State& state, const std::string& scene) {
  SceneGame game;
  eng::World& world = game.engine.world();
  for (auto _ : state) {
    state.PauseTiming();
    game.Open(scene);
    state.counters["live_components"] = static_cast<double>(world.liveComponentCount());
    state.ResumeTiming();
    world.UnloadScene();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  {
    SceneGame list;
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i) {
      const std::string name = eng::SceneManager::NameAt(i);
      benchmark::RegisterBenchmark(("BM_DestroyOneObject/" + name).c_str(),
                                   [name](benchmark::State& state) { DestroyOne(state, name); })
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("BM_UnloadScene/" + name).c_str(),
                                   [name](benchmark::State& state) { Unload(state, name); })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
