// World: the live object tree and the per-frame lifecycle steps.
//
// The world owns two roots: the active scene's objects and the objects that
// survive scene loads. It drives the steps of one frame (the Engine calls them
// in order): RunStarts, RunUpdates, RunTimedSequences, Draw, RunOnGUI,
// RunEndOfFrameSequences, FlushDestroyed. Components live in one flat list so
// the per-frame walks never recurse and never see a list change under them:
// new components are appended, destroyed ones leave a null slot that is
// compacted at the end of the frame.
#pragma once

#include <cstdint>
#include <exception>
#include <unordered_map>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

class Renderer;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that free functions (FindObject, Destroy) act on.
  static World* Current();
  static void SetCurrent(World* world);

  // Adds a top-level object of the active scene; Awake/OnEnable run at once
  // for its active subtree. See AddSceneObjects for loading a whole scene.
  GameObject* AddObject(std::unique_ptr<GameObject> object);
  GameObject* CreateObject(std::string name);
  // Adds a scene's top-level objects, then runs creation (Awake, OnEnable) for
  // all of them, in tree order, before returning.
  void AddSceneObjects(std::vector<std::unique_ptr<GameObject>> objects);
  // Destroys every object of the active scene now (not the survivors).
  // Called from inside a frame step or any callback, where objects of the
  // scene are still in use further up the stack, it only records the unload
  // (and logs); the frame loop performs it at the start of the next frame.
  void UnloadScene();
  bool hasPendingUnload() const { return pendingUnload_; }
  // Frame loop: performs an unload recorded during the last frame.
  void ApplyPendingUnload();

  // True while a frame step or a callback runs: anything that would free
  // objects at once must wait for the start of the next frame.
  static bool InFrameStep() { return busy_ > 0; }
  // Marks a stretch of code as a frame step (the engine's event handling,
  // the main-thread hand-off).
  class StepScope {
   public:
    StepScope() { ++busy_; }
    ~StepScope() { --busy_; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
  };

  void MarkSurvivor(GameObject* object);
  void MarkDestroyed(GameObject* object);

  GameObject* Find(std::string_view path) const;
  // nullptr once the object has been freed.
  GameObject* FindById(std::uint64_t id) const;
  const std::vector<std::unique_ptr<GameObject>>& sceneObjects() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& survivors() const { return survivors_; }

  // Frame steps.
  void RunStarts();
  void RunUpdates();
  void RunTimedSequences();
  void Draw(Renderer& renderer);
  void RunOnGUI();
  void RunEndOfFrameSequences();
  void FlushDestroyed();
  void BroadcastFocus(bool hasFocus);
  void BroadcastQuit();

  // Visits active objects in draw order (scene first, then survivors; parent
  // before children). Returning false from the visitor skips the subtree.
  void VisitActive(const std::function<bool(GameObject&)>& visit) const;

  // Called by GameObject/Component; not for game code.
  void OnBecameActive(Component* c);
  void OnBecameInactive(Component* c);
  void Register(Component* c);
  void Unregister(Component* c);
  void TrackTasks(Component* c);
  void MarkCallListsDirty() { listsDirty_ = true; }

  // Runs a callback and logs any exception that escapes it.
  template <class F>
  static void Call(Component* c, const char* what, F&& fn) {
    StepScope step;
    try {
      fn();
    } catch (const std::exception& e) {
      LogException(c, what, e.what());
    } catch (...) {
      LogException(c, what, "unknown exception");
    }
  }

  std::size_t liveComponentCount() const { return live_.size(); }

 private:
  static void LogException(Component* c, const char* what, const char* message);
  void ResumeTasks(bool endOfFrame);
  void DestroyNow(GameObject* object);
  void DestroyAll(std::vector<std::unique_ptr<GameObject>>& list, const char* what);
  void Detach(GameObject* object);
  void ForgetReferencesTo(const std::vector<GameObject*>& doomed);
  friend class GameObject;
  friend class SceneManager;
  // The unload itself; only the frame loop's own load step calls it.
  void UnloadSceneNow();
  void Compact();
  void RebuildCallLists();

  std::vector<std::unique_ptr<GameObject>> scene_;
  std::vector<std::unique_ptr<GameObject>> survivors_;
  std::vector<Component*> live_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> taskOwners_;
  std::vector<std::uint64_t> destroyQueue_;
  std::unordered_map<std::uint64_t, GameObject*> objects_;
  bool needsCompact_ = false;
  std::vector<Component*> updaters_;
  std::vector<Component*> guiUsers_;
  bool listsDirty_ = true;
  bool pendingUnload_ = false;
  static inline int busy_ = 0;
};

}  // namespace eng
