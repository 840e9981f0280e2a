/*
 * Keeps the table of component types that the scene loader, click lists and object code share.
 * Static initialisers fill it at start-up, and its entries are never removed, so pointers to a
 * TypeInfo or its name stay good once handed out. It also installs itself as the ComponentTypes of
 * the object layer, which can then create components and drop references to freed ones without
 * depending on this code.
 */
#include "platform/scene/Registry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_set>

#include "platform/core/ComponentTypes.h"

namespace eng {

namespace {
// byName owns the entries and byType borrows them. Each TypeInfo has its own heap block, so its
// address holds as the maps grow. std::less<> allows lookup by string_view without building a
// string.
struct Tables {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};
// Function-local so registration from other files' static initialisers is safe.
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

std::string detail::PrettyTypeName(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : t.name();
  // __cxa_demangle allocates with malloc, so the result goes to free, which also accepts the null
  // of a failed call.
  std::free(demangled);
  // Keeps what follows the last "::", so "eng::Behaviour" becomes "Behaviour".
  if (auto pos = out.rfind("::"); pos != std::string::npos) out = out.substr(pos + 2);
  return out;
}

void Registry::Add(TypeInfo info) {
  auto& t = tables();
  if (t.byName.count(info.name)) {
    std::fprintf(stderr, "Component type registered twice: %s\n", info.name.c_str());
    std::abort();
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  for (std::size_t i = 0; i < owned->fields.size(); ++i) {
    const FieldInfo& f = owned->fields[i];
    // nullRefsIf is set for component pointers and lists of them, so the three tests cover each
    // field kind that ForgetReferences can clear.
    if (f.kind == FieldKind::Object || f.kind == FieldKind::ObjectList || f.nullRefsIf) owned->referenceFields.push_back(i);
  }
  t.byType[std::type_index(*owned->type)] = owned.get();
  std::string key = owned->name;
  t.byName.emplace(std::move(key), std::move(owned));
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(const std::type_info& type) {
  auto& t = tables();
  auto it = t.byType.find(std::type_index(type));
  return it == t.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::Create(const std::type_info& type) {
  const TypeInfo* info = Find(type);
  if (!info) {
    std::fprintf(stderr, "Component type is not registered: %s\n", detail::PrettyTypeName(type).c_str());
    std::abort();
  }
  auto c = info->factory();
  // Points at the name inside the table entry, not at a copy.
  c->typeName_ = &info->name;
  return c;
}

std::unique_ptr<Component> Registry::Create(std::string_view name) {
  const TypeInfo* info = Find(name);
  if (!info) return nullptr;
  auto c = info->factory();
  c->typeName_ = &info->name;
  return c;
}

const std::string* Registry::NameOf(const std::type_info& type) {
  const TypeInfo* info = Find(type);
  return info ? &info->name : nullptr;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : tables().byName) out.push_back(info.get());
  return out;
}

namespace {

// Has the plain function signature nullRefsIf expects; the set travels through the untyped context
// pointer. Only addresses are compared.
bool InSet(const Component* c, const void* set) {
  return static_cast<const std::unordered_set<const void*>*>(set)->count(c) != 0;
}

// The registry as the objects below it see it.
class RegistryTypes final : public ComponentTypes {
 public:
  const std::string* NameOf(const std::type_info& type) const override { return Registry::NameOf(type); }
  std::unique_ptr<Component> Create(const std::type_info& type) const override { return Registry::Create(type); }
  bool HoldsReferences(const std::type_info& type) const override {
    const TypeInfo* info = Registry::Find(type);
    return info && !info->referenceFields.empty();
  }
  void ForgetReferences(Component& c, const std::unordered_set<const void*>& gone) const override {
    const TypeInfo* info = Registry::Find(typeid(c));
    if (!info) return;
    for (const std::size_t i : info->referenceFields) {
      const FieldInfo& f = info->fields[i];
      if (f.kind == FieldKind::Object) {
        auto*& p = *static_cast<GameObject**>(f.address(&c));
        if (p && gone.count(p)) p = nullptr;
      } else if (f.kind == FieldKind::ObjectList) {
        // List entries are set to null, not erased, so the other entries keep their indexes.
        for (auto*& p : *static_cast<std::vector<GameObject*>*>(f.address(&c)))
          if (p && gone.count(p)) p = nullptr;
      } else if (f.nullRefsIf) {
        f.nullRefsIf(f.address(&c), &InSet, &gone);
      }
    }
  }
};

const RegistryTypes g_registryTypes;
// The comma expression turns the Install call into an initialiser. It stands after g_registryTypes
// so that the object is constructed first.
[[maybe_unused]] const bool kInstalled = (ComponentTypes::Install(&g_registryTypes), true);

}  // namespace

}  // namespace eng
