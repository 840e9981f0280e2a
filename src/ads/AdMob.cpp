/*
 * Holds the advertising switches as statics, and its setters copy each new value to the
 * preferences store. Awake publishes the live manager in instance, through which the static
 * getters find the placements. Initialize restores the ads switch and consent, starts the SDK and
 * then asks both placements for their first ads. The placements come back here for their unit id
 * and request data, so changed consent reaches them with their next request.
 */
#include "ads/AdMob.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "settings/AgeData.h"

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

bool AdMob::TestAds() {
  const AdMob* m = instance;
  return m ? m->testAds : true;
}

void AdMob::AdsOn(bool value) {
  eng::Prefs::SetInt(adsOnKey, value ? 1 : 0);
  adsOn = value;
  eng::Log(std::string("AdsOn: ") + TrueFalse(value));
  // adsOn has to be set by now: the banner's Show() reads it, and with the old false value
  // Hidden(false) would leave the banner marked hidden.
  if (AdBanner* b = Banner()) b->Hidden(!value);
}

void AdMob::FullOn(bool value) {
  eng::Prefs::SetInt(fullOnKey, value ? 1 : 0);
  fullOn = value;
  eng::Log(std::string("FullOn: ") + TrueFalse(value));
  if (AdBanner* b = Banner()) b->Hidden(!value);
}

void AdMob::AdConsent(bool value) {
  eng::Prefs::SetInt(adConsentKey, value ? 1 : 0);
  adConsent = value;
}

// Removes only the stored value. adConsent stays as it is in memory, and the next Initialize reads
// the missing key as 1.
void AdMob::ResetAdConsentKey() { eng::Prefs::DeleteKey(adConsentKey); }

AdBanner* AdMob::Banner() {
  const AdMob* m = instance;
  return m ? m->banner : nullptr;
}
AdInterstitial* AdMob::Interstitial() {
  const AdMob* m = instance;
  return m ? m->interstital : nullptr;
}

void AdMob::Initialize() {
  eng::Log("AdMob initializing...");
  const bool reachable = eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
  eng::Log(std::string("Internet Reachability: ") + TrueFalse(reachable));
  // Comes before the requests below, because the banner and interstitial drop theirs while adsOn
  // is false, its starting value. On a first run the banner has no view yet, so even Hidden(false)
  // records it as hidden, and it loads out of sight until a later Hidden(false).
  AdsOn(eng::Prefs::GetInt(adsOnKey, 1) != 0);
  // The combined result is stored again: a stored 1 with an underage player becomes 0, and later
  // starts read that 0.
  AdConsent(eng::Prefs::GetInt(adConsentKey, 1) == 1 && !AgeData::IsUnderage());
  eng::ads::MobileAds::Initialize(appID);
  eng::Log("AdMob initialized");
  isInitialized_ = true;
  if (banner) banner->Request();
  else eng::Log("AdMob: no banner placement to request");
  if (interstital) interstital->Request();
  else eng::Log("AdMob: no interstitial placement to request");
}

std::string AdMob::UnitFor(const std::string& adTestId, const std::string& adUnitId) {
  return TestAds() ? adTestId : adUnitId;
}

eng::ads::AdRequest AdMob::RequestFor() {
  eng::ads::AdRequest::Builder builder;
  builder.TagForChildDirectedTreatment(AgeData::IsUnderage());
  builder.AddExtra("max_ad_content_rating", "G");
  if (!adConsent) builder.AddExtra("npa", "1");
  return builder.Build();
}

void AdMob::Awake() {
  eng::Log("AdMob awake...");
  instance = this;
  if (appID.empty()) appID = eng::Application::ConfigString("ads.appId");
  if (dontDestroyOnLoad) eng::DontDestroyOnLoad(gameObject());
}

void AdMob::Start() {
  eng::Log("AdMob start...");
  if (initializeOnStart) Initialize();
}

// The preferences store is not touched, so a later Initialize still picks up what was saved there.
void AdMob::ResetStatics() {
  adsOn = false;
  fullOn = false;
  adConsent = true;
  instance = nullptr;
  isInitialized_ = false;
}

void AdMob::Reflect(eng::TypeBuilder<AdMob>& t) {
  t.Field("appID", &AdMob::appID);
  t.Field("banner", &AdMob::banner);
  t.Field("interstital", &AdMob::interstital);
  t.Field("dontDestroyOnLoad", &AdMob::dontDestroyOnLoad);
  t.Field("initializeOnStart", &AdMob::initializeOnStart);
  t.Field("testAds", &AdMob::testAds);
  t.Method("Initialize", &AdMob::Initialize);
}

GS_REGISTER_COMPONENT(AdMob);

// Each test starts from the values the game starts with.
const eng::Statics::List& AdMob::kStatics = eng::Statics::Declare("AdMob")
    .Field("IsInitialized", &AdMob::isInitialized_)
    .Field("AdsOn", &AdMob::adsOn)
    .Field("FullOn", &AdMob::fullOn)
    .Field("AdConsent", &AdMob::adConsent)
    .Kept("instance", &AdMob::instance)
    .Shown([](eng::StateWriter& w) { w.Bool("TestAds", AdMob::TestAds()); });
