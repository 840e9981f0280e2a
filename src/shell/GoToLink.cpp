/*
 * Turns a button click into an outside link that waits behind the grown-up check. Awake turns the
 * scene's number into Select, Start uses Select to choose the click handler, and the handler
 * fetches the address from SoundManager.
 */
#include "shell/GoToLink.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/PlatformBridge.h"
#include "platform/ui/Button.h"
#include "settings/GrownUpCheck.h"
#include "settings/SoundManager.h"

void GoToLink::Awake() {
  if (selectNumber_ < 0 || selectNumber_ > 2) {
    eng::Log("GoToLink on '" + gameObject()->Path() + "': no link " + std::to_string(selectNumber_));
    // A number such as 3 leaves Select at its default, so the button acts as a More link.
    return;
  }
  Select = static_cast<Links>(selectNumber_);
}

void GoToLink::Start() {
  auto* button = gameObject()->GetComponent<eng::Button>();
  if (!button) {
    eng::Log("GoToLink on '" + gameObject()->Path() + "' has no Button");
    return;
  }
  if (Select == Links::Rating)
    button->onClick.AddListener(*this, [this] { OpenRateLink(); });
  else
    button->onClick.AddListener(*this, [this] { OpenLink(); });
}

// Every link leaves the game: a child asks a grown-up first.
void GoToLink::OpenLink() {
  LinkMore = SoundManager::LinkMore;
  LinkPolicy = SoundManager::LinkPolicy;
  std::string address;
  if (Select == Links::Policy) address = LinkPolicy;
  else if (Select == Links::More) address = LinkMore;
  else return;
  // The callback holds its own copy of the address, so it does not need this component when it
  // runs later.
  GrownUpCheck::Ask([address] { eng::Application::OpenURL(address); });
}

void GoToLink::OpenRateLink() {
  LinkRate = SoundManager::LinkRate;
  GrownUpCheck::Ask([address = LinkRate] { eng::PlatformBridge::StartViewIntent(address); });
}

void GoToLink::Reflect(eng::TypeBuilder<GoToLink>& t) {
  // The scene's "Select" fills the plain number, which lets Awake check the range before the cast.
  t.Field("Select", &GoToLink::selectNumber_);
  t.Method("OpenLink", &GoToLink::OpenLink);
  t.Method("OpenRateLink", &GoToLink::OpenRateLink);
}

GS_REGISTER_COMPONENT(GoToLink);
