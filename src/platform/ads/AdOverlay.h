// AdOverlay: the scene objects of a full-screen test ad. The SDK creates a
// surviving top-level object "AdOverlay" when it shows an interstitial or
// rewarded ad, last in the tree so it is on top for the pointer, with a child
// "Close". The layer swallows every tap; the close button closes the ad. Both
// are drawn by the SDK's screen layer, after the frame's OnGUI, so the ad
// covers the game's own immediate-mode drawing too; here they draw nothing.
#pragma once

#include "platform/ui/Graphic.h"

namespace eng::ads {

class AdOverlayLayer : public Graphic {
 public:
  void Draw(Renderer&) override {}
  static void Reflect(TypeBuilder<AdOverlayLayer>& t);
};

class AdOverlayClose : public Graphic, public PointerHandler {
 public:
  void Draw(Renderer&) override {}
  void OnPointerUp(Vec2 point, bool over) override;
  static void Reflect(TypeBuilder<AdOverlayClose>& t);
};

}  // namespace eng::ads
