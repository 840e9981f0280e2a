// The older ad controllers, kept because scenes may still carry them. They
// take no part in advertising: their request operations are private and never
// called, so they never create an ad, and none of their handlers is attached.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AdMob1 : public eng::Behaviour {
 public:
  static inline std::shared_ptr<eng::ads::BannerView> bannerView;
  static inline bool IsLoaded = false;
  static inline bool Shown = true;
  static inline std::string adUnitId;
  static inline float Size = 0.f;

  void Start() override {}
  static void Reflect(eng::TypeBuilder<AdMob1>& t);

 private:
  void RequestBanner();
};

class AdMob2 : public eng::Behaviour {
 public:
  static inline std::shared_ptr<eng::ads::InterstitialAd> interstitial;
  bool SoundWasPlayng = false;

  // Shows the interstitial if one had ever been loaded; none ever is.
  static void showInterstitialAd();
  void Start() override {}
  static void Reflect(eng::TypeBuilder<AdMob2>& t);

 private:
  void RequestInterstitial();
};

class BannerControl2 : public eng::Behaviour {
 public:
  static inline eng::Handle<BannerControl2> instance;
  static inline std::shared_ptr<eng::ads::BannerView> bannerView;
  static inline bool IsLoaded = false;
  static inline bool CanShowBannerAd = true;

  static void ShowBannerAd();
  static void HideBannerAd();
  void Awake() override { instance = this; }
  static void Reflect(eng::TypeBuilder<BannerControl2>& t);

 private:
  void RequestBanner();
};
