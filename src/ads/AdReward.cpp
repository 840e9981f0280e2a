/*
 * Runs one rewarded ad through request, show and replacement. SDK handlers raise flags, and Update
 * turns these into a pause, the reward action or the next request.
 */
#include "ads/AdReward.h"

#include "ads/AdMob.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

void AdReward::Request() {
  // Returning here leaves the current ad in place; the end of a pause calls Request again.
  if (!AdMob::adsOn || onTimeout) return;
  eng::Log("Requesting reward ad...");
  // The ad being replaced is released, so none of its events can come back.
  NewAd();
  ad->OnAdLoaded += [] { eng::Log("Loaded reward ad"); };
  ad->OnAdFailedToLoad += [this](const std::string& message) {
    eng::Log("Failed to load reward ad:" + message);
    flagTimeout = true;
  };
  ad->OnAdFailedToShow += [this](const std::string&) {
    eng::Log("Failed to show reward ad");
    flagTimeout = true;
  };
  ad->OnUserEarnedReward += [this](const eng::ads::Reward&) {
    eng::Log("Reward earned");
    flagComplete = true;
  };
  ad->OnAdClosed += [this] {
    eng::Log("Reward ad closed");
    flagClose = true;
  };
  // Loading starts last, so every handler is attached before the SDK can report a result.
  Load();
}

void AdReward::Show() {
  // During a pause even a loaded ad is not shown; control falls through to OnRewardNotAvailable.
  if (onTimeout) {
    eng::Log("Still on timeout...");
  } else if (ad && ad->IsLoaded()) {
    ad->Show();
    return;
  }
  if (OnRewardNotAvailable) {
    // A copy: the action may replace itself.
    const std::function<void()> action = OnRewardNotAvailable;
    action();
  }
}

void AdReward::Update() {
  if (flagTimeout.exchange(false)) StartCoroutine(TimeoutAd(nullptr, nullptr));
  // OnComplete clears this flag itself and never touches ad, so the request below may replace the
  // ad while it waits.
  if (flagComplete.load()) StartCoroutine(OnComplete());
  if (flagClose.exchange(false)) Request();
}

eng::Task AdReward::OnComplete() {
  flagComplete = false;
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  // Emptying the slot before the call lets the action store a new one for the next reward.
  std::function<void()> action = std::move(OnRewardComplete);
  OnRewardComplete = nullptr;
  if (action) action();
}

void AdReward::Reflect(eng::TypeBuilder<AdReward>& t) {
  ReflectShared(t);
  t.Method("Show", &AdReward::Show);
}

GS_REGISTER_COMPONENT(AdReward);
