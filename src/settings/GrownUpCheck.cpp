/*
 * Holds back the action behind a link until a multiplication is answered. Ask either runs the
 * action at once or hands it to Show, which keeps it in `pending_` while the panel is up; Answer
 * or Close then empties `pending_` and hides the panel. An action therefore runs at most once per
 * question.
 */
#include "settings/GrownUpCheck.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "settings/AgeData.h"

void GrownUpCheck::Ask(std::function<void()> open) {
  if (!open) return;
  if (!AgeData::IsUnderage()) {
    open();
    return;
  }
  GrownUpCheck* check = current_;
  // The panel is checked here because Show uses `gate` without a test of its own.
  if (!check || !check->gate) {
    eng::Log("GrownUpCheck: no grown-up check in this scene; the link stays closed");
    return;
  }
  check->Show(std::move(open));
}

// The check that woke last is the one Ask uses.
void GrownUpCheck::Awake() { current_ = this; }

void GrownUpCheck::Start() {
  for (int k = 0; k < static_cast<int>(answers.size()); ++k) {
    auto* button = answers[static_cast<std::size_t>(k)] ? answers[static_cast<std::size_t>(k)]->GetComponent<eng::Button>()
                                                        : nullptr;
    if (!button) {
      eng::Log("GrownUpCheck: answer " + std::to_string(k) + " has no Button");
      continue;
    }
    // `k` is captured by value: each button keeps its own place in `answers`, which Answer
    // compares with `right_`.
    button->onClick.AddListener(*this, [this, k] { Answer(k); });
  }
  if (auto* button = close ? close->GetComponent<eng::Button>() : nullptr)
    button->onClick.AddListener(*this, [this] { Close(); });
}

const eng::Statics::List& GrownUpCheck::kStatics = eng::Statics::Declare("GrownUpCheck").Kept("current_", &GrownUpCheck::current_);

void GrownUpCheck::Show(std::function<void()> open) {
  // A times table from 6 x 3 up: easy for a grown-up, a guess for a small child.
  const int a = eng::Random::Range(6, 10);
  const int b = eng::Random::Range(3, 10);
  const int product = a * b;
  // The four are always different, since a is at most 9 and so product + a never equals product +
  // 10. For 7 x 4 they are 28, 35, 24 and 38; with `right_` = 2 the swap gives 24, 35, 28, 38.
  std::array<int, 4> choices{product, product + a, product - b, product + 10};
  right_ = eng::Random::Range(0, 4);
  std::swap(choices[0], choices[static_cast<std::size_t>(right_)]);
  if (question) question->SetText(eng::Strings::Format("grownup.question", {std::to_string(a), std::to_string(b)}));
  for (std::size_t k = 0; k < answers.size() && k < choices.size(); ++k) {
    if (!answers[k]) continue;
    if (auto* label = answers[k]->GetComponentInChildren<eng::Text>()) label->text = std::to_string(choices[k]);
  }
  pending_ = std::move(open);
  gate->SetActive(true);
}

void GrownUpCheck::Answer(int k) {
  if (!pending_) return;
  // Emptied before the action runs, so a second click finds nothing to open, and an action that
  // calls Ask again does not have its new question wiped.
  std::function<void()> open = std::exchange(pending_, nullptr);
  if (gate) gate->SetActive(false);
  if (k != right_) {
    eng::Log("GrownUpCheck: wrong answer; the link stays closed");
    return;
  }
  open();
}

void GrownUpCheck::Close() {
  pending_ = nullptr;
  if (gate) gate->SetActive(false);
}

void GrownUpCheck::Reflect(eng::TypeBuilder<GrownUpCheck>& t) {
  t.Field("gate", &GrownUpCheck::gate);
  t.Field("question", &GrownUpCheck::question);
  t.Field("answers", &GrownUpCheck::answers);
  t.Field("close", &GrownUpCheck::close);
  t.Method("Close", &GrownUpCheck::Close);
}

GS_REGISTER_COMPONENT(GrownUpCheck);
