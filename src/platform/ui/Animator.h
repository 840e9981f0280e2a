// Animator: plays named states defined in the scene file on its object.
//
//   { "type": "Animator", "defaultState": "Open",
//     "states": { "Open":  { "duration": 0.25, "next": "Idle",
//                            "keys": [ {"t": 0, "scale": 0.8, "alpha": 0},
//                                      {"t": 1, "scale": 1, "alpha": 1} ] },
//                 "Idle":  { "duration": 1, "loop": true, "keys": [ ... ] } } }
//
// A key's t runs from 0 to 1 over the state's duration; each property is
// interpolated linearly between the keys that name it, and a property no key
// names is left alone. Properties:
//   scale  the object's scale (around its centre)
//   alpha  multiplies every graphic of the object's subtree (nested animators multiply)
//   x, y   offsets from the position the object had when the animator woke up
// A state that ends holds its last pose, then plays "next" if it has one.
// The default state plays from its start whenever the object becomes active.
// Evaluated in Update with the frame's delta time; playing allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Animator : public Component {
 public:
  struct Key {
    float t = 0.f;
    float value = 0.f;
  };
  enum Property : std::uint8_t { kScale, kAlpha, kX, kY, kPropertyCount };
  struct State {
    std::string name;
    float duration = 1.f;
    bool loop = false;
    std::string next;
    int nextIndex = -1;
    std::vector<Key> curves[kPropertyCount];  // sorted by t
  };

  Animator();

  std::string defaultState;
  float speed = 1.f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Jumps to the start of the state; an unknown name is logged and changes nothing.
  void Play(std::string state);
  // "" before anything played.
  const std::string& currentState() const;
  bool isPlaying() const { return playing_; }
  // 0 at the start of the current state, 1 at its end.
  float normalizedTime() const;

  // The alpha this animator puts on its subtree (1 when no state drives alpha).
  float alpha() const { return alpha_; }
  // The animator on the nearest ancestor, whose alpha multiplies this one's.
  const Animator* parentAnimator() const;

  // For code that builds animators without a scene file.
  void AddState(State state);
  const std::vector<State>& states() const { return states_; }

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  int FindState(const std::string& name) const;
  void StartState(int index);
  void Apply();
  static float Evaluate(const std::vector<Key>& curve, float t);

  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0.f;
  bool playing_ = false;
  float alpha_ = 1.f;
  Vec2 basePosition_{};
  bool hasBase_ = false;
  mutable const Animator* parent_ = nullptr;
  mutable std::uint32_t resolvedAt_ = 0;
};

}  // namespace eng
