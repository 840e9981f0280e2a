// MenuMovement: a horizontal row of pages (its own object) that slides one
// page per arrow click. A slide lasts 0.5 s and moves a fixed step every
// frame (the game runs at a fixed 24 frames per second): Distances[k] / 100
// of two canvas widths per frame for the gap between page k - 1 and page k.
// An arrow becomes unusable only when it is clicked once more at the end.
//
// A slide lands exactly on its page: page k sits at the row's starting place
// less twelve steps (0.5 s at 24 fps) of every gap up to k, and the fixed
// steps never carry the row past it. A frame rate that wobbles, or a
// thirteenth frame from float rounding, would otherwise leave the row off
// centre, a little more with every slide.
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

  // Steps of a nominal slide: 0.5 s at the game's 24 frames per second.
  static constexpr int kStepsPerSlide = 12;
  // Where the row sits while page k is shown (page 0: where it started).
  float PagePlace(int k) const;

  static void Reflect(eng::TypeBuilder<MenuMovement>& t);

 private:
  // The row's horizontal position for page 0.
  float origin_ = 0.f;
  // The step of one frame for the gap between page k - 1 and page k; false
  // when the row has no distance for it.
  bool Step(int k, float& step) const;
  // How far left of page 0 the row sits for page k.
  float Offset(int k) const;
};
