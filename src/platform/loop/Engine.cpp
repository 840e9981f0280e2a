#include "platform/loop/Engine.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/loop/FrameHook.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Gallery.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace eng {

namespace {
Engine* g_engine = nullptr;

std::vector<FrameHook*>& Hooks() {
  static std::vector<FrameHook*> hooks;
  return hooks;
}

// What the gallery's screenshots read: the running engine's last frame.
bool ReadCurrentScreen(RgbImage& out) {
  Renderer* renderer = g_engine ? g_engine->renderer() : nullptr;
  return renderer && renderer->ReadPixels(out);
}

// The engine's own game-wide values, put back after each test.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("Engine").OnRestore([] {
  Time::SetTargetFrameRate(Time::kDefaultFrameRate);
  Input::Reset();
  EventSystem::Reset();
  MainThread::Clear();
});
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
  Gallery::SetScreenReader(&ReadCurrentScreen);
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
    // Test ads sit above everything the game drew, its OnGUI included.
    // The game's own picture (the camera's) leaves the test ads out for that frame.
    if (renderer_ && !std::exchange(withoutAds_, false))
      for (FrameHook* hook : Hooks()) hook->DrawScreenLayer(*renderer_);
    world_.RunEndOfFrameSequences();
    if (renderer_) renderer_->Present();

    world_.FlushDestroyed();
  }
  Prefs::FlushDebounced(start);
  Input::backDown_ = false;
  Input::backConsumed_ = false;
  clock_->EndFrame(start, frameSeconds);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_.BroadcastQuit();
  Prefs::Save();
}

}  // namespace eng
