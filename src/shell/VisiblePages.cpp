#include "shell/VisiblePages.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Graphic.h"

void VisiblePages::Start() { Refresh(); }

void VisiblePages::Update() {
  const eng::Rect now = gameObject()->WorldRect();
  if (known_ && now.x == last_.x && now.y == last_.y && now.w == last_.w && now.h == last_.h) return;
  Refresh();
}

void VisiblePages::Refresh() {
  eng::GameObject* row = gameObject();
  last_ = row->WorldRect();
  known_ = true;
  // Half a pixel in from each edge: a page that ends a float rounding past
  // the edge shows nothing there.
  constexpr float kIn = 0.5f;
  const eng::Rect canvas{kIn, kIn, eng::kReferenceWidth - 2.f * kIn, eng::kReferenceHeight - 2.f * kIn};
  for (int i = 0; i < row->childCount(); ++i) {
    eng::GameObject* page = row->GetChild(i);
    if (!page) continue;
    const bool onCanvas = eng::Overlaps(page->WorldRect(), canvas);
    if (page->activeSelf() != onCanvas) page->SetActive(onCanvas);
  }
}

void VisiblePages::Reflect(eng::TypeBuilder<VisiblePages>&) {}

GS_REGISTER_COMPONENT(VisiblePages);
