#include "ads/LegacyAdControllers.h"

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
