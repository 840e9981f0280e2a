// One headless frame of a scene with 500 idle behaviours, beside a plain loop
// making the same 500 virtual calls: the difference is the engine's own
// bookkeeping (lifecycle lists, sequences, the tree walk, clock and events).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"

namespace {

class Idle : public eng::Behaviour {
 public:
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  static void Reflect(eng::TypeBuilder<Idle>&) {}
};
GS_REGISTER_COMPONENT(Idle);

constexpr int kObjects = 500;

void BM_EngineFrame500Behaviours(benchmark::State& state) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  auto* root = engine.world().CreateObject("Canvas");
  for (int i = 0; i < kObjects; ++i) root->CreateChild("O" + std::to_string(i))->AddComponent<Idle>();
  engine.Frame();  // starts
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrame500Behaviours);

void BM_Plain500VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<eng::Behaviour>> items;
  for (int i = 0; i < kObjects; ++i) items.push_back(std::make_unique<Idle>());
  std::vector<eng::Behaviour*> raw;
  for (auto& i : items) raw.push_back(i.get());
  benchmark::DoNotOptimize(raw.data());
  for (auto _ : state) {
    for (eng::Behaviour* b : raw) b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_Plain500VirtualCalls);

}  // namespace

BENCHMARK_MAIN();
