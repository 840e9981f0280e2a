#include "shell/CanvasScript.h"

#include "platform/core/GameObject.h"
#include "platform/headless/GameState.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"

CanvasScript::AspectRatios CanvasScript::Classify(float width, float height) {
  if (!(height > 0.f) || !(width > 0.f)) return AspectRatio;
  const float aspect = width / height;
  if (aspect == 0.5625f) return AspectRatios::Normal;
  return aspect < 0.5625f ? AspectRatios::High : AspectRatios::Wide;
}

void CanvasScript::Awake() {
  currentCamera = eng::FindObject("Main Camera");
  if (!currentCamera) return;
  const eng::Vec2 screen = eng::Gui::ScreenSize();
  AspectRatio = Classify(screen.x, screen.y);
}

void CanvasScript::Reflect(eng::TypeBuilder<CanvasScript>&) {}

GS_REGISTER_COMPONENT(CanvasScript);

namespace {
const bool registeredState = eng::GameState::Register("CanvasScript", [](eng::StateWriter& w) {
  w.Int("AspectRatio", static_cast<int>(CanvasScript::AspectRatio));
});
}  // namespace
