// AdInterstitial: the interstitial placement. Keeps one full-screen ad ready,
// shows it when a transition asks, and keeps itself supplied: a new request
// two frames after every closed ad, and a pause of timeoutSeconds and a new
// request after every failed load.
//
// The promise to callers: after Show(), the action in OnInterstitialClose runs
// exactly once and the slot is cleared: at once when advertising is off, no
// ad is loaded or showing fails; otherwise after the player has closed the ad
// and a new ad has been requested. The action never runs on the SDK thread.
//
//   AdInterstitial::OnInterstitialClose = [] { SceneManager::LoadScene("Makeup"); };
//   if (AdInterstitial* i = AdMob::Interstitial()) i->Show();
//   else AdInterstitial::RunCloseNow();   // no manager: go on without the ad
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "platform/ads/MobileAds.h"

class AdInterstitial : public AdPlacement<eng::ads::InterstitialAd> {
 public:
  AdInterstitial() : AdPlacement("ca-app-pub-3940256099942544/1033173712", "ads.interstitialId") {}

  // The caller's continuation; whoever calls Show() stores it first.
  static inline std::function<void()> OnInterstitialClose;

  void Request() override;
  void Show();
  // For callers that find no placement: runs and clears the slot.
  static void RunCloseNow();

  void Update() override;

  static void Reflect(eng::TypeBuilder<AdInterstitial>& t);

 private:
  void Close();
  void AdDestroyed() override;
  eng::Task OnAdClosed();

  // Set on the SDK thread, taken in Update.
  std::atomic<bool> flagTimeout{false};
  std::atomic<bool> flagClose{false};
  std::atomic<bool> flagShowFailed{false};
  bool showing_ = false;  // shown and not yet closed
  int clicksAtShow_ = 0;  // the click count a show set to 0, given back if the show fails
};
