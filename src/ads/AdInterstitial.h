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

#include "platform/ads/MobileAds.h"
#include "platform/core/Component.h"

class AdInterstitial : public eng::Behaviour {
 public:
  // Scene-editor values.
  std::string adUnitId;
  std::string adTestId = "ca-app-pub-3940256099942544/1033173712";
  float timeoutSeconds = 6.f;

  // The caller's continuation; whoever calls Show() stores it first.
  static inline std::function<void()> OnInterstitialClose;

  // The current ad, or null (never a destroyed one).
  std::shared_ptr<eng::ads::InterstitialAd> ad;

  void Request();
  void Show();
  // For callers that find no placement: runs and clears the slot.
  static void RunCloseNow();
  bool onTimeoutNow() const { return onTimeout; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  static void Reflect(eng::TypeBuilder<AdInterstitial>& t);

 private:
  void Close();
  void DestroyAd();
  eng::Task TimeoutAd();
  eng::Task OnAdClosed();

  // Set on the SDK thread, taken in Update.
  std::atomic<bool> flagTimeout{false};
  std::atomic<bool> flagClose{false};
  std::atomic<bool> flagShowFailed{false};
  bool onTimeout = false;
  bool showing_ = false;  // shown and not yet closed
  int clicksAtShow_ = 0;  // the click count a show set to 0, given back if the show fails
};
