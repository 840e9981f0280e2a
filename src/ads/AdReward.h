// AdReward: the rewarded placement. Requests one rewarded ad, shows it on
// demand, and tells the caller through two actions whether the reward was
// earned (OnRewardComplete, once, two frames after the reward) or no ad could
// be shown (OnRewardNotAvailable, inside Show()). A closed ad is followed by a
// new request; a failure by a pause of timeoutSeconds and a new request.
// Nothing in the game requests it on its own: a scene binds Request and Show.
//
// SDK events only log and set atomic flags; the per-frame update acts on them.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "platform/ads/MobileAds.h"

class AdReward : public AdPlacement<eng::ads::RewardedAd> {
 public:
  AdReward() : AdPlacement("ca-app-pub-3940256099942544/5224354917", "ads.rewardedId") {}

  // Run by Show() when no ad can be shown; kept after running.
  std::function<void()> OnRewardNotAvailable;
  // Run once after the reward was earned; cleared after running.
  std::function<void()> OnRewardComplete;

  void Request() override;
  void Show();

  void Update() override;

  static void Reflect(eng::TypeBuilder<AdReward>& t);

 private:
  eng::Task OnComplete();

  // Set on the SDK thread, taken in Update.
  std::atomic<bool> flagClose{false};
  std::atomic<bool> flagTimeout{false};
  std::atomic<bool> flagComplete{false};
};
