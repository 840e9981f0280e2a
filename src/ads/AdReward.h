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

#include "platform/ads/MobileAds.h"
#include "platform/core/Component.h"

class AdReward : public eng::Behaviour {
 public:
  // Scene-editor values.
  std::string adUnitId;
  std::string adTestId = "ca-app-pub-3940256099942544/5224354917";
  float timeoutSeconds = 6.f;

  // The current ad, or null. A replaced ad is destroyed, so it cannot call back.
  std::shared_ptr<eng::ads::RewardedAd> ad;
  // Run by Show() when no ad can be shown; kept after running.
  std::function<void()> OnRewardNotAvailable;
  // Run once after the reward was earned; cleared after running.
  std::function<void()> OnRewardComplete;

  void Request();
  void Show();
  bool onTimeoutNow() const { return onTimeout; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  static void Reflect(eng::TypeBuilder<AdReward>& t);

 private:
  void DestroyAd();
  eng::Task TimeoutAd();
  eng::Task OnComplete();

  // Set on the SDK thread, taken in Update.
  std::atomic<bool> flagClose{false};
  std::atomic<bool> flagTimeout{false};
  std::atomic<bool> flagComplete{false};
  bool onTimeout = false;
};
