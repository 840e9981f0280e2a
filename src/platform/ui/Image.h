// Image: a sprite stretched over the object's rectangle, in a colour.
#pragma once

#include "platform/ui/Graphic.h"

namespace eng {

struct Sprite;

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  // Keep the sprite's proportions inside the rectangle (centred).
  bool preserveAspect = false;
  // With no sprite, fill the rectangle with the colour (plain panels, flashes).
  // A sprite that failed to load still draws nothing.
  bool fillWhenEmpty = false;

  void Draw(Renderer& renderer) override;
  // The rectangle the sprite really covers on the reference canvas.
  Rect DrawRect() const;

  static void Reflect(TypeBuilder<Image>& t);

 private:
  // The part of rect r the sprite covers (all of it unless preserveAspect).
  Rect FitSprite(Rect r) const;
};

}  // namespace eng
