// SceneManager: the scene list and asynchronous scene loads.
//
// The list (assets/scenes/scenes.json: { "scenes": ["Makeup", ...] }) gives
// each scene its build index; scene NAME lives in assets/scenes/NAME.json.
// LoadScene only records the request; the frame loop applies it at the start
// of the next frame: the active scene's objects are destroyed (survivors stay),
// the new scene's objects are created, and its name becomes the active one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class SceneManager {
 public:
  // Reads the scene list from <dir>/scenes.json. False (and a log line) on error.
  static bool LoadSceneList(const std::string& dir);
  static void SetSceneList(std::string dir, std::vector<std::string> names);

  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);

  static const std::string& GetActiveSceneName();
  static int GetActiveSceneIndex();
  static int sceneCount();
  static std::string NameAt(int buildIndex);
  static int IndexOf(std::string_view name);
  static std::string FileOf(std::string_view name);
  // <scene folder>/prefabs/NAME.json
  static std::string PrefabFileOf(std::string_view name);
  static bool hasPendingLoad();
  // Scenes loaded so far; the frame loop tells the renderer when it changes.
  static std::uint64_t loadCount();

  // Frame loop: performs a pending load. A scene that fails to load is
  // logged, remembered for LoadFailures, and the current scene stays. Inside a
  // frame step it does nothing.
  static void ApplyPending(World& world);
  // Every pending load that failed since the last Reset, one line each naming
  // the scene and why ("'Makeup' failed to load: .../Makeup.json: ..."). The
  // headless runner turns these into a failed run.
  static const std::vector<std::string>& LoadFailures();
  // Loads at once, for start-up and tests; throws SceneError on a malformed
  // file. Called from inside a frame step or a callback (Update, a sequence,
  // a click list, Awake...), where the running scene's objects are still in
  // use, it becomes a pending load instead (logged), applied at the start of
  // the next frame like LoadScene.
  static void LoadNow(World& world, const std::string& name);
  // Forgets the active scene and any pending load (tests).
  static void Reset();
};

}  // namespace eng
