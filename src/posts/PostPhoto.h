// PostPhoto: the girl in the tablet's photo. Each time the tablet opens it
// draws the current look (PersonajInit::MainCharacter) with the saved-look
// painters: the close-up face in the makeup studio (Makeup true), the whole
// figure in the dress-up studios. The children are the painters' layers.
#pragma once

#include "platform/core/Component.h"

class PostPhoto : public eng::Behaviour {
 public:
  bool Makeup = true;

  void OnEnable() override;
  void Redraw();

  static void Reflect(eng::TypeBuilder<PostPhoto>& t);
};
