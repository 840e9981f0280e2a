// GameObject: a node of the scene tree with a layout rectangle and components.
//
// Active in hierarchy = own active flag and every ancestor's. Lookup by name
// or slash path ("Canvas/Background/MenuClose") finds active objects only;
// GetChild by index finds any child. Objects are owned by their parent (or by
// the world's scene roots); Destroy marks, the world frees at the end of frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class World;

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on the subtree whose hierarchy state changes.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Any child, active or not; nullptr (and a log line) when out of range.
  GameObject* GetChild(int index) const;
  // A descendant by relative slash path; every step must be active.
  GameObject* Find(std::string_view path) const;
  // Full path from the scene root, for messages.
  std::string Path() const;

  // Takes ownership; the child joins the world's lifecycle if this object is in one.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  GameObject* CreateChild(std::string name);

  // Layout rectangle relative to the parent's top-left, in reference pixels.
  Rect rect;
  // Scale around the rectangle's centre (animations pop buttons with it).
  float scale = 1.f;
  // Rectangle on the reference canvas, after parents' offsets and scales.
  Rect WorldRect() const;

  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(MakeRegistered(typeid(T))));
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isDestroyed() const { return destroyPending_; }
  World* world() const { return world_; }

 private:
  friend class World;
  static std::unique_ptr<Component> MakeRegistered(const std::type_info& type);
  void RecomputeActive(bool parentActive);
  // Loading a scene: set the hierarchy flags of the whole tree first, so any
  // Awake can find any active object of the scene, then run the callbacks.
  void PrimeActive(bool parentActive);
  void RunActivation();
  void AttachToWorld(World* world);
  Rect WorldRectScaled(float* cumulativeScale) const;

  std::string name_;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool survivesLoad_ = false;
  GameObject* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& c : children_)
    if (auto* t = c->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// Lookup in the current world by name or slash path from a top-level object,
// active objects only; survivors of scene loads are searched too.
GameObject* FindObject(std::string_view path);
// Marks an object for destruction at the end of the frame.
void Destroy(GameObject* object);
// Keeps a top-level object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng
