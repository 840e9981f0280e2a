// Statics: the game-wide values (static members) of each class, declared once.
//
// One declaration per class, next to its definitions, under the class's name:
//
//   const eng::Statics::List& kStatics = eng::Statics::Declare("SoundManager")
//       .Field("MusicVolume", &SoundManager::MusicVolume)   // put back, and written
//       .Kept("instance", &SoundManager::instance)          // put back only
//       .Shown([](eng::StateWriter& w) { w.Bool("MusicPlaying", ...); });
//
// That one list gives both:
//  - the test reset: every Field and Kept value is copied when Snapshot() runs
//    (the test main, once, before the first test and after static
//    initialisation) and put back by Restore() (after each test), then the
//    OnRestore steps run, for what a copy cannot put back (a cache to empty, a
//    service to reset);
//  - the headless runner's `state FILE`: WriteState writes, for each class
//    with written values, a section of that name holding each Field under its
//    key and then what its Shown steps write.
// A Field of a plain type (bool, number, enum, string) needs nothing more; any
// other type passes a writer and, for the tests that check the reset, a way to
// change it. Kept is for what has no place in the state file: a handle to a
// scene object, an ad object, a cache. Declarations happen at
// static-initialisation time, from any translation unit; everything else runs
// on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void Int(std::string_view key, long long value) = 0;
  virtual void Float(std::string_view key, double value) = 0;
  virtual void Bool(std::string_view key, bool value) = 0;
  virtual void String(std::string_view key, std::string_view value) = 0;
  virtual void Numbers(std::string_view key, const std::vector<double>& values) = 0;
  virtual void Null(std::string_view key) = 0;
  // Nested object; close with End().
  virtual void Begin(std::string_view key) = 0;
  // A list of objects: BeginList, then BeginItem ... End for each, then End.
  virtual void BeginList(std::string_view key) = 0;
  virtual void BeginItem() = 0;
  virtual void End() = 0;
};

namespace detail {
template <class T>
constexpr bool kPlainState = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
void WritePlain(StateWriter& w, std::string_view key, const T& v) {
  if constexpr (std::is_same_v<T, bool>) w.Bool(key, v);
  else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) w.Int(key, static_cast<long long>(v));
  else if constexpr (std::is_floating_point_v<T>) w.Float(key, static_cast<double>(v));
  else w.String(key, v);
}

// A value other than the one it holds, so a test can see the reset happen.
template <class T>
void ChangePlain(T& v) {
  if constexpr (std::is_same_v<T, bool>) v = !v;
  else if constexpr (std::is_enum_v<T>) v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
  else if constexpr (std::is_arithmetic_v<T>) v = static_cast<T>(v + 1);
  else v += "~";
}
}  // namespace detail

class Statics {
 public:
  class List {
   public:
    explicit List(std::string owner) : owner_(std::move(owner)) {}
    const std::string& owner() const { return owner_; }

    // Put back after every test and written by `state` under `key`.
    template <class T>
    List& Field(std::string key, T* value) {
      static_assert(detail::kPlainState<T>, "a value with no plain form: pass Field a writer and a change");
      return Add(std::move(key), Capturer(value), [value](StateWriter& w, std::string_view k) { detail::WritePlain(w, k, *value); },
                 [value] { detail::ChangePlain(*value); });
    }
    // The same for a value of another type: `write` writes it under `key`,
    // `change` makes it differ from what it holds.
    template <class T>
    List& Field(std::string key, T* value, void (*write)(StateWriter&, std::string_view, const std::type_identity_t<T>&),
                void (*change)(std::type_identity_t<T>&)) {
      return Add(std::move(key), Capturer(value), [value, write](StateWriter& w, std::string_view k) { write(w, k, *value); },
                 [value, change] { change(*value); });
    }
    // Put back after every test, not written.
    template <class T>
    List& Kept(std::string name, T* value) {
      std::function<void()> change;
      if constexpr (detail::kPlainState<T>) change = [value] { detail::ChangePlain(*value); };
      return Add(std::move(name), Capturer(value), nullptr, std::move(change));
    }
    // Keys of the class's state worked out from its values, after the fields.
    List& Shown(std::function<void(StateWriter&)> write);
    // A reset step a copy cannot do; runs after every value is back.
    List& OnRestore(std::function<void()> step);

   private:
    friend class Statics;
    using Capture = std::function<std::function<void()>()>;
    struct Value {
      std::string key;
      Capture capture;
      std::function<void()> restore;  // empty until the snapshot
      std::function<void(StateWriter&, std::string_view)> write;  // empty: not written
      std::function<void()> change;  // empty: no way to change it
    };
    template <class T>
    static Capture Capturer(T* p) {
      return [p] {
        auto saved = std::make_shared<T>(*p);
        return std::function<void()>([p, saved] { *p = *saved; });
      };
    }
    List& Add(std::string key, Capture capture, std::function<void(StateWriter&, std::string_view)> write,
              std::function<void()> change);

    std::string owner_;
    std::vector<Value> values_;
    std::vector<std::function<void(StateWriter&)>> shown_;
    std::vector<std::function<void()>> steps_;
  };

  // The list of the class named `owner`; a second call with the name adds to it.
  static List& Declare(const std::string& owner);

  static void Snapshot();
  static void Restore();
  // Every class's section, in name order, for classes that write anything.
  static void WriteState(StateWriter& writer);

  // For tests: every declared value, and a way to change one.
  struct Entry {
    std::string owner;
    std::string key;
    bool written = false;
    bool changeable = false;
  };
  static std::vector<Entry> Entries();
  static bool Change(const std::string& owner, const std::string& key);
  static std::size_t stepCount();
};

}  // namespace eng
