// FrameHook: code outside the engine that takes part in every frame at two
// fixed points. The engine knows hooks only through this interface (the
// simulated ads SDK is one; it adds itself when it is linked in).
//
// A hook must not block or sleep: a browser or phone host calls the frame
// from its own frame callback. Whatever is due by `now` is raised inside
// OnFrameStart, before the main-thread hand-off, so what it posts runs in the
// same frame; a hook may do that itself with no thread at all.
#pragma once

#include "platform/core/Math.h"

namespace eng {

class Renderer;

class FrameHook {
 public:
  virtual ~FrameHook() = default;
  // Start of the frame, after input: the frame's time and the screen size in pixels.
  virtual void OnFrameStart(double now, Vec2 screenSize) = 0;
  // Above everything the frame drew, OnGUI included; only when something draws.
  virtual void DrawScreenLayer(Renderer& renderer) = 0;

  // Hooks run in the order they were added. Main thread, or static start-up.
  static void Add(FrameHook* hook);
  static void Remove(FrameHook* hook);
};

}  // namespace eng
