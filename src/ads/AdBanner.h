// AdBanner: the banner placement. Keeps one banner view of the ads SDK at the
// bottom of the screen, remembers whether the game wants it hidden, and paints
// a black strip over the full width of the screen where the banner sits.
// A failed load is followed by a pause of timeoutSeconds and a new request.
//
// The SDK raises the loaded and failed events on its own thread; the handlers
// only log and set atomic flags, and the placement acts on them in its next
// frame (applies the wanted visibility, reads the height, starts the pause).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Math.h"

namespace eng {
struct Sprite;
}

class AdBanner : public AdPlacement<eng::ads::BannerView> {
 public:
  AdBanner() : AdPlacement("ca-app-pub-3940256099942544/6300978111", "ads.bannerId") {}

  // Scene-editor value, beside the shared ones.
  const eng::Sprite* blackTex = nullptr;

  // Height of the last loaded banner in screen pixels; the strip's height.
  static inline float bannerHeight = 0.f;

  bool Hidden() const { return hidden; }
  // true hides the banner; false shows it as far as it can be shown (not
  // without a view, not with advertising off: then Hidden() reads true).
  void Hidden(bool value);
  // Hides the banner as Hidden(true) does (the legacy hide and the age gate).
  void HideNow();
  void Request() override;

  // The black strip's rectangle in screen pixels for a screen of that size.
  static eng::Rect StripRect(eng::Vec2 screen);

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  // Gives the strip's place back to the game as the ad goes.
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<AdBanner>& t);

 private:
  bool Show();
  void AdDestroyed() override;

  bool hidden = false;
  // Set on the SDK thread, taken in Update.
  std::atomic<bool> flagLoaded{false};
  std::atomic<bool> flagFailed{false};
};
