/*
 * Builds one JSON object from the active scene's name and whatever Statics::WriteState reports,
 * then saves it with a trailing newline. The writer class keeps a stack of open containers: values
 * go into the top one, the Begin calls push a child and End pops it, so the nesting of calls
 * becomes the nesting of the JSON.
 */
#include "platform/headless/GameState.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileSystem.h"

namespace eng {

namespace {
class JsonStateWriter : public StateWriter {
 public:
  explicit JsonStateWriter(nlohmann::json& root) { stack_.push_back(&root); }
  void Int(std::string_view k, long long v) override { top()[std::string(k)] = v; }
  void Float(std::string_view k, double v) override {
    // JSON has no NaN or infinity, so such a value is written as null and the key stays present.
    top()[std::string(k)] = std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
  }
  void Bool(std::string_view k, bool v) override { top()[std::string(k)] = v; }
  void String(std::string_view k, std::string_view v) override { top()[std::string(k)] = std::string(v); }
  void Numbers(std::string_view k, const std::vector<double>& v) override {
    nlohmann::json list = nlohmann::json::array();
    for (const double x : v) list.push_back(std::isfinite(x) ? nlohmann::json(x) : nlohmann::json(nullptr));
    top()[std::string(k)] = std::move(list);
  }
  void Null(std::string_view k) override { top()[std::string(k)] = nullptr; }
  void Begin(std::string_view k) override {
    // The child lives inside its parent, so the pointer pushed here stays good as long as nothing
    // is added to the parent before End.
    nlohmann::json& child = top()[std::string(k)];
    child = nlohmann::json::object();
    stack_.push_back(&child);
  }
  void BeginList(std::string_view k) override {
    nlohmann::json& child = top()[std::string(k)];
    child = nlohmann::json::array();
    stack_.push_back(&child);
  }
  void BeginItem() override {
    nlohmann::json& list = top();
    // Each item must be ended before the next begins; otherwise the top is still that item, and it
    // would be replaced by an array here.
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(nlohmann::json::object());
    stack_.push_back(&list.back());
  }
  void End() override {
    // The root is never popped, so top() has a container even after a surplus End.
    if (stack_.size() > 1) stack_.pop_back();
  }

 private:
  nlohmann::json& top() { return *stack_.back(); }
  std::vector<nlohmann::json*> stack_;
};
}  // namespace

std::string GameState::ToJson() {
  nlohmann::json root = nlohmann::json::object();
  root["scene"] = SceneManager::GetActiveSceneName();
  JsonStateWriter w(root);
  Statics::WriteState(w);
  return root.dump(2);
}

bool GameState::WriteFile(const std::string& path) {
  return WriteFileAtomic(path, ToJson() + "\n");
}

}  // namespace eng
