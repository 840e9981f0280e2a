// ComponentTypes: what objects ask of the component registry. The registry
// (scene/Registry) sits above the objects and installs itself at start-up, so
// core names no type but Component.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>

namespace eng {

class Component;

class ComponentTypes {
 public:
  virtual ~ComponentTypes() = default;
  // The registered name of `type`; null for a type never registered.
  virtual const std::string* NameOf(const std::type_info& type) const = 0;
  // A new component of a registered type; null otherwise.
  virtual std::unique_ptr<Component> Create(const std::type_info& type) const = 0;
  // Whether `type` has a scene field that can point at an object or component.
  virtual bool HoldsReferences(const std::type_info& type) const = 0;
  // Sets every scene field of `c` that points at something in `gone` to null.
  virtual void ForgetReferences(Component& c, const std::unordered_set<const void*>& gone) const = 0;

  static void Install(const ComponentTypes* types);
  // Null until the registry is linked in and started.
  static const ComponentTypes* Installed();
};

}  // namespace eng
