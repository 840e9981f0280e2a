// TextHyperlink: a tap on a link of the rich text label on its own object
// opens the link's id as an address. The link is the one under the point
// where the pointer went down; a tap beside every link does nothing. Only
// web and mail addresses are opened (Application::OpenURL refuses the rest),
// so a policy text cannot start anything else.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace eng {
class Text;
}

class TextHyperlink : public eng::Behaviour, public eng::PointerHandler {
 public:
  eng::Text* text = nullptr;

  void Awake() override;

  bool AcceptsPointer() const override { return isActiveAndEnabled(); }
  void OnPointerDown(eng::Vec2 point) override;
  void OnPointerUp(eng::Vec2 point, bool over) override;

  // What a tap pressed at the point does; the link id opened, or "".
  std::string OpenLinkAt(eng::Vec2 point);

  static void Reflect(eng::TypeBuilder<TextHyperlink>& t);

 private:
  eng::Vec2 pressPoint_{};
};
