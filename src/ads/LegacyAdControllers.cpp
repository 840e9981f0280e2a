/*
 * Keeps three older controllers registered as components without letting them create ads. Their
 * request methods are empty and nothing here fills the shared ad pointers, so the show and hide
 * calls pass over null and do nothing.
 */
#include "ads/LegacyAdControllers.h"

#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"

// Never called; kept so the controllers read as they always did.
void AdMob1::RequestBanner() {}
void AdMob2::RequestInterstitial() {}
void BannerControl2::RequestBanner() {}

void AdMob2::showInterstitialAd() {
  // The null test comes first because the pointer starts empty; IsLoaded() is asked only of an
  // existing ad.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void BannerControl2::ShowBannerAd() {
  // Needs a view and both flags. CanShowBannerAd starts true but IsLoaded starts false, so a view
  // alone is not enough.
  if (bannerView && IsLoaded && CanShowBannerAd) bannerView->Show();
}

void BannerControl2::HideBannerAd() {
  if (bannerView) bannerView->Hide();
}

void AdMob1::Reflect(eng::TypeBuilder<AdMob1>&) {}
// Only this controller has a scene field; the other two register with none.
void AdMob2::Reflect(eng::TypeBuilder<AdMob2>& t) { t.Field("SoundWasPlayng", &AdMob2::SoundWasPlayng); }
void BannerControl2::Reflect(eng::TypeBuilder<BannerControl2>&) {}

GS_REGISTER_COMPONENT(AdMob1);
GS_REGISTER_COMPONENT(AdMob2);
GS_REGISTER_COMPONENT(BannerControl2);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List* const kStatics[] = {
    &eng::Statics::Declare("AdMob1")
         .Field("IsLoaded", &AdMob1::IsLoaded)
         .Field("Shown", &AdMob1::Shown)
         .Field("adUnitId", &AdMob1::adUnitId)
         .Field("Size", &AdMob1::Size)
         .Kept("bannerView", &AdMob1::bannerView),
    &eng::Statics::Declare("AdMob2").Kept("interstitial", &AdMob2::interstitial),
    &eng::Statics::Declare("BannerControl2")
         .Field("IsLoaded", &BannerControl2::IsLoaded)
         .Field("CanShowBannerAd", &BannerControl2::CanShowBannerAd)
         .Kept("instance", &BannerControl2::instance)
         .Kept("bannerView", &BannerControl2::bannerView),
};
}  // namespace
