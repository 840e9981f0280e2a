#include "shell/Interstitial.h"

#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "platform/services/Log.h"

namespace shell {

void ShowInterstitialThen(std::function<void()> closeAction) {
  // Replaces whatever the slot held: only the latest transition goes on.
  AdInterstitial::OnInterstitialClose = std::move(closeAction);
  if (AdInterstitial* placement = AdMob::Interstitial()) {
    placement->Show();
    return;
  }
  // A run started in a later scene has no ad manager: go on without the ad.
  eng::Log("Tranzition: no interstitial placement, loading at once");
  AdInterstitial::RunCloseNow();
}

}  // namespace shell
