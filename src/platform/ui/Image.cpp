#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eng {

Rect Image::DrawRect() const { return FitSprite(gameObject()->WorldRect()); }

Rect Image::FitSprite(Rect r) const {
  if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
    const float sa = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float ra = r.w / r.h;
    if (sa > ra) {
      const float h = r.w / sa;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    } else {
      const float w = r.h * sa;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    }
  }
  return r;
}

void Image::Draw(Renderer& renderer) {
  const Color c = DrawColor();
  if (c.a == 0) return;
  const Rect r = gameObject()->WorldRect();
  Rect clip;
  if (ClipRect(clip) && !Overlaps(r, clip)) return;  // scrolled out of its viewport
  if (sprite)
    renderer.DrawSprite(sprite, FitSprite(r), c);
  else if (fillWhenEmpty)
    renderer.DrawRect(r, c);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillWhenEmpty", &Image::fillWhenEmpty);
}

GS_REGISTER_COMPONENT(Image);

}  // namespace eng
