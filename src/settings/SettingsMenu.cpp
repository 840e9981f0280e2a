/*
 * Keeps the window's controls in step with values that live elsewhere: volumes in SoundManager,
 * consent in AdMob, the age group in AgeData and the language in Strings. Start attaches the
 * listeners once, and each of them writes a change straight to its owner. OnEnable reads the
 * outside state again at every opening, and OnDisable puts the panels back for the next one.
 * `isOpen_` and `open_` tell other code about the window and change only in these two methods.
 */
#include "settings/SettingsMenu.h"

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "settings/AgeData.h"
#include "settings/SoundManager.h"

namespace {

void SetBannerHidden(bool hidden) {
  if (AdBanner* banner = AdMob::Banner()) banner->Hidden(hidden);
  else eng::Log("SettingsMenu: no ad manager, the banner is left as it is");
}

void SetUsable(eng::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

void SetObjectActive(eng::Button* b, bool on) {
  if (b && b->gameObject()) b->gameObject()->SetActive(on);
}

}  // namespace

void SettingsMenu::CloseSettings() { gameObject()->SetActive(false); }

void SettingsMenu::Start() {
  // Both sliders are filled before their listeners are added and without notifying, so showing the
  // volumes stores nothing.
  if (SoundSlider) SoundSlider->SetValueWithoutNotify(SoundManager::SoundVolume);
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(SoundManager::MusicVolume);

  if (MusicSlider)
    MusicSlider->onValueChanged.AddListener(*this, [](float v) {
      // The static comes first, as ChangeMusicVolume is given no value of its own.
      SoundManager::MusicVolume = v;
      SoundManager::ChangeMusicVolume();
      eng::Prefs::SetFloat("MusicVolume", v);
    });
  if (SoundSlider)
    SoundSlider->onValueChanged.AddListener(*this, [](float v) {
      SoundManager::SoundVolume = v;
      eng::Prefs::SetFloat("SoundVolume", v);
    });
  // A toggle switched off by a second tap would leave both toggles off; the
  // controls snap back to the consent in force instead.
  if (YesConsent)
    YesConsent->onValueChanged.AddListener(*this, [this](bool on) {
      if (on) SetConsent(true);
      else UpdateWithdrawUI();
    });
  if (NoConsent)
    NoConsent->onValueChanged.AddListener(*this, [this](bool on) {
      if (on) SetConsent(false);
      else UpdateWithdrawUI();
    });
  // Confirming the withdrawal takes the same path as switching the No toggle on.
  if (YesWithdrawConsent)
    YesWithdrawConsent->onClick.AddListener(*this, [this] { SetConsent(false); });
  if (LanguageList) {
    std::vector<std::string> names;
    for (const std::string_view code : eng::Strings::kCodes) {
      // Each name comes from that language's own table, so it reads the same whichever language is
      // in force. A missing name falls back to the code instead of being skipped: the listener
      // below uses the row number as an index into kCodes, and a gap would shift every later
      // language.
      const std::string* name = eng::Strings::FindIn(code, "language.name");
      names.push_back(name ? *name : std::string(code));
    }
    LanguageList->SetOptions(std::move(names));
    // Needed again although OnEnable has called it: at the first opening the list had not yet been
    // given these options.
    ShowLanguage();
    LanguageList->onValueChanged.AddListener(*this, [](int index) {
      // Keeps an index outside the list from reading past kCodes.
      if (index < 0 || index >= static_cast<int>(eng::Strings::kCodes.size())) return;
      eng::Strings::Choose(eng::Strings::kCodes[static_cast<std::size_t>(index)]);
      eng::Log("Language: " + std::string(eng::Strings::Code()));
    });
  }
}

void SettingsMenu::ShowLanguage() {
  if (LanguageList) LanguageList->SetValueWithoutNotify(eng::Strings::Index());
}

// Runs at every opening, so a consent or language changed while the window was closed shows
// correctly.
void SettingsMenu::OnEnable() {
  UpdateWithdrawUI();
  ShowLanguage();
  SetUsable(PrivacySettings, !AgeData::IsUnderage());

  const std::string path = std::string("Privacy Policy/") + (AgeData::IsUnderage() ? "Underage" : "Overage");
  // If the text cannot be loaded, the previous text and `policyShown_` both stay as they were.
  // `policyShown_` records the path, not the text, and is set even when there is no label to fill.
  if (std::optional<std::string> policy = eng::Resources::LoadText(path)) {
    if (privacyPolicy) privacyPolicy->SetText(std::move(*policy));
    policyShown_ = path;
  } else {
    eng::Log("SettingsMenu: no text at '" + path + "'");
  }

  SetBannerHidden(true);
  isOpen_ = true;
  open_ = this;
}

// Runs however the window gets deactivated, not just through CloseSettings. It returns to the main
// panel with the others hidden and the default close button showing, so the next opening does not
// start on a policy or consent page.
void SettingsMenu::OnDisable() {
  SetObjectActive(buttonDefaultClosePolicy, true);
  SetObjectActive(buttonMenuClosePolicy, false);
  if (settingsPanel) settingsPanel->SetActive(true);
  for (eng::GameObject* panel : nonSettingsPanels)
    if (panel) panel->SetActive(false);

  SetBannerHidden(false);
  isOpen_ = false;
  // Cleared only if it still points here: another window that opened in the meantime keeps its
  // place.
  if (open_ == this) open_ = nullptr;
}

// Shows the consent in force on both toggles, always as opposites. They are set without notifying;
// otherwise the toggle being switched off would call its listener, which calls this method again.
// The withdrawal button needs both consent and a player who is not underage.
void SettingsMenu::UpdateWithdrawUI() {
  const bool consent = AdMob::AdConsent();
  if (YesConsent) YesConsent->SetIsOnWithoutNotify(consent);
  if (NoConsent) NoConsent->SetIsOnWithoutNotify(!consent);
  SetUsable(WithdrawConsent, consent && !AgeData::IsUnderage());
}

void SettingsMenu::SetConsent(bool value) {
  AdMob::AdConsent(value);
  // The controls are refreshed from what AdMob reports, not from `value`, so they show the consent
  // actually in force.
  UpdateWithdrawUI();
}

void SettingsMenu::Reflect(eng::TypeBuilder<SettingsMenu>& t) {
  t.Field("MusicSlider", &SettingsMenu::MusicSlider);
  t.Field("SoundSlider", &SettingsMenu::SoundSlider);
  t.Field("privacyPolicy", &SettingsMenu::privacyPolicy);
  t.Field("PrivacySettings", &SettingsMenu::PrivacySettings);
  t.Field("WithdrawConsent", &SettingsMenu::WithdrawConsent);
  t.Field("YesConsent", &SettingsMenu::YesConsent);
  t.Field("NoConsent", &SettingsMenu::NoConsent);
  t.Field("YesWithdrawConsent", &SettingsMenu::YesWithdrawConsent);
  t.Field("LanguageList", &SettingsMenu::LanguageList);
  t.Field("soundButtons", &SettingsMenu::soundButtons);
  t.Field("settingsPanel", &SettingsMenu::settingsPanel);
  t.Field("nonSettingsPanels", &SettingsMenu::nonSettingsPanels);
  t.Field("buttonDefaultClosePolicy", &SettingsMenu::buttonDefaultClosePolicy);
  t.Field("buttonMenuClosePolicy", &SettingsMenu::buttonMenuClosePolicy);
  t.Method("CloseSettings", &SettingsMenu::CloseSettings);
}

GS_REGISTER_COMPONENT(SettingsMenu);

// Each test starts from the values the game starts with.
const eng::Statics::List& SettingsMenu::kStatics = eng::Statics::Declare("SettingsMenu")
    .Field("IsOpen", &SettingsMenu::isOpen_)
    .Kept("open_", &SettingsMenu::open_)
    .Shown([](eng::StateWriter& w) {
      // Null while no window is open: the policy then reads as empty and every flag as false. Each
      // control is tested too, since a scene may leave it unset.
      const SettingsMenu* open = SettingsMenu::Open();
      w.String("Policy", open ? open->policyShown() : "");
      w.Bool("PrivacySettingsUsable", open && open->PrivacySettings && open->PrivacySettings->interactable);
      w.Bool("WithdrawConsentUsable", open && open->WithdrawConsent && open->WithdrawConsent->interactable);
      w.Bool("YesConsent", open && open->YesConsent && open->YesConsent->isOn());
      w.Bool("NoConsent", open && open->NoConsent && open->NoConsent->isOn());
    });
