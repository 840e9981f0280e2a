// blink: makes a character blink. It keeps an eyelid picture over the face
// invisible and, every five to eight seconds, shows it for a short
// half-closed, closed, half-closed blink of 0.1 s per frame.
//
// Placed on the eyelid overlay, which carries an Image. The countdown runs
// only while the object is active.
//
// With its three layers assigned, the closed lids carry the look: LidShadow
// shows the worn eyeshadow on them, LidLashes the worn lash set hanging from
// them, and the open-eye lash layer (Lashes) is hidden meanwhile, so no lash
// floats above a closed eye.
#pragma once

#include "platform/core/Component.h"

class blink : public eng::Behaviour {
 public:
  // Seconds left until the next blink.
  float blinkInterval = 5.0f;
  // While true no blink starts; the countdown keeps falling, so the first
  // frame after it clears blinks at once.
  bool winking = false;
  // The intro scene's eyelid pictures instead of the studio ones.
  bool LS = false;
  eng::GameObject* Lashes = nullptr;
  eng::GameObject* LidShadow = nullptr;
  eng::GameObject* LidLashes = nullptr;

  void Update() override;
  // A blink cut short leaves the open eye as it was.
  void OnDisable() override;

  // The blink itself; only the countdown starts it.
  eng::Task Blink();

  static void Reflect(eng::TypeBuilder<blink>& t);

 private:
  void ShowClosedLook(bool closed);
};
