#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/ComponentTypes.h"
#include "platform/core/Handle.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
World* g_current = nullptr;

// Rounds of OnDestroy handlers that create new objects before an unload gives up.
constexpr int kMaxUnloadRounds = 16;

void MarkSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) MarkSubtree(o->GetChild(i), out);
}

std::vector<Component*> ComponentsOf(const GameObject* o) {
  std::vector<Component*> out;
  out.reserve(o->components().size());
  for (const auto& c : o->components()) out.push_back(c.get());
  return out;
}
}  // namespace

World::World() {
  live_.reserve(1024);
  pendingStart_.reserve(256);
  if (!g_current) g_current = this;
}

World::~World() {
  UnloadSceneNow();
  // Survivors go last, with the same callbacks as any destroyed object.
  DestroyAll(survivors_, "survivors");
  // Whatever destroy handlers kept creating is freed without callbacks.
  scene_.clear();
  survivors_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

// [SECTION] Adding and removing objects

GameObject* World::AddObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  scene_.push_back(std::move(object));
  raw->AttachToWorld(this);
  raw->RecomputeActive(true);
  return raw;
}

GameObject* World::CreateObject(std::string name) { return AddObject(std::make_unique<GameObject>(std::move(name))); }

void World::AddSceneObjects(std::vector<std::unique_ptr<GameObject>> objects) {
  std::vector<GameObject*> added;
  added.reserve(objects.size());
  for (auto& o : objects) {
    added.push_back(o.get());
    scene_.push_back(std::move(o));
  }
  // Everything is attached and marked active before any Awake runs, so Awake
  // may look up any active object of the scene.
  for (GameObject* o : added) o->AttachToWorld(this);
  for (GameObject* o : added) o->PrimeActive(true);
  for (GameObject* o : added) o->RunActivation();
}

void World::UnloadScene() {
  if (InFrameStep()) {
    if (!pendingUnload_) Log("Scene unload asked for during a frame; it runs at the start of the next frame");
    pendingUnload_ = true;
    return;
  }
  UnloadSceneNow();
}

void World::ApplyPendingUnload() {
  if (!pendingUnload_) return;
  UnloadSceneNow();
}

void World::UnloadSceneNow() {
  pendingUnload_ = false;
  DestroyAll(scene_, "scene");
}

void World::DestroyAll(std::vector<std::unique_ptr<GameObject>>& list, const char* what) {
  // OnDestroy handlers may create objects; those go too, but a handler that
  // always makes another must not keep the unload going forever.
  for (int round = 0; round < kMaxUnloadRounds && !list.empty(); ++round) {
    std::vector<std::uint64_t> ids;
    ids.reserve(list.size());
    for (const auto& o : list) ids.push_back(o->id_);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      auto found = objects_.find(*it);
      if (found == objects_.end()) continue;  // went with an earlier one
      GameObject* o = found->second;
      // A handler may have moved it to the survivors meanwhile.
      if (std::any_of(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; })) DestroyNow(o);
    }
  }
  if (!list.empty())
    Log("Unloading " + std::string(what) + ": destroy handlers kept creating objects; " +
        std::to_string(list.size()) + " left alive");
}

void World::MarkSurvivor(GameObject* object) {
  if (object->parent_) {
    Log("DontDestroyOnLoad only works for top-level objects: " + object->Path());
    return;
  }
  object->survivesLoad_ = true;
  auto it = std::find_if(scene_.begin(), scene_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == scene_.end()) return;
  survivors_.push_back(std::move(*it));
  scene_.erase(it);
}

void World::MarkDestroyed(GameObject* object) {
  if (object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  MarkSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (const auto& c : o->components_) c->dying_ = true;
  }
  destroyQueue_.push_back(object->id_);
  listsDirty_ = true;
}

void World::FlushDestroyed() {
  // Destroy handlers may queue more objects; repeat until none show up.
  while (!destroyQueue_.empty()) {
    std::vector<std::uint64_t> batch;
    batch.swap(destroyQueue_);
    for (std::uint64_t id : batch) {
      auto it = objects_.find(id);
      if (it != objects_.end()) DestroyNow(it->second);
    }
  }
  if (needsCompact_) Compact();
}

void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  MarkSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  // Leave the active hierarchy first (OnDisable), then OnDestroy, then free.
  // Handlers may add components or children to what is dying, so each walk
  // works on a copy, and the subtree is gathered again before it is freed.
  if (object->activeInHierarchy_) {
    for (GameObject* o : subtree) {
      o->activeInHierarchy_ = false;
      for (Component* c : ComponentsOf(o)) OnBecameInactive(c);
    }
  }
  for (GameObject* o : subtree)
    for (Component* c : ComponentsOf(o))
      if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
  subtree.clear();
  MarkSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    Detach(o);
  }
  ForgetReferencesTo(subtree);

  auto removeFrom = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return false;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
    return true;  // freed here
  };
  if (object->parent_) {
    removeFrom(object->parent_->children_);
  } else if (!removeFrom(scene_)) {
    removeFrom(survivors_);
  }
}

void World::ForgetReferencesTo(const std::vector<GameObject*>& doomed) {
  // Scene fields that point at what is being freed read as null afterwards,
  // as a destroyed object does in the well-known engines, instead of dangling.
  // Only components with such fields are visited: this walk is most of what a
  // destroy costs.
  std::unordered_set<const void*> gone;
  for (const GameObject* o : doomed) {
    gone.insert(o);
    for (const auto& c : o->components_) gone.insert(c.get());
  }
  const ComponentTypes* types = ComponentTypes::Installed();
  if (!types) return;
  for (Component* c : live_)
    if (c && c->holdsRefs_) types->ForgetReferences(*c, gone);
}

void World::Detach(GameObject* o) {
  for (const auto& c : o->components_) {
    Unregister(c.get());
    // Its listeners elsewhere go with it, before anything is freed.
    c->DropSubscriptions();
  }
  objects_.erase(o->id_);
}

// [SECTION] Registration and activation

void World::Register(Component* c) {
  const ComponentTypes* types = ComponentTypes::Installed();
  c->holdsRefs_ = types && types->HoldsReferences(typeid(*c));
  c->liveIndex_ = static_cast<std::int32_t>(live_.size());
  live_.push_back(c);
  listsDirty_ = true;
}

void World::Unregister(Component* c) {
  if (c->liveIndex_ >= 0 && static_cast<std::size_t>(c->liveIndex_) < live_.size() &&
      live_[static_cast<std::size_t>(c->liveIndex_)] == c)
    live_[static_cast<std::size_t>(c->liveIndex_)] = nullptr;
  c->liveIndex_ = -1;
  if (c->inStartList_) std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  if (c->inTaskList_) std::replace(taskOwners_.begin(), taskOwners_.end(), c, static_cast<Component*>(nullptr));
  c->inStartList_ = false;
  c->inTaskList_ = false;
  c->tasks_.clear();
  needsCompact_ = true;
  listsDirty_ = true;
}

void World::OnBecameActive(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    Call(c, "Awake", [&] { c->Awake(); });
  }
  if (!c->enabled_ || c->enableCalled_ || !c->gameObject_->activeInHierarchy_) return;
  c->enableCalled_ = true;
  listsDirty_ = true;
  Call(c, "OnEnable", [&] { c->OnEnable(); });
  if (!c->started_ && !c->inStartList_) {
    c->inStartList_ = true;
    pendingStart_.push_back(c);
  }
}

void World::OnBecameInactive(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  listsDirty_ = true;
  Call(c, "OnDisable", [&] { c->OnDisable(); });
  c->StopAllCoroutines();
}

void World::TrackTasks(Component* c) {
  if (c->inTaskList_) return;
  c->inTaskList_ = true;
  taskOwners_.push_back(c);
}

// [SECTION] Frame steps

void World::RunStarts() {
  const std::size_t n = pendingStart_.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    pendingStart_[i] = nullptr;
    c->inStartList_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled again
    c->started_ = true;
    listsDirty_ = true;
    Call(c, "Start", [&] { c->Start(); });
  }
  // Starts queued by the Starts above stay for the next frame.
  pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

// The update and GUI lists hold only the components that take part, so a
// steady frame walks exactly the behaviours that do work. They are rebuilt
// when anything that decides membership changes; a callback changing it mid-walk
// only takes effect next frame, but the flags are checked again per call.
void World::RebuildCallLists() {
  updaters_.clear();
  guiUsers_.clear();
  for (Component* c : live_) {
    if (!c || !c->started_ || !c->enableCalled_ || c->dying_) continue;
    if (c->wantsUpdate_) updaters_.push_back(c);
    if (c->wantsGUI_) guiUsers_.push_back(c);
  }
  listsDirty_ = false;
}

void World::RunUpdates() {
  if (listsDirty_) RebuildCallLists();
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (!c->enableCalled_ || c->dying_ || !c->wantsUpdate_) continue;
    Call(c, "Update", [&] { c->Update(); });
  }
}

void World::RunOnGUI() {
  if (listsDirty_) RebuildCallLists();
  const std::size_t n = guiUsers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = guiUsers_[i];
    if (!c->enableCalled_ || c->dying_ || !c->wantsGUI_) continue;
    Call(c, "OnGUI", [&] { c->OnGUI(); });
  }
}

void World::RunTimedSequences() { ResumeTasks(false); }

void World::RunEndOfFrameSequences() {
  TaskClock::inEndOfFrame = true;
  ResumeTasks(true);
  TaskClock::inEndOfFrame = false;
}

void World::ResumeTasks(bool endOfFrame) {
  StepScope step;  // a sequence's body runs inside the frame step
  const std::size_t owners = taskOwners_.size();
  for (std::size_t i = 0; i < owners; ++i) {
    Component* c = taskOwners_[i];
    if (!c) continue;
    const std::size_t count = c->tasks_.size();
    for (std::size_t j = 0; j < count && j < c->tasks_.size(); ++j) {
      Task& t = c->tasks_[j];
      if (t.Done()) continue;
      auto& p = t.Promise();
      bool due = false;
      if (endOfFrame) {
        due = p.wait == WaitKind::EndOfFrame && (!p.waitBeganAtEnd || TaskClock::frame > p.waitFrame);
      } else if (p.wait == WaitKind::Seconds) {
        due = TaskClock::time + 1e-9 >= p.resumeAt;
      } else if (p.wait == WaitKind::NextFrame) {
        due = TaskClock::frame > p.waitFrame;
      }
      if (!due) continue;
      p.wait = WaitKind::None;
      c->runningTask_ = static_cast<int>(j);
      c->tasks_[j].Resume();
      c->runningTask_ = -1;
      if (c->liveIndex_ < 0) break;  // owner unregistered (destroyed) meanwhile
      Task& after = c->tasks_[j];
      if (after.Valid() && after.Promise().error) {
        try {
          std::rethrow_exception(after.Promise().error);
        } catch (const std::exception& e) {
          LogException(c, "sequence", e.what());
        } catch (...) {
          LogException(c, "sequence", "unknown exception");
        }
        after.Reset();
      }
      if (c->stopRunning_) {
        c->stopRunning_ = false;
        after.Reset();
      }
      if (after.Done()) after.Reset();
    }
    if (c->liveIndex_ < 0) continue;
    std::erase_if(c->tasks_, [](const Task& t) { return !t.Valid(); });
    if (c->tasks_.empty()) {
      c->inTaskList_ = false;
      taskOwners_[i] = nullptr;
    }
  }
  std::erase(taskOwners_, nullptr);
}

void World::Draw(Renderer& renderer) {
  VisitActive([&](GameObject& o) {
    for (const auto& c : o.components_)
      if (c->drawable_ && c->enabled_) Call(c.get(), "Draw", [&] { c->Draw(renderer); });
    return true;
  });
}

void World::BroadcastFocus(bool hasFocus) {
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->enableCalled_) Call(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
  }
}

void World::BroadcastQuit() {
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->enableCalled_) Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

namespace {
void VisitTree(GameObject& o, const std::function<bool(GameObject&)>& visit) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  if (!visit(o)) return;
  for (int i = 0; i < o.childCount(); ++i) VisitTree(*o.GetChild(i), visit);
}
}  // namespace

void World::VisitActive(const std::function<bool(GameObject&)>& visit) const {
  for (const auto& o : scene_) VisitTree(*o, visit);
  for (const auto& o : survivors_) VisitTree(*o, visit);
}

void World::Compact() {
  std::erase(live_, nullptr);
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<std::int32_t>(i);
  std::erase(pendingStart_, nullptr);
  std::erase(taskOwners_, nullptr);
  needsCompact_ = false;
}

// [SECTION] Lookup

namespace {
GameObject* FindByName(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return nullptr;
  if (o.name() == name) return &o;
  for (int i = 0; i < o.childCount(); ++i)
    if (GameObject* hit = FindByName(*o.GetChild(i), name)) return hit;
  return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto search = [&](bool fromTop) -> GameObject* {
    for (const auto* list : {&scene_, &survivors_}) {
      for (const auto& o : *list) {
        GameObject* start = nullptr;
        if (fromTop) {
          if (o->name() == first && o->activeInHierarchy() && !o->isDestroyed()) start = o.get();
        } else {
          start = FindByName(*o, first);
        }
        if (!start) continue;
        if (GameObject* hit = rest.empty() ? start : start->Find(rest)) return hit;
      }
    }
    return nullptr;
  };
  // A path starts at a top-level object; a bare name may sit anywhere.
  if (GameObject* hit = search(true)) return hit;
  return search(false);
}

GameObject* World::FindById(std::uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

bool ObjectAlive(std::uint64_t id) {
  const World* w = World::Current();
  return id != 0 && w && w->FindById(id);
}

void World::LogException(Component* c, const char* what, const char* message) {
  std::string where = c ? c->typeName() : std::string("?");
  if (c && c->gameObject()) where += " on '" + c->gameObject()->Path() + "'";
  Log(std::string("Exception in ") + what + " of " + where + ": " + message);
}

}  // namespace eng
