// AdPlacement: the steps the banner, interstitial and rewarded placements
// share. The scene-editor values, one ad of the ads SDK at a time (a request
// replaces it, and a replaced or released ad is destroyed, so none of its
// events can come back), the pause of timeoutSeconds after a failure before
// the next request, and the ad released when the placement goes or the game
// quits. Each placement keeps its own request rules, events and log lines.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ads/AdMob.h"
#include "platform/core/Component.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

template <class Ad>
class AdPlacement : public eng::Behaviour {
 public:
  // Scene-editor values.
  std::string adUnitId;
  std::string adTestId;
  float timeoutSeconds = 6.f;

  // The current ad, or null (never a destroyed one).
  std::shared_ptr<Ad> ad;

  virtual void Request() = 0;
  bool onTimeoutNow() const { return onTimeout; }

  void Awake() override {
    if (adUnitId.empty()) adUnitId = eng::Application::ConfigString(unitConfigKey_);
  }
  void OnDestroy() override { DestroyAd(); }
  void OnApplicationQuit() override { DestroyAd(); }

 protected:
  AdPlacement(std::string testId, const char* unitConfigKey)
      : adTestId(std::move(testId)), unitConfigKey_(unitConfigKey) {}

  // The fields every placement's scene entry has, for its Reflect.
  template <class P>
  static void ReflectShared(eng::TypeBuilder<P>& t) {
    t.Field("adUnitId", &P::adUnitId);
    t.Field("adTestId", &P::adTestId);
    t.Field("timeoutSeconds", &P::timeoutSeconds);
    t.Method("Request", &P::Request);
  }

  void DestroyAd() {
    if (!ad) return;
    ad->Destroy();
    ad.reset();
    AdDestroyed();
  }
  // After the ad is destroyed: no handler of it runs any more.
  virtual void AdDestroyed() {}

  // A fresh ad for the placement's unit in place of the current one.
  template <class... Args>
  Ad& NewAd(Args&&... args) {
    DestroyAd();
    ad = std::make_shared<Ad>(AdMob::UnitFor(adTestId, adUnitId), std::forward<Args>(args)...);
    return *ad;
  }
  // Asks the SDK for the new ad's content, with the game's request.
  void Load() { ad->LoadAd(AdMob::RequestFor()); }

  // The pause after a failure, then a new request; the lines (null: none)
  // are logged at its start and end.
  eng::Task TimeoutAd(const char* startLine, const char* endLine) {
    if (startLine) eng::Log(startLine);
    onTimeout = true;
    co_await eng::Seconds{timeoutSeconds};
    if (endLine) eng::Log(endLine);
    onTimeout = false;
    Request();
  }

  bool onTimeout = false;

 private:
  const char* unitConfigKey_;
};
