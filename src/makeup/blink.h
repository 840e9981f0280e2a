// blink: makes a character blink. It keeps an eyelid picture over the face
// invisible and, every five to eight seconds, shows it for a short
// half-closed, closed, half-closed blink of 0.1 s per frame.
//
// Placed on the eyelid overlay, which carries an Image. The countdown runs
// only while the object is active.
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

  void Update() override;

  // The blink itself; only the countdown starts it.
  eng::Task Blink();

  static void Reflect(eng::TypeBuilder<blink>& t);
};
