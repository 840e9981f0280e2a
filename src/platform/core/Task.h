// Timed sequences: C++20 coroutines owned by the component that starts them.
//
//   eng::Task Blink() {
//     image->color = Color::White();
//     co_await eng::Seconds{0.1f};
//     ...
//   }
//   StartCoroutine(Blink());
//
// A sequence runs at once up to its first co_await. The frame loop resumes
// sequences waiting on Seconds or NextFrame right after Update, and those
// waiting on EndOfFrame once the frame has been drawn. Deactivating or
// destroying the owner ends its sequences (their frames are destroyed, so
// locals are cleaned up). A Task is move-only; dropping one ends it.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace eng {

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame };

// Wait at least this many seconds of game time.
struct Seconds {
  float seconds = 0.f;
};
// Wait until the next frame's sequence step.
struct NextFrame {};
// Wait until the current frame has been drawn.
struct EndOfFrame {};

class Task {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;         // for Seconds: game time at which to go on
    std::uint64_t waitFrame = 0;   // frame in which the wait began
    bool waitBeganAtEnd = false;   // EndOfFrame asked from inside the end-of-frame step
    std::exception_ptr error;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    auto await_transform(Seconds s) noexcept;
    auto await_transform(NextFrame) noexcept;
    auto await_transform(EndOfFrame) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  promise_type& Promise() const { return handle_.promise(); }
  // Through a copy: some standard libraries' resume() is not const.
  void Resume() const {
    Handle h = handle_;
    h.resume();
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// The clock the awaiters read; the frame loop keeps it current.
struct TaskClock {
  static inline double time = 0.0;
  static inline std::uint64_t frame = 0;
  static inline bool inEndOfFrame = false;
};

namespace detail {
struct Suspend {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Task::promise_type::await_transform(Seconds s) noexcept {
  wait = WaitKind::Seconds;
  resumeAt = TaskClock::time + static_cast<double>(s.seconds);
  waitFrame = TaskClock::frame;
  return detail::Suspend{};
}
inline auto Task::promise_type::await_transform(NextFrame) noexcept {
  wait = WaitKind::NextFrame;
  waitFrame = TaskClock::frame;
  return detail::Suspend{};
}
inline auto Task::promise_type::await_transform(EndOfFrame) noexcept {
  wait = WaitKind::EndOfFrame;
  waitFrame = TaskClock::frame;
  waitBeganAtEnd = TaskClock::inEndOfFrame;
  return detail::Suspend{};
}

}  // namespace eng
