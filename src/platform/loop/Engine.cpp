#include "platform/loop/Engine.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/loop/FrameHook.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyboardFocus.h"

namespace eng {

namespace {
Engine* g_engine = nullptr;

std::vector<FrameHook*>& Hooks() {
  static std::vector<FrameHook*> hooks;
  return hooks;
}

// The engine's own game-wide values, put back after each test.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("Engine").OnRestore([] {
  Time::SetTargetFrameRate(Time::kDefaultFrameRate);
  Input::Reset();
  EventSystem::Reset();
  MainThread::Clear();
});
}

std::optional<InputEvent> KeyChordEvent(std::string_view chord) {
  auto lower = [](std::string_view t) {
    std::string out(t);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
  };
  std::uint8_t mods = kNoMods;
  std::string rest = lower(chord);
  for (;;) {
    if (rest.rfind("shift+", 0) == 0) {
      mods |= kShift;
      rest.erase(0, 6);
    } else if (rest.rfind("ctrl+", 0) == 0) {
      mods |= kCtrl;
      rest.erase(0, 5);
    } else {
      break;
    }
  }
  static constexpr struct {
    std::string_view name;
    Key key;
  } kNames[] = {{"tab", Key::Tab},     {"return", Key::Return}, {"enter", Key::Return}, {"space", Key::Space},
                {"up", Key::Up},       {"down", Key::Down},     {"left", Key::Left},    {"right", Key::Right},
                {"z", Key::Z},         {"y", Key::Y},           {"escape", Key::Escape}};
  for (const auto& n : kNames) {
    if (rest != n.name) continue;
    // The window turns Escape into the back key, whatever the modifiers.
    if (n.key == Key::Escape) return InputEvent{InputEvent::Type::Back, {}};
    return InputEvent::KeyPress(n.key, mods);
  }
  return std::nullopt;
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::WaitUntil(double time) {
  const auto wake = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(time));
  std::this_thread::sleep_until(wake);
}

void FrameHook::Add(FrameHook* hook) {
  if (hook && std::find(Hooks().begin(), Hooks().end(), hook) == Hooks().end()) Hooks().push_back(hook);
}

void FrameHook::Remove(FrameHook* hook) { Hooks().erase(std::remove(Hooks().begin(), Hooks().end(), hook), Hooks().end()); }

Engine::Engine(std::unique_ptr<Clock> clock, Renderer* renderer) : clock_(std::move(clock)), renderer_(renderer) {
  g_engine = this;
  World::SetCurrent(&world_);
  events_.reserve(64);
  handling_.reserve(64);
  Time::frame_ = 0;
  Time::time_ = 0.0;
  Time::delta_ = 0.f;
  Input::Reset();
  EventSystem::Reset();
}

Engine::~Engine() {
  Shutdown();
  MainThread::Clear();
  world_.UnloadScene();
  if (Gui::renderer == renderer_) Gui::renderer = nullptr;
  if (World::Current() == &world_) World::SetCurrent(nullptr);
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

void Engine::SetRenderer(Renderer* renderer) {
  // Between frames the GUI still points at the old one, which may be about to go.
  if (Gui::renderer == renderer_) Gui::renderer = renderer;
  renderer_ = renderer;
}

void Engine::HandleEvents() {
  if (poll_) poll_(*this);
  handling_.swap(events_);
  for (const InputEvent& e : handling_) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        KeyboardFocus::OnPointerPressed();
        Input::pointer_ = e.position;
        EventSystem::PointerDown(world_, e.position);
        break;
      case InputEvent::Type::PointerMove:
        Input::pointer_ = e.position;
        EventSystem::PointerMove(world_, e.position);
        break;
      case InputEvent::Type::PointerUp:
        Input::pointer_ = e.position;
        EventSystem::PointerUp(world_, e.position);
        break;
      case InputEvent::Type::Scroll: EventSystem::Scroll(world_, e.position, e.delta); break;
      case InputEvent::Type::Back: Input::backDown_ = true; break;
      case InputEvent::Type::FocusGained: world_.BroadcastFocus(true); break;
      case InputEvent::Type::FocusLost:
        world_.BroadcastFocus(false);
        // The player may be leaving for good: what changed goes to disk now.
        Prefs::Flush();
        break;
      case InputEvent::Type::Quit: quit_ = true; break;
      case InputEvent::Type::KeyDown: Input::PressKey(e.key, e.mods); break;
    }
  }
  handling_.clear();
}

void Engine::Step() {
  World::SetCurrent(&world_);
  // For the whole frame: text laid out in Update measures as it will be drawn.
  Gui::renderer = renderer_;
  const double frameSeconds = 1.0 / Time::targetFrameRate();
  const double start = clock_->Now();
  Time::delta_ = static_cast<float>(lastFrameStart_ < 0 ? clock_->FirstDelta(frameSeconds) : start - lastFrameStart_);
  lastFrameStart_ = start;
  nextFrameDue_ = start + frameSeconds;
  Time::time_ = start;
  ++Time::frame_;
  TaskClock::time = start;
  TaskClock::frame = Time::frame_;

  {
    World::StepScope step;
    HandleEvents();
    // Keys move and press the focus like taps, in the same step.
    KeyboardFocus::Step(world_);
    // Ad events due by now are raised before the hand-off, so what they post runs this frame.
    const Vec2 screen = renderer_ ? renderer_->ScreenSize() : Gui::ScreenSize();
    for (FrameHook* hook : Hooks()) hook->OnFrameStart(start, screen);
    MainThread::Drain();
  }
  // The one point of the frame where objects may be freed wholesale: no
  // callback is on the stack.
  world_.ApplyPendingUnload();
  SceneManager::ApplyPending(world_);
  {
    World::StepScope step;
    world_.RunStarts();
    world_.RunUpdates();
    world_.RunTimedSequences();

    if (renderer_) {
      // However the scene was loaded (here, or at once by LoadNow), this is its first frame.
      if (SceneManager::loadCount() != scenesLoaded_) {
        scenesLoaded_ = SceneManager::loadCount();
        renderer_->SceneLoaded();
      }
      renderer_->BeginFrame(Color{0, 0, 0, 255});
      world_.Draw(*renderer_);
    }
    world_.RunOnGUI();
    if (renderer_) KeyboardFocus::Draw(world_, *renderer_);
    // Test ads sit above everything the game drew, its OnGUI included.
    // The game's own picture (the camera's) leaves the test ads out for that frame.
    if (renderer_ && !std::exchange(withoutAds_, false))
      for (FrameHook* hook : Hooks()) hook->DrawScreenLayer(*renderer_);
    world_.RunEndOfFrameSequences();
    if (renderer_) renderer_->Present();

    world_.FlushDestroyed();
  }
  Prefs::FlushDebounced(start);
  Input::EndFrame();
  clock_->EndFrame(start, frameSeconds);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_.BroadcastQuit();
  // Unchanged preferences are not written again: a run that changed nothing
  // (a scripted or one-frame run) leaves without waiting on the disk, and a
  // save that failed earlier is tried once more.
  if (Prefs::IsDirty()) Prefs::Save();
}

}  // namespace eng
