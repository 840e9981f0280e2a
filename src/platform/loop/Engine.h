// Engine: the frame loop.
//
// Step() runs one frame, in this order, and returns:
//   events (pointer, back key, focus, quit) -> frame hooks' start (ad events
//   due by now) -> main-thread hand-off (MainThread::Post) -> pending scene
//   load -> Start -> Update -> sequences waiting on time or frames -> draw the
//   tree (child order = back to front) -> OnGUI -> frame hooks' screen layer
//   (test ads) -> sequences waiting for the end of the frame -> present ->
//   deferred destroys -> preferences flush.
// Nothing inside a frame sleeps. The host calls Step from its loop (the
// desktop's sleeps with WaitForNextFrame to the target frame rate,
// Time::SetTargetFrameRate, the one place that owns it) or from its own
// frame callback (a browser).
// Scene loads and unloads asked for inside any of these steps wait for the
// pending-load step (see World::InFrameStep).
// The clock is real in the game and virtual in tests and the headless runner
// (fixed 1/24 s steps, never waits).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace eng {

class Renderer;

struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, Scroll, Back, FocusGained, FocusLost, Quit };
  InputEvent() = default;
  InputEvent(Type t, Vec2 p, Vec2 d = {}) : type(t), position(p), delta(d) {}
  Type type = Type::PointerDown;
  Vec2 position;  // reference-canvas point, for pointer events
  Vec2 delta;     // wheel notches, for Scroll (y > 0: away from the player)
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; read once at the start of each frame.
  virtual double Now() = 0;
  // Called at the end of a frame that began at frameStart; never waits.
  virtual void EndFrame(double /*frameStart*/, double /*frameSeconds*/) {}
  // The host loop's wait between frames until `time` (seconds on this clock).
  virtual void WaitUntil(double /*time*/) {}
  // The delta of the very first frame, which has no previous one to measure
  // against: one frame at the target rate, or the step of a fixed clock.
  virtual double FirstDelta(double frameSeconds) const { return frameSeconds; }
};

// The steady clock; WaitUntil sleeps (never spins).
class RealClock : public Clock {
 public:
  RealClock();
  double Now() override;
  void WaitUntil(double time) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Fixed steps, never sleeps: every frame is exactly `step` seconds.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double step = 1.0 / 24.0) : step_(step) {}
  double Now() override { return now_; }
  void EndFrame(double, double) override { now_ += step_; }
  double FirstDelta(double) const override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
  double now_ = 0.0;
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock, Renderer* renderer = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return world_; }
  Renderer* renderer() const { return renderer_; }
  void SetRenderer(Renderer* renderer);
  // Called at the start of each frame to collect window events.
  void SetEventSource(std::function<void(Engine&)> poll) { poll_ = std::move(poll); }

  void PushEvent(const InputEvent& e) { events_.push_back(e); }
  // Runs exactly one frame and returns; never blocks or sleeps.
  void Step();
  // The tests' and scripts' name for Step.
  void Frame() { Step(); }
  // When the next frame is due on the engine's clock: the last frame's start
  // plus one frame at the target rate.
  double nextFrameDue() const { return nextFrameDue_; }
  // For a host loop between frames: waits on the clock until the next frame is due.
  void WaitForNextFrame() { clock_->WaitUntil(nextFrameDue_); }
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Runs OnApplicationQuit once and saves preferences.
  void Shutdown();

  // The next frame drawn leaves out the ads SDK's screen layer (banner and
  // full-screen ad): on a phone those are views of their own, never part of
  // the game's frame, so a picture of the game read back after it has none.
  void DrawNextFrameWithoutAds() { withoutAds_ = true; }

  static Engine* Current();

 private:
  void HandleEvents();

  World world_;
  std::unique_ptr<Clock> clock_;
  Renderer* renderer_ = nullptr;
  bool withoutAds_ = false;
  std::function<void(Engine&)> poll_;
  std::vector<InputEvent> events_;
  std::vector<InputEvent> handling_;
  double lastFrameStart_ = -1.0;
  double nextFrameDue_ = 0.0;
  std::uint64_t scenesLoaded_ = 0;  // SceneManager::loadCount() the renderer was last told of
  bool quit_ = false;
  bool shutDown_ = false;
};

}  // namespace eng
