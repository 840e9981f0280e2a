/*
 * Counts a label up from 0 to ToSend in random steps at random intervals. OnEnable copies the
 * target and starts Count, so a later change of ToSend does not move a count already running.
 */
#include "posts/LikesNumber.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Text.h"

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("LikesNumber").Field("ToSend", &LikesNumber::ToSend);
}  // namespace

void LikesNumber::OnEnable() {
  LikesMin = 0;
  LikesMax = ToSend;
  txt = "0";
  Show();
  StartCoroutine(Count());
}

eng::Task LikesNumber::Count() {
  while (LikesMin < LikesMax) {
    // The largest random step is 6, so it cannot overshoot. With a target of 20, 12 may jump to
    // 18, but from 13 on the steps are 1.
    const int step = LikesMin < LikesMax - 7 ? eng::Random::Range(1, 7) : 1;
    LikesMin += step;
    txt = std::to_string(LikesMin);
    Show();
    co_await eng::Seconds{eng::Random::Range(0.1f, 0.6f)};
  }
  co_await eng::NextFrame{};
}

void LikesNumber::Show() {
  if (auto* label = gameObject()->GetComponent<eng::Text>()) label->SetText(txt);
  else eng::Log("LikesNumber: '" + gameObject()->Path() + "' has no Text");
}

void LikesNumber::Reflect(eng::TypeBuilder<LikesNumber>&) {}

GS_REGISTER_COMPONENT(LikesNumber);
