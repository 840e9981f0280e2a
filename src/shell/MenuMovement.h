// MenuMovement: a horizontal row of pages (its own object) that slides one
// page per arrow click. A slide lasts 0.5 s and moves a fixed step every
// frame (the game runs at a fixed 24 frames per second): Distances[k] / 100
// of two canvas widths per frame for the gap between page k - 1 and page k.
// An arrow becomes unusable only when it is clicked once more at the end.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class MenuMovement : public eng::Behaviour {
 public:
  int NrObiecte = 0;
  // One empty slot per child, made before the first frame; nothing reads it.
  std::vector<eng::GameObject*> obiecte;
  // Distances[k]: the gap between page k - 1 and page k; entry 0 is unused.
  std::vector<float> Distances;
  eng::Button* Next = nullptr;
  eng::Button* Prev = nullptr;
  bool Left = false;
  int ObiectCurent = 0;
  float T = 0.f;

  void Start() override;
  void Update() override;

  void ClickNext();
  void ClickPrev();

  static void Reflect(eng::TypeBuilder<MenuMovement>& t);
};
