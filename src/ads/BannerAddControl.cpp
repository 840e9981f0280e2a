/*
 * Decides from the objects on screen whether the live banner is shown or hidden. ShowBanner2
 * checks the transition, then the children of "DeTestat", then the tablet, and passes the outcome
 * to the AdBanner found through AdMob. The instance methods forward to the static ones so that
 * scenes can bind them by name.
 */
#include "ads/BannerAddControl.h"

#include <string>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "settings/SoundManager.h"

namespace {

AdBanner* LiveBanner(const char* who) {
  AdBanner* banner = AdMob::Banner();
  if (!banner) eng::Log(std::string(who) + ": no ad manager with a banner; skipped");
  return banner;
}

void HideLiveBanner(const char* who) {
  if (AdBanner* banner = LiveBanner(who)) banner->HideNow();
}

// The active object of that name, or null with a log line.
eng::GameObject* Lookup(const char* name) {
  eng::GameObject* o = eng::FindObject(name);
  if (!o) eng::Log(std::string("BannerAddControl: no active object named \"") + name + "\"");
  return o;
}

}  // namespace

void BannerAddControl::ShowBanner2() {
  if (!SoundManager::ActiveAds) return;
  // An active transition settles the matter: the banner is hidden and the other objects are not
  // looked at.
  if (eng::GameObject* t = Lookup("TranzitionOutNew"); t && t->activeInHierarchy()) {
    HideLiveBanner("ShowBanner2");
    return;
  }
  if (eng::GameObject* d = Lookup("DeTestat")) {
    // The first child is looked at before the second, and a missing child
    // ends this check (logged) without showing the banner.
    bool keep = false;
    bool failed = false;
    // Stops at the first active child, so a missing second child matters only when the first is
    // inactive. With one inactive child, i = 1 reaches childCount() and sets failed; with an
    // active first child, keep ends the loop at once. Either way the banner's state is left as it
    // was, not hidden.
    for (int i = 0; i < 2 && !keep && !failed; ++i) {
      if (i >= d->childCount()) {
        eng::Log("BannerAddControl: \"DeTestat\" has no child " + std::to_string(i));
        failed = true;
      } else {
        keep = d->GetChild(i)->activeInHierarchy();
      }
    }
    if (!keep && !failed)
      if (AdBanner* banner = LiveBanner("ShowBanner2")) banner->Hidden(false);
  }
  // Runs last so that an active tablet overrides a banner shown just above.
  if (eng::GameObject* tab = Lookup("Tableta"); tab && tab->activeInHierarchy()) HideLiveBanner("ShowBanner2");
}

void BannerAddControl::HideBanner2() {
  if (!SoundManager::ActiveAds) return;
  HideLiveBanner("HideBanner2");
}

void BannerAddControl::ShowBanner() { ShowBanner2(); }
void BannerAddControl::HideBanner() { HideBanner2(); }

void BannerAddControl::Start() {
  const std::string& name = gameObject()->name();
  if (name != "ButtonSettings" && name != "BtnSettings") return;
  // Without a banner view, or with AdMob::adsOn false, Hidden(false) still leaves the banner
  // marked hidden.
  if (AdBanner* banner = LiveBanner("BannerAddControl")) banner->Hidden(false);
}

void BannerAddControl::Reflect(eng::TypeBuilder<BannerAddControl>& t) {
  t.Method("ShowBanner", &BannerAddControl::ShowBanner);
  t.Method("HideBanner", &BannerAddControl::HideBanner);
}

GS_REGISTER_COMPONENT(BannerAddControl);
