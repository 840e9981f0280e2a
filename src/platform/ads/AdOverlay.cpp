/*
 * Passes a tap released over the close button to AdsSimulation::CloseFullScreen, which decides
 * whether the ad may close, and registers both components.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/AdsSimulation.h"
#include "platform/scene/Registry.h"

namespace eng::ads {

void AdOverlayLayer::Reflect(TypeBuilder<AdOverlayLayer>&) {}

void AdOverlayClose::OnPointerUp(Vec2, bool over) {
  if (over) AdsSimulation::CloseFullScreen();
}

void AdOverlayClose::Reflect(TypeBuilder<AdOverlayClose>&) {}

GS_REGISTER_COMPONENT(AdOverlayLayer);
GS_REGISTER_COMPONENT(AdOverlayClose);

}  // namespace eng::ads
