// Statics: the game-wide values (static members) that tests put back after
// every test, so no test starts from what another one left behind.
//
// Next to its GameState writer, a class with game-wide statics lists them:
//
//   const bool kStaticsKept = eng::Statics::Keep("SoundManager",
//       &SoundManager::NrClickuri, &SoundManager::MusicVolume);
//
// Keep takes each value as it stands when Snapshot() runs (the test main, once,
// before the first test and after static initialisation); Restore() puts every
// kept value back and then runs the OnRestore steps (the test main, after each
// test). OnRestore is for what a copy cannot put back: a cache to empty, a
// service to reset. Registration happens at static-initialisation time, from
// any translation unit; Snapshot and Restore run on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace eng {

class Statics {
 public:
  // Copies a value when called and hands back what writes the copy back.
  using Capture = std::function<std::function<void()>()>;

  template <class... T>
  static bool Keep(const std::string& owner, T*... values) {
    (Add(owner, Capturer(values)), ...);
    return true;
  }
  static bool OnRestore(const std::string& owner, std::function<void()> step);

  static void Snapshot();
  static void Restore();
  // Values kept and steps registered (tests).
  static std::size_t keptCount();
  static std::size_t stepCount();

 private:
  template <class T>
  static Capture Capturer(T* p) {
    return [p] {
      auto saved = std::make_shared<T>(*p);
      return std::function<void()>([p, saved] { *p = *saved; });
    };
  }
  static void Add(const std::string& owner, Capture capture);
};

}  // namespace eng
