// The transitions' one way into the full-screen advertisement: store the
// action that loads the next scene in the interstitial's close slot and ask
// the placement to show. The action always runs exactly once, at once when
// there is nothing to show (no ad manager in the scene list, ads off, no fill).
#pragma once

#include <functional>

namespace shell {

void ShowInterstitialThen(std::function<void()> closeAction);

}  // namespace shell
