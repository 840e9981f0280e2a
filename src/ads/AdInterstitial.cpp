#include "ads/AdInterstitial.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "ads/AdMob.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "settings/SoundManager.h"

void AdInterstitial::DestroyAd() {
  if (!ad) return;
  // An ad on screen that is destroyed will never report its close: the
  // close sequence runs anyway, so the caller's action is not lost.
  if (showing_) flagClose = true;
  showing_ = false;
  ad->Destroy();
  // A destroyed ad is never used again.
  ad.reset();
}

void AdInterstitial::Request() {
  if (!AdMob::adsOn) {
    DestroyAd();
    return;
  }
  if (onTimeout) return;
  DestroyAd();
  eng::Log("Requesting interstitial ad...");
  ad = std::make_shared<eng::ads::InterstitialAd>(AdMob::UnitFor(adTestId, adUnitId));
  const eng::ads::AdRequest request = AdMob::RequestFor();
  ad->OnAdLoaded += [] { eng::Log("Loaded interstitial ad"); };
  ad->OnAdFailedToLoad += [this](const std::string& message) {
    eng::Log("Failed to load interstitial ad (" + message + ")");
    flagTimeout = true;
  };
  ad->OnAdClosed += [this] {
    eng::Log("Closed interstitial ad");
    flagClose = true;
  };
  // The SDK reports a failed show as an event; the caller's scene change
  // must not wait for a close that will never come.
  ad->OnAdFailedToShow += [this](const std::string& message) {
    eng::Log("Failed to show interstitial ad (" + message + ")");
    flagShowFailed = true;
  };
  ad->LoadAd(request);
}

void AdInterstitial::Show() {
  if (!AdMob::adsOn) {
    Close();
    return;
  }
  if (ad && ad->IsLoaded()) {
    try {
      eng::Log("Showing interstitial ad");
      clicksAtShow_ = SoundManager::NrClickuri;
      SoundManager::NrClickuri = 0;
      ad->Show();
      showing_ = true;
    } catch (...) {
      Close();
      throw;
    }
    return;
  }
  eng::Log("No interstitial ad to show");
  Close();
}

void AdInterstitial::RunCloseNow() {
  // Taken out first: the action may store a new one.
  std::function<void()> action = std::move(OnInterstitialClose);
  OnInterstitialClose = nullptr;
  if (action) action();
}

void AdInterstitial::Close() { RunCloseNow(); }

void AdInterstitial::Update() {
  if (flagClose.load()) StartCoroutine(OnAdClosed());
  if (flagTimeout.load()) StartCoroutine(TimeoutAd());
  if (flagShowFailed.exchange(false)) {
    // Nothing was shown after all: the clicks still count towards the next ad.
    const long long clicks = static_cast<long long>(clicksAtShow_) + SoundManager::NrClickuri;
    SoundManager::NrClickuri = static_cast<int>(std::min<long long>(clicks, std::numeric_limits<int>::max()));
    clicksAtShow_ = 0;
    showing_ = false;
    Request();
    Close();
  }
}

eng::Task AdInterstitial::OnAdClosed() {
  eng::Log("Ad closed");
  flagClose = false;
  showing_ = false;
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  Request();
  Close();
}

eng::Task AdInterstitial::TimeoutAd() {
  flagTimeout = false;
  eng::Log("Timing out interstitial ad...");
  onTimeout = true;
  co_await eng::Seconds{timeoutSeconds};
  eng::Log("Finish timeout for interstitial ad");
  onTimeout = false;
  Request();
}

void AdInterstitial::Awake() {
  if (adUnitId.empty()) adUnitId = eng::Application::ConfigString("ads.interstitialId");
}

void AdInterstitial::OnDestroy() { DestroyAd(); }

void AdInterstitial::OnApplicationQuit() { DestroyAd(); }

void AdInterstitial::Reflect(eng::TypeBuilder<AdInterstitial>& t) {
  t.Field("adUnitId", &AdInterstitial::adUnitId);
  t.Field("adTestId", &AdInterstitial::adTestId);
  t.Field("timeoutSeconds", &AdInterstitial::timeoutSeconds);
  t.Method("Request", &AdInterstitial::Request);
  t.Method("Show", &AdInterstitial::Show);
}

GS_REGISTER_COMPONENT(AdInterstitial);
