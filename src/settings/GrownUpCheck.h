// GrownUpCheck: the grown-up check in front of every link that leaves the
// game. For a player under the age cutoff (AgeData::IsUnderage) a link first
// asks a sum only a grown-up is expected to know (a times table, four
// answers); the right answer opens the link, a wrong one or the close button
// opens nothing. Older players go straight through.
//
// The check lives in the overlay of every scene ("Canvas/Background/GrownUp",
// its `gate` panel inactive until asked). In a scene without one an underage
// player's link is refused (logged): never open a link unchecked.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Statics.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class GrownUpCheck : public eng::Behaviour {
 public:
  // Scene-editor values: the panel, its question and four answer buttons
  // (each with a Text among its children), and the close button.
  eng::GameObject* gate = nullptr;
  eng::Text* question = nullptr;
  std::vector<eng::GameObject*> answers;
  eng::GameObject* close = nullptr;

  // Runs `open` now for a grown-up, after a passed check for a child.
  static void Ask(std::function<void()> open);
  // The check of this scene, or null.
  static GrownUpCheck* Current() { return current_; }

  void Awake() override;
  void Start() override;

  // The answer buttons' clicks: answer k of the four shown.
  void Answer(int k);
  void Close();

  bool isAsking() const { return static_cast<bool>(pending_); }
  // The right answer's place among the four (tests).
  int rightAnswer() const { return right_; }

  static void Reflect(eng::TypeBuilder<GrownUpCheck>& t);

 private:
  void Show(std::function<void()> open);

  // The scene's check; reads null once its object is gone.
  static inline eng::Handle<GrownUpCheck> current_;
  static const eng::Statics::List& kStatics;
  std::function<void()> pending_;
  int right_ = 0;
};
