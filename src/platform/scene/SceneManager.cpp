/*
 * Holds the scene list, the active scene and at most one pending request in shared static state,
 * and swaps scenes in a World. LoadScene checks a request against the list and stores its name;
 * ApplyPending takes that name out and gives it to LoadNow, which builds the new objects before
 * unloading the old ones. A LoadNow call inside a frame step goes back to the pending slot. The
 * list has to be filled first, since LoadScene refuses unlisted names.
 */
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
struct State {
  std::string dir = "assets/scenes";
  std::vector<std::string> names;
  std::string active;
  // -1 while no scene is active, and also when LoadNow was given a name that is not in the list.
  int activeIndex = -1;
  std::optional<std::string> pending;
  std::uint64_t loads = 0;
  std::vector<std::string> failures;
};
State& state() {
  static State s;
  return s;
}
// The scene list, the active scene and any pending load, put back after each test.
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("SceneManager").Kept("state", &state());
}  // namespace

bool SceneManager::LoadSceneList(const std::string& dir) {
  auto& s = state();
  s.dir = dir;
  // Cleared before the read, so a failure below leaves an empty list with the new folder already
  // set.
  s.names.clear();
  const std::optional<std::string> text = ReadFileOfKind(dir + "/scenes.json", FileKind::SceneList);
  if (!text) {
    Log("Scene list missing: " + dir + "/scenes.json");
    return false;
  }
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  // contains has to come before the lookup, because indexing a const value with an absent key is
  // undefined; it is also false when the top level is not an object.
  if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log("Scene list malformed: " + dir + "/scenes.json");
    return false;
  }
  for (const auto& n : doc["scenes"]) {
    if (!n.is_string()) {
      Log("Scene list malformed: " + dir + "/scenes.json");
      s.names.clear();
      return false;
    }
    s.names.push_back(n.get<std::string>());
  }
  return true;
}

void SceneManager::SetSceneList(std::string dir, std::vector<std::string> names) {
  state().dir = std::move(dir);
  state().names = std::move(names);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log("Scene index " + std::to_string(buildIndex) + " is not in the scene list");
    return;
  }
  // There is one slot, so a later request replaces an earlier one that has not been applied.
  state().pending = state().names[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::LoadScene(std::string_view name) {
  if (IndexOf(name) < 0) {
    Log("Scene '" + std::string(name) + "' is not in the scene list");
    return;
  }
  state().pending = std::string(name);
}

const std::string& SceneManager::GetActiveSceneName() { return state().active; }
int SceneManager::GetActiveSceneIndex() { return state().activeIndex; }
int SceneManager::sceneCount() { return static_cast<int>(state().names.size()); }
bool SceneManager::hasPendingLoad() { return state().pending.has_value(); }

std::string SceneManager::NameAt(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return state().names[static_cast<std::size_t>(buildIndex)];
}

// The first match wins: with names A, B, A, LoadScene(2) stores "A" and LoadNow then sets the
// active index to 0.
int SceneManager::IndexOf(std::string_view name) {
  const auto& n = state().names;
  for (std::size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::FileOf(std::string_view name) { return state().dir + "/" + std::string(name) + ".json"; }
std::string SceneManager::PrefabFileOf(std::string_view name) {
  return state().dir + "/prefabs/" + std::string(name) + ".json";
}

void SceneManager::LoadNow(World& world, const std::string& name) {
  if (World::InFrameStep()) {
    Log("Scene load of '" + name + "' asked for during a frame; it runs at the start of the next frame");
    state().pending = name;
    return;
  }
  // Build first: a broken file leaves the running scene untouched.
  LoadedScene loaded = SceneLoader::LoadFile(FileOf(name));
  for (const auto& m : loaded.missingSprites) Log("Missing sprite: " + m);
  for (const auto& m : loaded.missingClips) Log("Missing audio clip: " + m);
  world.UnloadSceneNow();
  auto& s = state();
  // Set before the objects are added, so code that runs during AddSceneObjects already reads the
  // new scene as active.
  s.active = name;
  s.activeIndex = IndexOf(name);
  world.AddSceneObjects(std::move(loaded.objects));
  ++s.loads;
}

std::uint64_t SceneManager::loadCount() { return state().loads; }

void SceneManager::ApplyPending(World& world) {
  auto& s = state();
  if (!s.pending || World::InFrameStep()) return;
  // Copied and cleared before loading, so a failing scene is not retried every frame and a request
  // made during the load survives for the next call.
  const std::string name = *s.pending;
  s.pending.reset();
  // Whatever goes wrong while building the new scene, the frame goes on.
  std::string failure;
  try {
    LoadNow(world, name);
  } catch (const SceneError& e) {
    failure = e.what();
  } catch (const std::exception& e) {
    failure = FileOf(name) + ": " + e.what();
  } catch (...) {
    failure = FileOf(name) + ": unknown exception";
  }
  if (!failure.empty()) {
    Log("Scene load failed: " + failure);
    s.failures.push_back("'" + name + "' failed to load: " + failure);
  }
}

const std::vector<std::string>& SceneManager::LoadFailures() { return state().failures; }

// The folder, the scene names and the load count are kept.
void SceneManager::Reset() {
  auto& s = state();
  s.active.clear();
  s.activeIndex = -1;
  s.pending.reset();
  s.failures.clear();
}

}  // namespace eng
