/*
 * Draws a sprite or a plain fill in the tinted colour, after skipping images that are fully
 * transparent or lie wholly outside their viewport or mask. FitSprite supplies the rectangle for
 * both Draw and DrawRect, so the two agree.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eng {

namespace {
bool Inside(const Rect& outer, const Rect& r) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}
}  // namespace

Rect Image::DrawRect() const { return FitSprite(gameObject()->WorldRect()); }

Rect Image::FitSprite(Rect r) const {
  if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
    const float sa = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float ra = r.w / r.h;
    // A sprite wider in proportion than the rectangle keeps the full width: 200 x 100 in a 100 x
    // 100 square becomes 50 high and moves down 25.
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
  Rect mask;
  const bool masked = MaskRect(mask);
  if (masked && !Overlaps(r, mask)) return;  // wholly outside its frame
  if (sprite) {
    const Rect drawn = FitSprite(r);
    // Clipping is needed only when the fitted sprite sticks out of the mask.
    if (masked && !Inside(mask, drawn)) renderer.DrawSpriteClipped(sprite, drawn, mask, c);
    else renderer.DrawSprite(sprite, drawn, c);
  } else if (fillWhenEmpty) {
    // A flat fill can simply be cut smaller, whereas shrinking a sprite's rectangle would squash
    // its picture.
    renderer.DrawRect(masked ? Intersect(r, mask) : r, c);
  }
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillWhenEmpty", &Image::fillWhenEmpty);
}

GS_REGISTER_COMPONENT(Image);

}  // namespace eng
