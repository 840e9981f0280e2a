// The ads SDK: a simulated ad network with the shape of the AdMob mobile SDK.
//
// No real ad network can be reached from a desktop build, so this one answers
// itself: every request is recorded, filled (or not) after a latency, and its
// events are raised from the SDK's own worker thread, as a phone's SDK raises
// them outside the game's frame loop. Handlers must therefore only set atomic
// flags or hand work to eng::MainThread::Post; they must not touch scene
// objects. Test ads are drawn by the SDK itself above everything else: the
// banner as a strip at the bottom of the screen, interstitial and rewarded ads
// as a full-screen layer with a close button (the object "AdOverlay/Close").
//
//   auto view = std::make_shared<eng::ads::BannerView>(unit, eng::ads::AdSize::Banner,
//                                                      eng::ads::AdPosition::Bottom);
//   view->OnAdLoaded += [this] { flagLoaded = true; };
//   view->LoadAd(eng::ads::AdRequest::Builder().AddExtra("npa", "1").Build());
//
// Ad objects are used from the main thread. After Destroy() (or the object's
// destruction) no event of it reaches the game, also not one that was already
// on its way: Destroy waits for a handler that is running at that moment.
// The simulation's knobs, the clock and the request log are in AdsSimulation.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::ads {

// [SECTION] Events

// A C#-style event: handlers are added with +=, raised from the SDK thread.
template <class... Args>
class AdEvent {
 public:
  AdEvent& operator+=(std::function<void(Args...)> handler) {
    if (!handler) return *this;
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
  }
  void Raise(Args... args) const {
    std::vector<std::function<void(Args...)>> copy;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      copy = handlers_;
    }
    for (const auto& h : copy) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void(Args...)>> handlers_;
};

// [SECTION] Requests

class AdRequest {
 public:
  class Builder;

  const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
  std::optional<bool> childDirected() const { return childDirected_; }

 private:
  std::vector<std::pair<std::string, std::string>> extras_;
  std::optional<bool> childDirected_;
};

class AdRequest::Builder {
 public:
  // A later value for the same key replaces the earlier one.
  Builder& AddExtra(const std::string& key, const std::string& value);
  Builder& TagForChildDirectedTreatment(bool childDirected);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class TagForChildDirectedTreatment : std::uint8_t { Unspecified, False, True };

// Applies to every later request (child-directed tag and the rating ceiling).
struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  std::string maxAdContentRating;  // "G", "PG", "T", "MA" or empty for none
};

struct InitializationStatus {
  bool ready = true;
};

struct Reward {
  std::string Type = "coins";
  double Amount = 1;
};

namespace detail {
struct AdCore;
}

// [SECTION] Ad objects

enum class AdSize : std::uint8_t { Banner };  // 320 x 50 density-independent pixels
enum class AdPosition : std::uint8_t { Bottom, Top };

class BannerView {
  // First, so the event references below can bind to it.
  std::shared_ptr<detail::AdCore> core_;

 public:
  BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  // A new view is shown as soon as it has loaded, unless Hide() was called.
  void Show();
  void Hide();
  void Destroy();
  // The view's height in screen pixels (50 dp at the screen's density).
  float GetHeightInPixels() const;
  bool IsDestroyed() const;

  AdEvent<>& OnAdLoaded;
  AdEvent<const std::string&>& OnAdFailedToLoad;

};

class InterstitialAd {
  // First, so the event references below can bind to it.
  std::shared_ptr<detail::AdCore> core_;

 public:
  explicit InterstitialAd(const std::string& adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Opens the full-screen ad; an ad is shown once. Failures arrive as
  // OnAdFailedToShow.
  void Show();
  void Destroy();
  bool IsDestroyed() const;

  AdEvent<>& OnAdLoaded;
  AdEvent<const std::string&>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<>& OnAdClosed;
  AdEvent<const std::string&>& OnAdFailedToShow;

};

class RewardedAd {
  // First, so the event references below can bind to it.
  std::shared_ptr<detail::AdCore> core_;

 public:
  explicit RewardedAd(const std::string& adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // The close button appears once the reward countdown has run; the reward
  // event comes at that moment.
  void Show();
  void Destroy();
  bool IsDestroyed() const;

  AdEvent<>& OnAdLoaded;
  AdEvent<const std::string&>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<>& OnAdClosed;
  AdEvent<const std::string&>& OnAdFailedToShow;
  AdEvent<const Reward&>& OnUserEarnedReward;

};

// [SECTION] The SDK

class MobileAds {
 public:
  // Starts the SDK for an application id; onComplete comes from the SDK thread
  // after the latency. Requests made before then are served all the same.
  static void Initialize(const std::string& appId, std::function<void(const InitializationStatus&)> onComplete = {});
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static bool IsInitialized();
  // The application id of the last Initialize ("" before).
  static std::string AppId();
};

}  // namespace eng::ads
