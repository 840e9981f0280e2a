/*
 * Awake reads the aspect ratio of the main camera and stores its class in the static AspectRatio,
 * which all instances share.
 */
#include "shell/CanvasScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/ui/Camera.h"
#include "platform/scene/Registry.h"

CanvasScript::AspectRatios CanvasScript::Classify(float width, float height) {
  // The negated comparisons also catch NaN; such sizes return the class already stored.
  if (!(height > 0.f) || !(width > 0.f)) return AspectRatio;
  const float aspect = width / height;
  // 0.5625 is exact in binary, so 1080 by 1920 compares equal. 1080 by 2400 gives 0.45 and High, 3
  // by 4 gives 0.75 and Wide.
  if (aspect == 0.5625f) return AspectRatios::Normal;
  return aspect < 0.5625f ? AspectRatios::High : AspectRatios::Wide;
}

void CanvasScript::Awake() {
  eng::GameObject* main = eng::FindObject("Main Camera");
  currentCamera = main ? main->GetComponent<eng::Camera>() : nullptr;
  if (!currentCamera) return;
  const float aspect = currentCamera->aspect();
  AspectRatio = Classify(aspect, 1.f);
}

void CanvasScript::Reflect(eng::TypeBuilder<CanvasScript>&) {}

GS_REGISTER_COMPONENT(CanvasScript);

namespace {
// A test that opens a scene on a tall or wide screen leaves the next one a 9:16 start.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("CanvasScript")
    .Field("AspectRatio", &CanvasScript::AspectRatio)
    .Field("BannerHeight", &CanvasScript::BannerHeight)
    .Field("BannerWidth", &CanvasScript::BannerWidth)
    .Field("showGui", &CanvasScript::showGui);
}  // namespace
