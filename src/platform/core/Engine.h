// Engine: the frame loop.
//
// One frame, in this order:
//   events (pointer, back key, focus, quit) -> ad events due by now (the
//   ads SDK's thread raises them) -> main-thread hand-off
//   (MainThread::Post) -> pending scene load -> Start ->
//   Update -> sequences waiting on time or frames -> draw the tree (child
//   order = back to front) -> OnGUI -> test ads on screen -> sequences
//   waiting for the end of the frame -> present -> deferred destroys ->
//   preferences flush -> sleep to the target frame rate
//   (Time::SetTargetFrameRate, the one place that owns it).
// Scene loads and unloads asked for inside any of these steps wait for the
// pending-load step (see World::InFrameStep).
// The clock is real in the game (it sleeps, never spins) and virtual in tests
// and the headless runner (fixed 1/24 s steps, no sleeping).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace eng {

class Renderer;

struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, Scroll, Back, FocusGained, FocusLost, Quit, KeyDown };
  InputEvent() = default;
  InputEvent(Type t, Vec2 p, Vec2 d = {}) : type(t), position(p), delta(d) {}
  // A key press as the window sends it (Escape is a Back event instead).
  static InputEvent KeyPress(Key k, std::uint8_t mods = kNoMods) {
    InputEvent e{Type::KeyDown, {}};
    e.key = k;
    e.mods = mods;
    return e;
  }
  Type type = Type::PointerDown;
  Vec2 position;  // reference-canvas point, for pointer events
  Vec2 delta;     // wheel notches, for Scroll (y > 0: away from the player)
  Key key = Key::Escape;  // KeyDown
  std::uint8_t mods = kNoMods;
};

// "Tab", "shift+Tab", "Return", "space", "Escape", "ctrl+z", "Up"... (any
// case) as the event the window sends for it; nullopt for a name it does not know.
std::optional<InputEvent> KeyChordEvent(std::string_view chord);

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; read once at the start of each frame.
  virtual double Now() = 0;
  // Called at the end of a frame that began at frameStart.
  virtual void EndFrame(double frameStart, double frameSeconds) = 0;
  // The delta of the very first frame, which has no previous one to measure
  // against: one frame at the target rate, or the step of a fixed clock.
  virtual double FirstDelta(double frameSeconds) const { return frameSeconds; }
};

// Sleeps until the frame's time is up.
class RealClock : public Clock {
 public:
  RealClock();
  double Now() override;
  void EndFrame(double frameStart, double frameSeconds) override;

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
  void Frame();
  // Frames until quit is requested; then the quit callbacks run.
  void Run();
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Runs OnApplicationQuit once and saves preferences.
  void Shutdown();

  static Engine* Current();

 private:
  void HandleEvents();

  World world_;
  std::unique_ptr<Clock> clock_;
  Renderer* renderer_ = nullptr;
  std::function<void(Engine&)> poll_;
  std::vector<InputEvent> events_;
  std::vector<InputEvent> handling_;
  double lastFrameStart_ = -1.0;
  std::uint64_t scenesLoaded_ = 0;  // SceneManager::loadCount() the renderer was last told of
  bool quit_ = false;
  bool shutDown_ = false;
};

}  // namespace eng
