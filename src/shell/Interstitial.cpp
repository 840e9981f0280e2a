#include "shell/Interstitial.h"

namespace shell {

void ShowInterstitialThen(std::function<void()> closeAction) {
  // FIXME: hand the action to the interstitial placement once it exists.
  if (closeAction) closeAction();
}

}  // namespace shell
