/*
 * Turns a tap on a link inside the object's Text into the link's id, which goes to the listeners
 * and, with openUrl on, to Application::OpenURL first.
 */
#include "platform/ui/TextLinkClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace eng {

void TextLinkClick::OnPointerDown(Vec2 point) { pressPoint_ = point; }

void TextLinkClick::OnPointerUp(Vec2, bool over) {
  // Tests the press point, not the release point, so a finger that slides a little still gets the
  // link it first touched.
  if (over) ClickAt(pressPoint_);
}

std::string TextLinkClick::ClickAt(Vec2 point) {
  Text* text = gameObject() ? gameObject()->GetComponent<Text>() : nullptr;
  if (!text) {
    Log("TextLinkClick on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "' has no Text");
    return {};
  }
  std::string id = text->LinkAt(point);
  if (id.empty()) return id;
  // Stored before the calls below, so it already holds this link when listeners run.
  lastLink_ = id;
  if (openUrl) Application::OpenURL(id);
  listeners_.ForEach([&](const auto& fn) { World::Call(this, "link listener", [&] { fn(id); }); });
  return id;
}

void TextLinkClick::Reflect(TypeBuilder<TextLinkClick>& t) {
  t.Field("openUrl", &TextLinkClick::openUrl);
}

GS_REGISTER_COMPONENT(TextLinkClick);

}  // namespace eng
