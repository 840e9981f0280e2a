/*
 * Turns a click into a scene load: the menu's current page picks an entry of Scenes, and the
 * transition is asked to load that scene index. Missing wiring, or a page without an entry, is
 * logged and ends the click there.
 */
#include "shell/PlaySelectedPage.h"

#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "shell/MenuMovement.h"
#include "shell/Tranzition.h"

void PlaySelectedPage::Play() {
  if (!Menu || !Transition) {
    eng::Log("PlaySelectedPage on '" + gameObject()->Path() + "': no menu or no transition");
    return;
  }
  const int page = Menu->ObiectCurent;
  // The sign is tested before the cast, since -1 as a size_t would be a huge number. With three
  // scenes, pages 0 to 2 pass and 3 is logged.
  if (page < 0 || static_cast<std::size_t>(page) >= Scenes.size()) {
    eng::Log("PlaySelectedPage on '" + gameObject()->Path() + "': no scene for page " + std::to_string(page));
    return;
  }
  Transition->LoadNextScene(Scenes[static_cast<std::size_t>(page)]);
}

void PlaySelectedPage::Reflect(eng::TypeBuilder<PlaySelectedPage>& t) {
  t.Field("Menu", &PlaySelectedPage::Menu);
  t.Field("Transition", &PlaySelectedPage::Transition);
  t.Field("Scenes", &PlaySelectedPage::Scenes);
  t.Method("Play", &PlaySelectedPage::Play);
}

GS_REGISTER_COMPONENT(PlaySelectedPage);
