/*
 * Keeps each node's cached hierarchy flag in step with its own flag and its ancestors', and tells
 * the world when components turn active or inactive. SetActive and AddChild go through
 * RecomputeActive, which flips a flag and fires the callbacks as it walks down. PrimeActive and
 * RunActivation split that work for a whole tree: all flags first, then the callbacks. The flag
 * stays false while a node has no world, so AttachToWorld has to run before either route.
 */
#include "platform/core/GameObject.h"

#include <atomic>

#include "platform/core/World.h"
#include "platform/core/ComponentTypes.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> g_nextId{1};

// Copies pointers first so callbacks may add or reorder children safely.
template <class T>
std::vector<T*> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<T*> out;
  out.reserve(items.size());
  for (const auto& i : items) out.push_back(i.get());
  return out;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), id_(g_nextId++) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside a world only the object's own flag is stored; the hierarchy flag is worked out after
  // it joins one.
  if (!world_) return;
  RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RecomputeActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && world_ != nullptr;
  // Stops the walk where nothing changes: under a parent that turns on, a child with its own flag
  // off computes false, already holds false, and its subtree is left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Component* c : Snapshot(components_)) {
    // A callback may flip this object again; the nested call finished the job.
    if (activeInHierarchy_ != now) return;
    if (now)
      world_->OnBecameActive(c);
    else
      world_->OnBecameInactive(c);
  }
  for (GameObject* child : Snapshot(children_)) {
    if (activeInHierarchy_ != now) return;
    child->RecomputeActive(now);
  }
}

// Fires no callbacks, so RunActivation has to follow: RecomputeActive would find the flags already
// right and return early.
void GameObject::PrimeActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_ && world_ != nullptr;
  for (const auto& child : children_) child->PrimeActive(activeInHierarchy_);
}

void GameObject::RunActivation() {
  if (!activeInHierarchy_) return;
  for (Component* c : Snapshot(components_)) {
    // An earlier Awake may have switched this object off: it waits for activation.
    if (!activeInHierarchy_) return;
    world_->OnBecameActive(c);
  }
  for (GameObject* child : Snapshot(children_)) {
    if (!activeInHierarchy_) return;
    child->RunActivation();
  }
}

void GameObject::AttachToWorld(World* world) {
  world_ = world;
  world->objects_[id_] = this;
  for (const auto& c : components_) world->Register(c.get());
  for (const auto& child : children_) child->AttachToWorld(world);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log("GetChild: '" + name_ + "' has no child " + std::to_string(index));
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)].get();
}

// A top-level object gives 0, the same answer as a first child.
int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  for (int i = 0; i < parent_->childCount(); ++i)
    if (parent_->children_[static_cast<std::size_t>(i)].get() == this) return i;
  return 0;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // For "Canvas/Background" the first pass takes "Canvas" and leaves "Background"; the second
    // finds no slash, takes the rest and empties the path.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "A//B" means "A/B", and an empty path returns this object
    // itself.
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& c : cur->children_) {
      // The first match wins with no backtracking: when two active siblings share a name, only the
      // first one's children are searched.
      if (c->name_ == step && c->activeInHierarchy_ && !c->destroyPending_) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (world_) {
    // The world link must be set first, or RecomputeActive would compute false and no component
    // would be activated.
    raw->AttachToWorld(world_);
    raw->RecomputeActive(activeInHierarchy_);
  }
  return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
  return AddChild(std::make_unique<GameObject>(std::move(name)));
}

Rect GameObject::WorldRect() const {
  float cumulative = 1.f;
  return WorldRectScaled(&cumulative);
}

// Parents are resolved first, then this object's scale is applied around its centre. A root at x
// 100, width 200, scale 2 has its centre at 200, so it becomes x 0, width 400; its child at x 10,
// width 50 lands at x 20, width 100.
Rect GameObject::WorldRectScaled(float* cumulativeScale) const {
  Rect r = rect;
  float parentScale = 1.f;
  if (parent_) {
    const Rect p = parent_->WorldRectScaled(&parentScale);
    r = {p.x + rect.x * parentScale, p.y + rect.y * parentScale, rect.w * parentScale, rect.h * parentScale};
  }
  if (scale != 1.f) {
    const Vec2 c = r.Center();
    r.w *= scale;
    r.h *= scale;
    r.x = c.x - r.w * 0.5f;
    r.y = c.y - r.h * 0.5f;
  }
  *cumulativeScale = parentScale * scale;
  return r;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->gameObject_ = this;
  if (!raw->typeName_) {
    const ComponentTypes* types = ComponentTypes::Installed();
    raw->typeName_ = types ? types->NameOf(typeid(*raw)) : nullptr;
  }
  components_.push_back(std::move(component));
  if (world_) {
    world_->Register(raw);
    if (activeInHierarchy_) world_->OnBecameActive(raw);
  }
  return raw;
}

std::unique_ptr<Component> GameObject::MakeRegistered(const std::type_info& type) {
  const ComponentTypes* types = ComponentTypes::Installed();
  return types ? types->Create(type) : nullptr;
}

GameObject* FindObject(std::string_view path) {
  World* w = World::Current();
  return w ? w->Find(path) : nullptr;
}

void Destroy(GameObject* object) {
  if (object && object->world()) object->world()->MarkDestroyed(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object && object->world()) object->world()->MarkSurvivor(object);
}

}  // namespace eng
