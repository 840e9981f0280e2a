// SettingsMenu: the settings window inside a scene. Opening it means making
// its object active, closing it making it inactive. While open it sets the
// music and sound volumes (stored at once), shows the privacy policy for the
// player's age group, and gives or withdraws the consent to personalised
// advertising, and picks the game's language (stored at once, shown at once:
// every keyed label follows in the same frame); the banner is hidden while it
// is open.
//
// The object is expected to be named "Settings" (the sound manager keeps the
// banner hidden on regaining focus while it is open). The wiring happens in
// Start; the first opening's OnEnable runs before it, so the sliders get
// their values there.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Statics.h"
#include "platform/core/Handle.h"

namespace eng {
class Button;
class Dropdown;
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace eng

class SettingsMenu : public eng::Behaviour {
 public:
  eng::Slider* MusicSlider = nullptr;
  eng::Slider* SoundSlider = nullptr;
  eng::Text* privacyPolicy = nullptr;
  // Leads to the consent settings; not usable for an underage player.
  eng::Button* PrivacySettings = nullptr;
  // Leads to the withdrawal; usable only with consent given, for an adult.
  eng::Button* WithdrawConsent = nullptr;
  eng::Toggle* YesConsent = nullptr;
  eng::Toggle* NoConsent = nullptr;
  eng::Button* YesWithdrawConsent = nullptr;
  // The languages, each under its own name ("Română"), in Strings::kCodes order.
  eng::Dropdown* LanguageList = nullptr;
  // Buttons of the window; nothing uses the list.
  std::vector<eng::Button*> soundButtons;
  // The main panel, and the others (policy, consent, confirmation).
  eng::GameObject* settingsPanel = nullptr;
  std::vector<eng::GameObject*> nonSettingsPanels;
  eng::Button* buttonDefaultClosePolicy = nullptr;
  eng::Button* buttonMenuClosePolicy = nullptr;

  // True while a settings window is active.
  static bool IsOpen() { return isOpen_; }
  // The window that is open, or nullptr.
  static SettingsMenu* Open() { return open_; }
  // The policy text the window loaded last ("Privacy Policy/Underage" or "Privacy Policy/Overage").
  const std::string& policyShown() const { return policyShown_; }

  // Closes the window (its OnDisable does the rest).
  void CloseSettings();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<SettingsMenu>& t);

 private:
  void UpdateWithdrawUI();
  void SetConsent(bool value);
  // The list shows the language in force.
  void ShowLanguage();

  // What the open window shows, for the headless runner's state file.
  std::string policyShown_;

  static inline bool isOpen_ = false;
  static inline eng::Handle<SettingsMenu> open_;
  // The statics above, declared once: the test reset and the state file.
  static const eng::Statics::List& kStatics;
};
