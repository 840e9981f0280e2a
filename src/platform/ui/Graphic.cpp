/*
 * Works out how a graphic's surroundings affect it: the alpha of animators, the viewports of
 * scroll views and the nearest mask. Resolve caches the nearest of each and searches again only
 * when the shared generation counter has moved. Animator and ScrollView cache their own parent
 * links by the same counter, so walking a chain skips the objects in between.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

namespace eng {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give
  // max(0, 10 - 20) = 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {
template <class T>
const T* FindFrom(const GameObject* o) {
  for (; o; o = o->parent())
    if (const T* t = o->GetComponent<T>()) return t;
  return nullptr;
}
}  // namespace

// Looked up once per change of the tree's animators, scroll views and masks, not every frame.
void Graphic::Resolve() const {
  // The counter starts at 1 and resolvedAt_ at 0, so the first call does search.
  if (resolvedAt_ == generation_) return;
  resolvedAt_ = generation_;
  const GameObject* o = gameObject();
  fader_ = FindFrom<Animator>(o);
  // Starts at the parent, so a scroll view does not clip a graphic on its own object.
  clipper_ = o ? FindFrom<ScrollView>(o->parent()) : nullptr;
  mask_ = FindFrom<RectMask>(o);
}

float Graphic::GroupAlpha() const {
  Resolve();
  float a = 1.f;
  for (const Animator* an = fader_; an; an = an->parentAnimator()) a *= an->alpha();
  return a;
}

Color Graphic::Modulate(Color c) const {
  Color out = c * tint;
  const float a = GroupAlpha();
  // An alpha of 200 under two animators at 0.5 becomes 200 * 0.25 = 50.
  if (a < 1.f) out.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(out.a) * std::clamp(a, 0.f, 1.f)));
  return out;
}

bool Graphic::ClipRect(Rect& out) const {
  Resolve();
  if (!clipper_) return false;
  out = clipper_->ViewportRect();
  for (const ScrollView* s = clipper_->parentClip(); s; s = s->parentClip()) out = Intersect(out, s->ViewportRect());
  return true;
}

bool Graphic::MaskRect(Rect& out) const {
  Resolve();
  // Enabled is tested on each call because the cache follows the generation counter, not this
  // flag.
  if (!mask_ || !mask_->enabled() || !mask_->gameObject()) return false;
  out = mask_->gameObject()->WorldRect();
  return true;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

// The two that change the lookups above live here so their headers stay small.

const Animator* Animator::parentAnimator() const {
  if (resolvedAt_ != Graphic::hierarchyGeneration()) {
    resolvedAt_ = Graphic::hierarchyGeneration();
    parent_ = gameObject() ? FindFrom<Animator>(gameObject()->parent()) : nullptr;
  }
  return parent_;
}

const ScrollView* ScrollView::parentClip() const {
  if (resolvedAt_ != Graphic::hierarchyGeneration()) {
    resolvedAt_ = Graphic::hierarchyGeneration();
    parent_ = gameObject() ? FindFrom<ScrollView>(gameObject()->parent()) : nullptr;
  }
  return parent_;
}

}  // namespace eng
