// PlaySelectedPage: the Play button under a carousel of studios. A click
// enters the scene of the page the carousel shows, through the scene's own
// Tranzition, so the cover, the wait and the advertising rules are those of
// every other menu button. The page is read at the click: during a slide it
// is the page the row is sliding to.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class MenuMovement;
class Tranzition;

class PlaySelectedPage : public eng::Behaviour {
 public:
  MenuMovement* Menu = nullptr;
  Tranzition* Transition = nullptr;
  // Scene index for each page, in page order.
  std::vector<int> Scenes;

  // Bound to the button's click list.
  void Play();

  static void Reflect(eng::TypeBuilder<PlaySelectedPage>& t);
};
