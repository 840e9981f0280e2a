// MainThread: hands work from other threads (the ads SDK's worker) to the
// frame loop. Post is thread-safe; the frame loop drains the queue once per
// frame, right after input, so a posted action runs like any other frame
// step and may touch objects, start sequences and request scene loads.
//
// Posted actions should carry object ids or copies, never raw pointers into
// the scene: the object may be gone by the time the action runs.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThread {
 public:
  // Queues fn to run on the main thread in the next frame. Any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (the frame loop). Actions posted while
  // draining run in the next frame, so a self-reposting action cannot stall
  // a frame. An exception escaping an action is logged; the rest still run.
  static void Drain();
  // Number of actions waiting (tests).
  static std::size_t pending();
  // Drops every queued action (tests, engine teardown).
  static void Clear();
};

}  // namespace eng
