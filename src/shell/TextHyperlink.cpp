/*
 * Remembers where the pointer went down and, on a release over the label, looks up the link at
 * that first point. A link's id goes to the grown-up check, with opening it as the action to run.
 * Without a Text found in Awake, taps do nothing.
 */
#include "shell/TextHyperlink.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "settings/GrownUpCheck.h"

void TextHyperlink::Awake() {
  text = gameObject()->GetComponent<eng::Text>();
  if (!text) eng::Log("TextHyperlink on '" + gameObject()->Path() + "' has no Text");
}

void TextHyperlink::OnPointerDown(eng::Vec2 point) { pressPoint_ = point; }

void TextHyperlink::OnPointerUp(eng::Vec2, bool over) {
  if (over) OpenLinkAt(pressPoint_);
}

std::string TextHyperlink::OpenLinkAt(eng::Vec2 point) {
  if (!text) return {};
  const int index = text->LinkIndexAt(point);
  if (index == -1) return {};
  std::string id = text->LinkId(index);
  // Leaving the game: a child asks a grown-up first.
  GrownUpCheck::Ask([id] { eng::Application::OpenURL(id); });
  // Returned whether or not the address was opened; the action holds its own copy.
  return id;
}

void TextHyperlink::Reflect(eng::TypeBuilder<TextHyperlink>&) {}

GS_REGISTER_COMPONENT(TextHyperlink);
