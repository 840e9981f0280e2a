/*
 * Start reads the flags and the object's name once and attaches the click handlers; after that the
 * buttons and the scene-bound slider methods drive everything. The volumes live in SoundManager's
 * statics: the sliders copy them at start and write them back on change. Closing a dialog only
 * deactivates its object, so the listeners stay in place for the next opening.
 */
#include "settings/CloseApp.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/PlatformBridge.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "ads/BannerAddControl.h"
#include "settings/SoundManager.h"

namespace {

// Null when the object is missing or carries no Button, and either case is logged; `owner` serves
// only to name the dialog in that log line.
eng::Button* ButtonOn(eng::GameObject* o, const CloseApp& owner, const char* role) {
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b) eng::Log(std::string("CloseApp on '") + owner.gameObject()->Path() + "': no " + role + " button");
  return b;
}

eng::Slider* SliderAt(eng::GameObject* holder, int index) {
  eng::GameObject* o = holder ? holder->GetChild(index) : nullptr;
  return o ? o->GetComponent<eng::Slider>() : nullptr;
}

}  // namespace

void CloseApp::Start() {
  // Yes is looked up only when a flag needs it, so a settings panel with both flags off logs no
  // missing Yes button.
  eng::Button* yes = (RateApp || CloseAppA) ? ButtonOn(Yes, *this, "Yes") : nullptr;
  if (RateApp && yes) yes->onClick.AddListener(*this, [this] { YesRate(); });

  if (gameObject()->name() == "Settings") {
    eng::GameObject* holder = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    SliderSound = SliderAt(holder, 1);
    SliderMusic = SliderAt(holder, 2);
    if (!SliderSound || !SliderMusic) eng::Log("CloseApp: the Settings panel lacks its sliders");
    // Set without notifying, so that showing the current volumes does not run the change methods
    // and store them again.
    if (SliderSound) SliderSound->SetValueWithoutNotify(SoundManager::SoundVolume);
    if (SliderMusic) SliderMusic->SetValueWithoutNotify(SoundManager::MusicVolume);
  }

  if (CloseAppA && yes) yes->onClick.AddListener(*this, [this] { YesF(); });
  if (eng::Button* no = ButtonOn(No, *this, "No"))
    no->onClick.AddListener(*this, [this] { NoF(); });
}

void CloseApp::ChangeMusicVolume() {
  if (!SliderMusic) return;
  // ChangeMusicVolume takes no argument, so the new volume has to be in the static before the
  // call.
  SoundManager::MusicVolume = SliderMusic->value();
  SoundManager::ChangeMusicVolume();
  eng::Prefs::SetFloat("MusicVolume", SoundManager::MusicVolume);
}

// Nothing is pushed to the audio sources here: SoundButton reads SoundVolume again at each click.
void CloseApp::ChangeSoundVolume() {
  if (!SliderSound) return;
  SoundManager::SoundVolume = SliderSound->value();
  eng::Prefs::SetFloat("SoundVolume", SoundManager::SoundVolume);
}

void CloseApp::YesF() {
  // The process ends right after this on a phone: what this run stored
  // (volumes, the rating promise) must reach the disk first.
  if (!eng::Prefs::Save()) eng::Log("CloseApp: preferences not saved before exit");
  if (eng::Application::platform() != eng::RuntimePlatform::Android) {
    eng::Application::Quit();
    return;
  }
  eng::PlatformBridge::SystemExit(0);
}

void CloseApp::YesRate() {
  eng::Prefs::SetInt("RateApp", 1);
  gameObject()->SetActive(false);
}

void CloseApp::Dismiss() {
  // A dialog that is already closed must not reach NoF, which could bring the banner back.
  if (gameObject()->activeInHierarchy()) NoF();
}

void CloseApp::NoF() {
  // The search below starts at the parent, so this dialog's own component never counts as the one
  // still open. With no active CloseApp above it, the loop runs out at the root and the banner
  // returns.
  gameObject()->SetActive(false);
  // A panel inside a dialog that stays open (the exit dialog's volume panel)
  // goes back to that dialog: the banner stays away until the dialog closes.
  for (eng::GameObject* up = gameObject()->parent(); up; up = up->parent())
    if (up->GetComponent<CloseApp>() && up->activeInHierarchy()) return;
  BannerAddControl::ShowBanner2();
}

void CloseApp::Reflect(eng::TypeBuilder<CloseApp>& t) {
  t.Field("Yes", &CloseApp::Yes);
  t.Field("No", &CloseApp::No);
  t.Field("CloseAppA", &CloseApp::CloseAppA);
  t.Field("RateApp", &CloseApp::RateApp);
  t.Field("SliderMusic", &CloseApp::SliderMusic);
  t.Field("SliderSound", &CloseApp::SliderSound);
  t.Method("ChangeMusicVolume", &CloseApp::ChangeMusicVolume);
  t.Method("ChangeSoundVolume", &CloseApp::ChangeSoundVolume);
}

GS_REGISTER_COMPONENT(CloseApp);
