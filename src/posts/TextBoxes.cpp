/*
 * Runs four caption boxes in turn from a single coroutine, which OnEnable starts after putting the
 * boxes in their opening state. An unset box is logged and skipped, but its time still passes.
 */
#include "posts/TextBoxes.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Animator.h"

namespace {
void Close(eng::GameObject* box) {
  if (!box) return;
  if (auto* a = box->GetComponent<eng::Animator>()) a->Play("TextClose");
  else eng::Log("TextBoxes: '" + box->Path() + "' has no Animator");
}
void SetActive(eng::GameObject* box, bool on) {
  if (box) box->SetActive(on);
}
}  // namespace

void TextBoxes::OnEnable() {
  if (!Text1 || !Text2 || !Text3 || !Text4) eng::Log("TextBoxes: a caption box is not set");
  // An earlier run may have stopped at a later box, so all four are set, not just the first.
  SetActive(Text1, true);
  SetActive(Text2, false);
  SetActive(Text3, false);
  SetActive(Text4, false);
  StartCoroutine(Chain());
}

eng::Task TextBoxes::Chain() {
  // The fields are read afresh after every wait: a box freed meanwhile reads as null.
  auto box = [this](int i) { return i == 0 ? Text1 : i == 1 ? Text2 : i == 2 ? Text3 : Text4; };
  for (int i = 0; i < 4; ++i) {
    // With Timer at 3 the whole chain takes 3 × 3.8 + 20.8 = 32.2 seconds.
    co_await eng::Seconds{i < 3 ? Timer : kLastSeconds};
    Close(box(i));
    // Leaves the closing animation time to play before the box is switched off.
    co_await eng::Seconds{kCloseSeconds};
    SetActive(box(i), false);
    if (i < 3) SetActive(box(i + 1), true);
  }
}

void TextBoxes::Reflect(eng::TypeBuilder<TextBoxes>& t) {
  t.Field("Text1", &TextBoxes::Text1);
  t.Field("Text2", &TextBoxes::Text2);
  t.Field("Text3", &TextBoxes::Text3);
  t.Field("Text4", &TextBoxes::Text4);
  t.Field("Timer", &TextBoxes::Timer);
}

GS_REGISTER_COMPONENT(TextBoxes);
