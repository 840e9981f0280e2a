/*
 * Sends the girl into a studio in the look of the open post. Wear makes all its checks before it
 * changes anything, so a refused click is logged and leaves no look waiting.
 */
#include "posts/WearLook.h"

#include <string>

#include "character/PersonajInit.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "posts/LoadPhotos.h"
#include "settings/SoundManager.h"
#include "shell/Tranzition.h"

std::string_view WearLook::StudioOf(const FinalObject& post) {
  if (post.Makeup) return "Makeup";
  const PersonajInit::Car& c = post.Character;
  // Any one nonzero id of the three decides: IDJacheta 2 with the others 0 gives "DressupRochie",
  // all three 0 give "DressupFuste".
  return c.IDRochie || c.IDJacheta || c.IDColanti ? "DressupRochie" : "DressupFuste";
}

void WearLook::Wear() {
  if (!album || !transition) {
    eng::Log("WearLook on '" + gameObject()->Path() + "' needs its album and transition");
    return;
  }
  const int at = LoadPhotos::CurrentPhoto;
  // CurrentPhoto is shared and not tied to this album's length, so it is checked before it is used
  // as an index.
  if (at < 0 || at >= static_cast<int>(album->Seriz.Poze.size())) {
    eng::Log("WearLook: no post at " + std::to_string(at));
    return;
  }
  const FinalObject& post = album->Seriz.Poze[static_cast<std::size_t>(at)];
  const std::string_view studio = StudioOf(post);
  const int index = eng::SceneManager::IndexOf(studio);
  if (index < 0) {
    eng::Log("WearLook: no scene " + std::string(studio));
    return;
  }
  // Must come before LoadNextScene, so the record is already waiting when the studio is entered.
  PersonajInit::WearOnNextEntry(post.Character, studio);
  if (post.Makeup) SoundManager::CoafuraMakeup = post.Character.IDCoafura;
  eng::Log("WearLook: post " + std::to_string(at) + " to " + std::string(studio));
  transition->LoadNextScene(index);
}

void WearLook::Reflect(eng::TypeBuilder<WearLook>& t) {
  t.Field("album", &WearLook::album);
  t.Field("transition", &WearLook::transition);
  t.Method("Wear", &WearLook::Wear);
}

GS_REGISTER_COMPONENT(WearLook);
