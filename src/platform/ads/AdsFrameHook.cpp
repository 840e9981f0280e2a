// The simulated ad network takes part in every frame through the engine's
// frame hook, which it adds as soon as it is linked in.
#include "platform/ads/AdsSimulation.h"
#include "platform/loop/FrameHook.h"

namespace eng::ads {

namespace {

class AdsFrameHook final : public FrameHook {
 public:
  void OnFrameStart(double now, Vec2 screenSize) override {
    AdsSimulation::OnFrameStart(now, screenSize.x, screenSize.y);
  }
  void DrawScreenLayer(Renderer& renderer) override { AdsSimulation::DrawScreenLayer(renderer); }
};

AdsFrameHook g_hook;
[[maybe_unused]] const bool kHooked = (FrameHook::Add(&g_hook), true);

}  // namespace

}  // namespace eng::ads
