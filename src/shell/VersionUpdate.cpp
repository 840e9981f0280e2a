/*
 * Writes the version into the label once, at start; version 1.2 would read V:1.2. An object
 * without a Text is logged and otherwise left alone.
 */
#include "shell/VersionUpdate.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

void VersionUpdate::Start() {
  auto* label = gameObject()->GetComponent<eng::Text>();
  if (!label) {
    eng::Log("VersionUpdate on '" + gameObject()->Path() + "' has no Text");
    return;
  }
  label->SetText("V:" + eng::Application::version());
}

void VersionUpdate::Reflect(eng::TypeBuilder<VersionUpdate>&) {}

GS_REGISTER_COMPONENT(VersionUpdate);
