// Registry: component types by name, with the fields a scene file may set and
// the methods a button's click list may call.
//
// Each component lists its bindings in one static Reflect function, next to
// its fields, and registers itself in its .cpp:
//
//   class SelectItemMenu : public eng::Behaviour {
//    public:
//     eng::ParticleEffect* Particles = nullptr;
//     void SelectI(int id);
//     static void Reflect(eng::TypeBuilder<SelectItemMenu>& t) {
//       t.Field("Particles", &SelectItemMenu::Particles);
//       t.Method("SelectI", &SelectItemMenu::SelectI);
//     }
//   };
//   GS_REGISTER_COMPONENT(SelectItemMenu);   // in SelectItemMenu.cpp
//
// Field types: int, float, bool, std::string, Color, const Sprite*,
// const AudioClip*, GameObject*, a pointer to any component type, and
// std::vector of any of these. Methods take no argument or one int, float,
// bool or std::string. Registering a name twice aborts at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class GameObject;
struct Sprite;
struct AudioClip;
class JsonValue;    // a value of a scene file; only the engine looks inside
class LoadContext;  // resolves paths while a scene loads

enum class FieldKind : std::uint8_t {
  Int, Float, Bool, String, Color, Sprite, Clip, Object, ComponentRef,
  IntList, FloatList, BoolList, StringList, ColorList, SpriteList, ClipList, ObjectList, ComponentList,
  Custom,
};

using CustomParser = void (*)(Component* target, const JsonValue& value, LoadContext& context);
using ComponentCaster = Component* (*)(Component*);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  std::function<void*(Component*)> address;
  ComponentCaster cast = nullptr;      // component references: is this component of the field's type?
  void (*storeRef)(void* field, Component* c) = nullptr;   // T* field = c
  void (*appendRef)(void* field, Component* c) = nullptr;  // std::vector<T*> field += c
  void (*clearRefs)(void* field) = nullptr;
  // Component references: sets to null the reference (or each list entry) that
  // `pred` picks, so the world can forget components it is about to free.
  void (*nullRefsIf)(void* field, bool (*pred)(const Component*, const void*), const void* ctx) = nullptr;
  std::string refType;                 // component references: the type's name, for messages
  CustomParser custom = nullptr;
  // Int fields: a value from a scene file outside [minInt, maxInt] is held to it (and logged).
  bool clampInt = false;
  int minInt = 0;
  int maxInt = 0;
};

using CallArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind : std::uint8_t { None, Int, Float, String, Bool };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component*, const CallArg&)> invoke;
};

struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Indexes of the fields that point at objects or components (set by Add).
  std::vector<std::size_t> referenceFields;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

namespace detail {
template <class T> struct IsVector : std::false_type { using Elem = T; };
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };

template <class T>
constexpr bool IsComponentPtr = std::is_pointer_v<T> &&
    std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class M>
constexpr FieldKind ScalarKind() {
  if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::int32_t>) return FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<M, const Sprite*>) return FieldKind::Sprite;
  else if constexpr (std::is_same_v<M, const AudioClip*>) return FieldKind::Clip;
  else if constexpr (std::is_same_v<M, GameObject*>) return FieldKind::Object;
  else if constexpr (IsComponentPtr<M>) return FieldKind::ComponentRef;
  else static_assert(sizeof(M) == 0, "field type not supported by the scene loader");
}

template <class M>
constexpr FieldKind KindOf() {
  if constexpr (IsVector<M>::value) {
    constexpr FieldKind e = ScalarKind<typename IsVector<M>::Elem>();
    return static_cast<FieldKind>(static_cast<int>(e) + static_cast<int>(FieldKind::IntList));
  } else {
    return ScalarKind<M>();
  }
}

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else static_assert(sizeof(D) == 0, "click-list methods take int, float, bool or std::string");
}

template <class P>
Component* CastTo(Component* c) {
  return dynamic_cast<P*>(c);
}
template <class P>
void StoreRef(void* field, Component* c) {
  *static_cast<P**>(field) = dynamic_cast<P*>(c);
}
template <class P>
void AppendRef(void* field, Component* c) {
  static_cast<std::vector<P*>*>(field)->push_back(dynamic_cast<P*>(c));
}
template <class P>
void ClearRefs(void* field) {
  static_cast<std::vector<P*>*>(field)->clear();
}
template <class P>
void NullRefIf(void* field, bool (*pred)(const Component*, const void*), const void* ctx) {
  P*& p = *static_cast<P**>(field);
  if (p && pred(p, ctx)) p = nullptr;
}
template <class P>
void NullRefsIf(void* field, bool (*pred)(const Component*, const void*), const void* ctx) {
  for (P*& p : *static_cast<std::vector<P*>*>(field))
    if (p && pred(p, ctx)) p = nullptr;
}

std::string PrettyTypeName(const std::type_info& t);
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.kind = detail::KindOf<M>();
    f.address = [member](Component* c) -> void* { return &(static_cast<C*>(c)->*member); };
    using Elem = typename detail::IsVector<M>::Elem;
    if constexpr (detail::IsComponentPtr<Elem>) {
      using P = std::remove_cv_t<std::remove_pointer_t<Elem>>;
      f.cast = &detail::CastTo<P>;
      f.refType = detail::PrettyTypeName(typeid(P));
      if constexpr (detail::IsVector<M>::value) {
        f.appendRef = &detail::AppendRef<P>;
        f.clearRefs = &detail::ClearRefs<P>;
        f.nullRefsIf = &detail::NullRefsIf<P>;
      } else {
        f.storeRef = &detail::StoreRef<P>;
        f.nullRefsIf = &detail::NullRefIf<P>;
      }
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An int field whose scene value is held to [lo, hi] where it is read:
  // t.Field("count", &ParticleEffect::count).Clamp(0, ParticleEffect::kMaxCount).
  TypeBuilder& Clamp(int lo, int hi) {
    FieldInfo& f = info_.fields.back();
    f.clampInt = true;
    f.minInt = lo;
    f.maxInt = hi;
    return *this;
  }

  // A field whose scene value the engine parses itself (click lists, animator states).
  TypeBuilder& Custom(const char* name, CustomParser parse) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldKind::Custom;
    f.custom = parse;
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.arg = ArgKind::None;
    m.invoke = [fn](Component* c, const CallArg&) { (static_cast<C*>(c)->*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*fn)(A)) {
    using D = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = name;
    m.arg = detail::ArgKindOf<A>();
    m.invoke = [fn](Component* c, const CallArg& a) {
      if (const D* v = std::get_if<D>(&a)) (static_cast<C*>(c)->*fn)(*v);
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // Brings in the bindings of a reflected base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeBuilder<B> base(info_);
    B::Reflect(base);
    return *this;
  }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  template <class T>
  static bool Register(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = &typeid(T);
    info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      TypeBuilder<T> builder(info);
      T::Reflect(builder);
    }
    Add(std::move(info));
    return true;
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  // A new component of a registered type, with its type name set; aborts on
  // an unknown type (a programming error, like a missing GS_REGISTER_COMPONENT).
  static std::unique_ptr<Component> Create(const std::type_info& type);
  // nullptr for an unknown name (scene files report it as an error).
  static std::unique_ptr<Component> Create(std::string_view name);
  static const std::string* NameOf(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

 private:
  static void Add(TypeInfo info);
};

}  // namespace eng

#define GS_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool gs_registered_##Type = ::eng::Registry::Register<Type>(#Type)
