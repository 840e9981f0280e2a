// NewScrollMenu: a vertical list of item buttons that two arrows scroll, a
// fixed time per click, at procMove item heights per second. It stops at both
// ends and keeps each arrow usable only while there is something to scroll to.
//
// Expected layout: the first child is the scroll area (with its ScrollView);
// the area's first child is the content that moves, whose first child is an
// item cell of height ChenarH; the area's second child is a rectangle as tall
// as the whole list. Position y is how far the content has moved up: 0 shows
// the start of the list (the content's rect.y is -y).
//
// The area's ScrollView moves the same content under a finger or the wheel.
// The two never pull at once: an arrow scroll first stops the view's glide,
// and a drag that begins during an arrow scroll ends that scroll.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class Button;
class GameObject;
class ScrollView;
}  // namespace eng

class NewScrollMenu : public eng::Behaviour {
 public:
  // Item heights per second in the scene file; layout units per second after Start.
  float procMove = 1.0f;
  // Resetting also returns the list to its start.
  bool Vertical = true;
  float ChenarH = 0.f;
  bool Move = false;
  // Direction: true back towards the start.
  bool Up = false;
  float TimerStart = 0.f;
  float Timer = 0.f;
  eng::Button* ButtonNext = nullptr;
  eng::Button* ButtonPrev = nullptr;

  void Start() override;
  void Update() override;

  void NextItems();
  void PrevItems();
  // Stops the area's own movement and (when Vertical) goes back to the start.
  void ResetPozition();

  static void Reflect(eng::TypeBuilder<NewScrollMenu>& t);

 private:
  struct Parts {
    eng::GameObject* area = nullptr;
    eng::GameObject* content = nullptr;
    eng::GameObject* length = nullptr;
  };
  // Looked up from the tree each time; false (logged once) when the layout is wrong.
  bool FindParts(Parts& p);
  eng::ScrollView* AreaScroll();
  bool loggedLayout_ = false;
};
