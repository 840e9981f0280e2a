// [Engine][Frame] a steady scene allocates nothing per frame.
//
// The test program's allocator counts (support/CountingAllocator.h); only
// this test switches the count on.
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/CountingAllocator.h"
#include "support/CountingRenderer.h"

namespace {

// Does a little work every frame and keeps a timed sequence waiting.
class Ticker : public eng::Behaviour {
 public:
  int ticks = 0;
  int waits = 0;
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { ++ticks; }
  eng::Task Loop() {
    for (;;) {
      co_await eng::NextFrame{};
      ++waits;
      co_await eng::Seconds{0.5f};
    }
  }
  static void Reflect(eng::TypeBuilder<Ticker>&) {}
};
GS_REGISTER_COMPONENT(Ticker);

TEST(FrameAllocation, SteadySceneAllocatesNothingPerFrame) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  testsupport::CountingRenderer renderer;
  engine.SetRenderer(&renderer);
  auto* root = engine.world().CreateObject("Canvas");
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* o = root->CreateChild("Item" + std::to_string(i));
    o->rect = {float(i % 10) * 100.f, float(i / 10) * 90.f, 90.f, 80.f};
    o->AddComponent<eng::Image>()->fillWhenEmpty = true;
    o->AddComponent<Ticker>();
    if (i % 4 == 0) o->AddComponent<eng::Button>();
  }
  // Settle: starts, first sequence frames, growth of the engine's lists.
  for (int i = 0; i < 30; ++i) engine.Frame();

  testsupport::AllocationCount count;
  for (int i = 0; i < 48; ++i) engine.Frame();
  EXPECT_EQ(count.Stop(), 0);
  // The frames really ran: updates, sequences and the draw walk.
  auto* t = root->GetChild(0)->GetComponent<Ticker>();
  EXPECT_EQ(t->ticks, 78);
  EXPECT_GT(t->waits, 3);
  EXPECT_GE(renderer.rects, 200 * 48);
}

}  // namespace
