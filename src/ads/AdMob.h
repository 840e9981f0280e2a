// AdMob: the game's one ad manager. It lives on an object of the first scene
// that survives every load, holds the game-wide advertising switches and the
// player's consent (kept in the preferences store), starts the ads SDK and
// has the banner and interstitial placements request their first ads.
//
// Everyone else reaches advertising through the statics: AdMob::Banner() and
// AdMob::Interstitial() give the placements of the live manager, or null when
// there is none (callers log and skip); AdMob::AdsOn() and friends read the
// switches. Only this class writes the switches. Main thread only.
//
// Every placement builds its requests the same way (RequestFor): the test
// unit when TestAds() is on, the child-directed tag from AgeData::IsUnderage,
// "max_ad_content_rating" = "G" always, and "npa" = "1" without consent.
#pragma once

#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/core/Component.h"
#include "platform/core/Statics.h"
#include "platform/core/Handle.h"

class AdBanner;
class AdInterstitial;

class AdMob : public eng::Behaviour {
 public:
  // Scene-editor values.
  std::string appID;
  AdBanner* banner = nullptr;
  AdInterstitial* interstital = nullptr;  // spelled so in the scenes
  static constexpr const char* adsOnKey = "AdsOn";
  static constexpr const char* fullOnKey = "FullOn";
  static constexpr const char* adConsentKey = "AdConsent";
  bool dontDestroyOnLoad = false;
  bool initializeOnStart = false;
  // True: the placements ask for the ad network's published test units.
  bool testAds = true;

  // Game-wide switches; written only through the setters below.
  static inline bool adsOn = false;
  static inline bool fullOn = false;
  static inline bool adConsent = true;
  // The live manager; null once its object is gone.
  static inline eng::Handle<AdMob> instance;

  static AdMob* Instance() { return instance; }
  static bool IsInitialized() { return isInitialized_; }
  // testAds of the live manager; true (the test units) when there is none.
  static bool TestAds();
  static bool AdsOn() { return adsOn; }
  static bool FullOn() { return fullOn; }
  static bool AdConsent() { return adConsent; }

  // Stores the value, sets the switch, logs "AdsOn: True|False" and hides the
  // banner when off (shows it when on, as far as the banner can be shown).
  static void AdsOn(bool value);
  static void FullOn(bool value);
  // Applies from each placement's next request; loaded ads stay.
  static void AdConsent(bool value);
  static void ResetAdConsentKey();
  // The placements of the live manager, or null without one.
  static AdBanner* Banner();
  static AdInterstitial* Interstitial();

  // Loads the stored switches and consent, starts the SDK and requests the
  // first banner and interstitial. May run more than once.
  void Initialize();

  // The ad unit and request every placement uses, by the switches of the moment.
  static std::string UnitFor(const std::string& adTestId, const std::string& adUnitId);
  static eng::ads::AdRequest RequestFor();

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<AdMob>& t);

  // Tests: the statics back to their values at process start.
  static void ResetStatics();

 private:
  static inline bool isInitialized_ = false;
  // The statics above, declared once: the test reset and the state file.
  static const eng::Statics::List& kStatics;
};
