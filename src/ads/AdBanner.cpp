#include "ads/AdBanner.h"

#include "ads/AdMob.h"
#include "platform/core/Statics.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"

void AdBanner::Hidden(bool value) {
  if (!ad) {
    hidden = true;
    return;
  }
  hidden = value;
  if (value) ad->Hide();
  else hidden = !Show();
}

void AdBanner::HideNow() {
  hidden = true;
  if (ad) ad->Hide();
}

bool AdBanner::Show() {
  if (!AdMob::adsOn) return false;
  if (ad) ad->Show();
  return true;
}

void AdBanner::DestroyAd() {
  if (!ad) return;
  ad->Destroy();
  // A destroyed view is never used again.
  ad.reset();
  flagLoaded = false;
  flagFailed = false;
}

void AdBanner::Request() {
  if (!AdMob::adsOn) {
    DestroyAd();
    return;
  }
  if (onTimeout) return;
  DestroyAd();
  eng::Log("Requesting banner ad...");
  ad = std::make_shared<eng::ads::BannerView>(AdMob::UnitFor(adTestId, adUnitId), eng::ads::AdSize::Banner,
                                              eng::ads::AdPosition::Bottom);
  // A banner that arrives while the game wants it hidden must not flash up.
  if (hidden) ad->Hide();
  const eng::ads::AdRequest request = AdMob::RequestFor();
  ad->OnAdLoaded += [this] {
    eng::Log("Loaded banner ad");
    flagLoaded = true;
  };
  ad->OnAdFailedToLoad += [this](const std::string& message) {
    eng::Log("Failed to load banner ad: " + message);
    flagFailed = true;
  };
  ad->LoadAd(request);
}

eng::Task AdBanner::TimeoutAd() {
  eng::Log("Timing out banner...");
  onTimeout = true;
  co_await eng::Seconds{timeoutSeconds};
  eng::Log("Finish timeout for banner");
  onTimeout = false;
  Request();
}

eng::Rect AdBanner::StripRect(eng::Vec2 screen) {
  return eng::Rect{0.f, screen.y - bannerHeight, screen.x, bannerHeight};
}

void AdBanner::Awake() {
  if (adUnitId.empty()) adUnitId = eng::Application::ConfigString("ads.bannerId");
  if (!blackTex) blackTex = eng::Resources::LoadSprite("Sprites/ui/black");
}

void AdBanner::Update() {
  if (flagLoaded.exchange(false) && ad) {
    bannerHeight = ad->GetHeightInPixels();
    Hidden(hidden);
  }
  if (flagFailed.exchange(false)) StartCoroutine(TimeoutAd());
  // While a banner can show, the game is laid out above its strip, so it never
  // covers a control; the place stays kept while it is hidden, so the screen
  // does not jump each time a panel hides it.
  eng::Gui::SetReservedBottom(ad && AdMob::adsOn ? ad->GetHeightInPixels() : 0.f);
}

void AdBanner::OnGUI() {
  if (hidden || !ad || bannerHeight <= 0.f) return;  // before the first load nothing would show
  // The texture is black already; an untinted copy is the cheap one to draw.
  eng::Gui::DrawTexture(StripRect(eng::Gui::ScreenSize()), blackTex);
}

void AdBanner::OnDestroy() {
  DestroyAd();
  eng::Gui::SetReservedBottom(0.f);
}

void AdBanner::OnApplicationQuit() { DestroyAd(); }

void AdBanner::Reflect(eng::TypeBuilder<AdBanner>& t) {
  t.Field("adUnitId", &AdBanner::adUnitId);
  t.Field("adTestId", &AdBanner::adTestId);
  t.Field("timeoutSeconds", &AdBanner::timeoutSeconds);
  t.Field("blackTex", &AdBanner::blackTex);
  t.Method("Request", &AdBanner::Request);
}

GS_REGISTER_COMPONENT(AdBanner);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("AdBanner").Field("bannerHeight", &AdBanner::bannerHeight);
}  // namespace
