#include "ads/LegacyAdControllers.h"

#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"

// Never called; kept so the controllers read as they always did.
void AdMob1::RequestBanner() {}
void AdMob2::RequestInterstitial() {}
void BannerControl2::RequestBanner() {}

void AdMob2::showInterstitialAd() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void BannerControl2::ShowBannerAd() {
  if (bannerView && IsLoaded && CanShowBannerAd) bannerView->Show();
}

void BannerControl2::HideBannerAd() {
  if (bannerView) bannerView->Hide();
}

void AdMob1::Reflect(eng::TypeBuilder<AdMob1>&) {}
void AdMob2::Reflect(eng::TypeBuilder<AdMob2>& t) { t.Field("SoundWasPlayng", &AdMob2::SoundWasPlayng); }
void BannerControl2::Reflect(eng::TypeBuilder<BannerControl2>&) {}

GS_REGISTER_COMPONENT(AdMob1);
GS_REGISTER_COMPONENT(AdMob2);
GS_REGISTER_COMPONENT(BannerControl2);

namespace {
// Each test starts from the values the game starts with.
[[maybe_unused]] const bool kStaticsKeptAdMob1 = eng::Statics::Keep("AdMob1", &AdMob1::bannerView, &AdMob1::IsLoaded, &AdMob1::Shown, &AdMob1::adUnitId, &AdMob1::Size);
[[maybe_unused]] const bool kStaticsKeptAdMob2 = eng::Statics::Keep("AdMob2", &AdMob2::interstitial);
[[maybe_unused]] const bool kStaticsKeptBannerControl2 = eng::Statics::Keep("BannerControl2", &BannerControl2::instance, &BannerControl2::bannerView, &BannerControl2::IsLoaded, &BannerControl2::CanShowBannerAd);
}  // namespace
