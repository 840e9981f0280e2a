// BannerAddControl: the banner show and hide rules used at a few moments of
// the game (focus regained or lost, the exit dialog's "no", the album's last
// post deleted). The banner stays hidden while a scene transition
// ("TranzitionOutNew") or the tablet ("Tableta") is on screen, and is
// otherwise shown unless one of the first two children of "DeTestat" is
// active. Nothing happens while SoundManager::ActiveAds is off. A missing
// object or child is logged and the rules go on; they never fail a caller.
#pragma once

#include "platform/core/Component.h"

class BannerAddControl : public eng::Behaviour {
 public:
  static void ShowBanner2();
  static void HideBanner2();
  // The same, for click lists.
  void ShowBanner();
  void HideBanner();

  // On an object named "ButtonSettings" or "BtnSettings": shows the banner.
  void Start() override;

  static void Reflect(eng::TypeBuilder<BannerAddControl>& t);
};
