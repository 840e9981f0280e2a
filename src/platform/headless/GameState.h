// GameState: game-wide values the headless runner's `state FILE` writes out.
//
// Each class with game-wide statics registers one writer under its name:
//
//   static const bool registered = eng::GameState::Register("SelectItemMenu",
//       [](eng::StateWriter& w) { w.Int("SelectedItem", SelectItemMenu::SelectedItem); });
//
// The file is JSON: { "scene": "<active scene>", "SelectItemMenu": { ... }, ... }.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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

class GameState {
 public:
  static bool Register(std::string name, std::function<void(StateWriter&)> writer);
  // The whole state as JSON text.
  static std::string ToJson();
  static bool WriteFile(const std::string& path);
};

}  // namespace eng
