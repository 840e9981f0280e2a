// The dress-up studio's costs: one pick on a loaded skirt scene (the menu's
// SelectI and the view's UpdateHaine, called directly and through a real
// click with its frame), and entering a dress-up scene headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "dressup/LoadCharacterFull.h"
#include "dressup/SelectItemMenuDressup.h"
#include "SceneGame.h"
#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace {

// Skirts 3 and 4 in turn: every pick puts a new item on, plays the sparkle and
// takes off what the skirt excludes, the busiest kind of pick.
void BM_DressupPick(benchmark::State& state) {
  SceneGame studio;
  studio.Open("DressupFuste");
  auto* menu = studio.engine.world().Find("Canvas/Items")->GetComponent<SelectItemMenuDressup>();
  auto* view = studio.engine.world().Find("Canvas/Character")->GetComponent<LoadCharacterFull>();
  menu->SelectItemList(2);
  int item = 3;
  for (auto _ : state) {
    menu->SelectI(item);
    view->UpdateHaine();
    item = item == 3 ? 4 : 3;
    if (state.iterations() % 4096 == 0) eng::Logger::Clear();  // keep the log sink small
  }
}
BENCHMARK(BM_DressupPick);

// The same pick as a player makes it: hit-testing, the click list, one frame.
void BM_DressupPickByClick(benchmark::State& state) {
  SceneGame studio;
  studio.Open("DressupFuste");
  studio.Click(studio.engine.world().Find("Canvas/Tabs/Fuste"));
  eng::GameObject* items[2] = {studio.engine.world().Find("Canvas/Items/Item3"),
                               studio.engine.world().Find("Canvas/Items/Item4")};
  int i = 0;
  for (auto _ : state) {
    studio.Click(items[i]);
    i ^= 1;
    if (state.iterations() % 4096 == 0) eng::Logger::Clear();
  }
}
BENCHMARK(BM_DressupPickByClick);

// Entering a dress-up scene: read and build the file, create the objects, the
// first frame with every Start (the menu's reset, the view's first draw).
void BM_EnterDressupScene(benchmark::State& state, const char* scene) {
  SceneGame studio;
  for (auto _ : state) studio.Open(scene);
}
BENCHMARK_CAPTURE(BM_EnterDressupScene, Fuste, "DressupFuste")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnterDressupScene, Rochie, "DressupRochie")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
