#include "settings/SoundManager.h"

#include <limits>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "ads/BannerAddControl.h"
#include "platform/ui/Button.h"
#include "settings/AgeData.h"
#include "settings/CloseApp.h"
#include "settings/GrownUpCheck.h"
#include "settings/SettingsMenu.h"

namespace {

constexpr int kFrameRate = 24;
constexpr std::string_view kRatePrefix = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kStoreHost = "https://play.google.com";
constexpr std::string_view kDeveloperPath = "/store/apps/developer?";
// Our own developer name in the query: a configuration value ("links.developerQuery").
constexpr std::string_view kDeveloperQuery = "id=Glam+Studio";
constexpr std::string_view kPolicyPage = "https://glamstudio.example/privacy";

// The store page address up to and including "?id=", from the configured
// rating link when it has that shape.
std::string RatePrefix() {
  const std::string configured = eng::Application::ConfigString("links.rate");
  const auto at = configured.find("?id=");
  if (at == std::string::npos) return std::string(kRatePrefix);
  return configured.substr(0, at + 4);
}

// The store's web address (scheme and host) the rating link is on.
std::string StoreHost() {
  const std::string configured = eng::Application::ConfigString("links.rate");
  const auto at = configured.find("/store/apps/details");
  if (at == std::string::npos || at == 0) return std::string(kStoreHost);
  return configured.substr(0, at);
}

}  // namespace

void SoundManager::ChangeMusicVolume() {
  if (musicSource) musicSource->SetVolume(MusicVolume);
}

void SoundManager::PlayNormalSong() {}

void SoundManager::CountClick() {
  if (NrClickuri < std::numeric_limits<int>::max()) ++NrClickuri;
}

void SoundManager::Awake() {
  if (instance && instance != this) {
    // A scene of its own brought a second manager: the first one stays. The
    // object goes dark first so its other components (the music) never wake.
    duplicate_ = true;
    gameObject()->SetActive(false);
    eng::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
  if (duplicate_) return;
  if (activeteAds) ActiveAds = true;
  eng::Time::SetTargetFrameRate(kFrameRate);

  LinkRate = RatePrefix() + eng::Application::identifier();
  LinkMore = StoreHost() + std::string(kDeveloperPath) +
             eng::Application::ConfigString("links.developerQuery", kDeveloperQuery);
  LinkPolicy = eng::Application::ConfigString("links.policy", kPolicyPage);

  if (eng::Prefs::HasKey("MusicVolume")) MusicVolume = eng::Prefs::GetFloat("MusicVolume", MusicVolume);
  if (eng::Prefs::HasKey("SoundVolume")) SoundVolume = eng::Prefs::GetFloat("SoundVolume", SoundVolume);

  musicSource = gameObject()->GetComponent<eng::AudioSource>();
  if (musicSource) musicSource->SetVolume(MusicVolume);
  else eng::Log("SoundManager: no music source on '" + gameObject()->name() + "'");
  eng::DontDestroyOnLoad(gameObject());
}

void SoundManager::Update() {
  if (duplicate_) return;
  // A handler above us (an open drop-down list) may have taken the press.
  if (!eng::Input::GetBackDown()) return;
  HandleBack();
}

namespace {
// The active object at that path, or null.
eng::GameObject* Open(const char* path) {
  eng::GameObject* o = eng::FindObject(path);
  return o && o->activeInHierarchy() ? o : nullptr;
}

// What the panel's own close button does, as set up in the scene (its click
// sound and click count left out: the back key is not a tap).
bool PressClose(eng::GameObject* panel, const char* closeName) {
  eng::GameObject* close = panel ? panel->Find(closeName) : nullptr;
  auto* button = close ? close->GetComponent<eng::Button>() : nullptr;
  if (!button) return false;
  button->onClick.InvokePersistent();
  return true;
}
}  // namespace

void SoundManager::HandleBack() {
  if (AgeData::IsActive()) return;

  // The grown-up check sits over everything: back is its Cancel.
  if (GrownUpCheck* check = GrownUpCheck::Current(); check && check->isAsking()) {
    eng::Input::ConsumeBack();
    check->Close();
    return;
  }

  // An open panel closes first: the settings window, then the rating dialog,
  // then the exit dialog's volume panel, then the tablet (the overlay's
  // dialogs draw over it); the exit dialog opens only when nothing is open.
  if (SettingsMenu::IsOpen()) {
    if (SettingsMenu* open = SettingsMenu::Open()) {
      eng::Input::ConsumeBack();
      open->CloseSettings();
    }
    return;
  }
  if (eng::GameObject* rate = eng::FindObject("Rate")) {
    eng::Input::ConsumeBack();
    rate->SetActive(false);
    return;
  }
  if (eng::GameObject* dialog = Open("Canvas/Background/MenuClose/ExitDialog")) {
    eng::Input::ConsumeBack();
    // Its volume panel goes back to the dialog; the dialog itself stays (its own buttons close it).
    if (eng::GameObject* volume = dialog->Find("Settings"))
      if (auto* panel = volume->GetComponent<CloseApp>()) panel->Dismiss();
    return;
  }
  if (eng::GameObject* tablet = Open("Tableta")) {
    eng::Input::ConsumeBack();
    if (!PressClose(tablet, "Close")) {
      tablet->SetActive(false);
      BannerAddControl::ShowBanner2();
    }
    return;
  }
  eng::GameObject* menuClose = eng::FindObject("Canvas/Background/MenuClose");
  if (!menuClose || menuClose->childCount() == 0) return;
  eng::GameObject* dialog = menuClose->GetChild(0);
  if (!dialog) return;
  eng::Input::ConsumeBack();
  dialog->SetActive(true);
  if (!activeteAds) return;
  if (AdBanner* banner = AdMob::Banner()) banner->Hidden(true);
  else eng::Log("SoundManager: no ad manager, the banner is left as it is");
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
  if (duplicate_) return;
  if (!hasFocus) {
    BannerAddControl::HideBanner2();
    return;
  }
  // A name that is not there is written to the log, and the checks go on.
  if (eng::GameObject* t = eng::FindObject("TranzitionOutNew")) {
    if (t->activeInHierarchy()) return;
  } else {
    eng::Log("SoundManager: no active object named \"TranzitionOutNew\"");
  }
  if (eng::GameObject* s = eng::FindObject("Settings")) {
    if (s->activeInHierarchy()) return;
  } else {
    eng::Log("SoundManager: no active object named \"Settings\"");
  }
  BannerAddControl::ShowBanner2();
}

void SoundManager::Reflect(eng::TypeBuilder<SoundManager>& t) {
  t.Field("activeteAds", &SoundManager::activeteAds);
}

GS_REGISTER_COMPONENT(SoundManager);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("SoundManager")
    .Field("ActiveAds", &SoundManager::ActiveAds)
    .Field("MusicVolume", &SoundManager::MusicVolume)
    .Field("SoundVolume", &SoundManager::SoundVolume)
    .Field("LinkRate", &SoundManager::LinkRate)
    .Field("LinkMore", &SoundManager::LinkMore)
    .Field("LinkPolicy", &SoundManager::LinkPolicy)
    .Field("NrClickuri", &SoundManager::NrClickuri)
    .Field("CoafuraMakeup", &SoundManager::CoafuraMakeup)
    .Kept("musicSource", &SoundManager::musicSource)
    .Kept("instance", &SoundManager::instance)
    .Shown([](eng::StateWriter& w) {
      eng::AudioSource* music = SoundManager::musicSource;
      w.Float("MusicPlayingVolume", music ? music->volume : -1.f);
      w.Bool("MusicPlaying", music && music->isPlaying());
    });
}  // namespace
