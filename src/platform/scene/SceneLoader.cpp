/*
 * Turns the JSON of scenes and prefabs into trees of GameObjects, in two passes. BuildObject
 * creates objects and components, sets plain values at once and queues references; the queue then
 * runs in order, when every path in the file can be resolved. LoadContext goes along with both
 * passes, holding the path table and the current place in the file for error messages. A prefab
 * gets a Builder and LoadContext of its own and is finished before its objects are registered in
 * the file that places it. Scene loading throws on a bad file, while LoadPrefab logs and returns
 * null.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <optional>

#include "platform/resources/Resources.h"
#include "platform/serial/Json.h"
#include "platform/core/World.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/scene/ClickList.h"

namespace eng {

using nlohmann::json;

// [SECTION] LoadContext

int LoadContext::Child(int parent, std::string_view segment, bool create) {
  // The key is the raw bytes of the parent id followed by the segment, so one map serves every
  // level. The id part has a fixed length, so equal segments under different parents cannot
  // collide. Without `create`, an unknown segment gives -1.
  std::string key(reinterpret_cast<const char*>(&parent), sizeof parent);
  key += segment;
  if (const auto it = pathIndex_.find(key); it != pathIndex_.end()) return it->second;
  if (!create) return -1;
  const int id = static_cast<int>(pathNodes_.size());
  pathNodes_.emplace_back();
  pathIndex_.emplace(std::move(key), id);
  return id;
}

// Files the object under its path and returns the node its children must be registered under. A
// name "A/B" makes a node for "A" and one inside it for "B", and only the last one receives the
// object. Objects with the same path share a node: the first is kept and the count goes up, which
// is an error only when something refers to that path.
int LoadContext::RegisterObject(int parent, const std::string& name, GameObject* o) {
  if (++objectCount_ > kMaxSceneObjects)
    Fail("more than " + std::to_string(kMaxSceneObjects) + " objects in one file");
  // A '/' in a name makes more levels of path, as the joined path text would.
  int node = parent;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = name.find('/', start);
    node = Child(node, std::string_view(name).substr(start, end == std::string::npos ? std::string::npos : end - start),
                 true);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  PathNode& p = pathNodes_[static_cast<std::size_t>(node)];
  if (!p.first) p.first = o;
  ++p.count;
  return node;
}

// Walks the path from the root node, 0, without creating nodes. An unknown segment turns the node
// into -1 and ends the loop. The result is never null: an unknown path, one where no object is
// registered, and one shared by several objects all throw.
GameObject* LoadContext::ResolveObject(const std::string& path) {
  int node = 0;
  std::size_t start = 0;
  while (node >= 0) {
    const std::size_t end = path.find('/', start);
    node = Child(node, std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start),
                 false);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const PathNode* found = node > 0 ? &pathNodes_[static_cast<std::size_t>(node)] : nullptr;
  if (!found || !found->first) Fail("no object at path '" + path + "'");
  if (found->count > 1) Fail("path '" + path + "' names " + std::to_string(found->count) + " objects");
  return found->first;
}

// Opens a level for an object: the tail so far, such as "objects[0]", becomes the level's text,
// and later tails describe places inside the object. Levels link to their parent by index, so
// siblings can share one.
void LoadContext::EnterObject(const std::string& name) {
  levels_.push_back({object_, std::move(tail_), name});
  object_ = static_cast<int>(levels_.size()) - 1;
  // Needed after the move above, which leaves the string's content unspecified.
  tail_.clear();
}

std::string LoadContext::where() const {
  std::vector<const Level*> chain;
  for (int i = object_; i >= 0; i = levels_[static_cast<std::size_t>(i)].parent)
    chain.push_back(&levels_[static_cast<std::size_t>(i)]);
  std::string out;
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path = path.empty() ? (*it)->name : path + "/" + (*it)->name;
    out += (*it)->text + " '" + path + "'";
  }
  return out + tail_;
}

void LoadContext::Fail(const std::string& message) const {
  const std::string place = where();
  throw SceneError(file_ + ": " + (place.empty() ? std::string() : place + ": ") + message);
}

void LoadContext::NoteMissing(std::vector<std::string>& list, const std::string& what) {
  // The cap holds for each list separately, while the overflow count is shared between them.
  if (list.size() >= kMaxListedMissing) {
    ++unlistedMissing;
    return;
  }
  list.push_back(where() + ": " + what);
}

namespace {

// Prefabs may place prefabs; a file that places itself must not recurse forever.
constexpr int kMaxPrefabDepth = 8;

// A prefab name from a scene or from code stays inside the prefab folder.
bool SafePrefabName(const std::string& n) {
  // Subfolders are allowed: "a/b" passes, while "/a", "a//b", "a/" and "../a" are refused. A
  // backslash can act as a separator on some platforms, and a zero byte would cut the name short
  // in a C call.
  if (n.empty() || n.front() == '/' || n.find('\\') != std::string::npos || n.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  while (true) {
    const auto end = n.find('/', start);
    const std::string part = n.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Through the file system's checks: a FIFO, a device or a file over the cap is
// refused (and logged) like a missing one.
std::string ReadWhole(const std::string& file, bool& ok) {
  std::optional<std::string> text = ReadFileOfKind(file, FileKind::Scene);
  ok = text.has_value();
  return ok ? std::move(*text) : std::string();
}

// Parses a scene or prefab file's text; throws SceneError naming the file.
json ParseDocument(const std::string& text, const std::string& fileLabel) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions to get the position of the fault.
    try {
      const json again = json::parse(text);
      (void)again;
    } catch (const json::exception& e) {
      // A parse error, or a number past double's range ("1e400").
      throw SceneError(fileLabel + ": malformed JSON: " + e.what());
    }
    // Reached only if the second parse does not throw, so a discarded document still never leaves
    // this function.
    throw SceneError(fileLabel + ": malformed JSON");
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw SceneError(fileLabel + ": expected { \"objects\": [ ... ] }");
  return doc;
}

// What the placing entry sets on the prefab's root. The pointers borrow from that entry's JSON;
// null means the key was absent and the prefab keeps its own value.
struct PrefabOverrides {
  const json* rect = nullptr;
  const json* active = nullptr;
  const json* scale = nullptr;
};

// Declared ahead because it and Builder call each other when prefabs place prefabs. `depth` counts
// nested prefabs, `objectDepth` the objects already around this one. Missing assets come back
// through the two lists.
std::unique_ptr<GameObject> BuildPrefab(const std::string& name, const Rect& parentRect, const PrefabOverrides& o,
                                        int depth, int objectDepth, std::vector<std::string>& missingSprites,
                                        std::vector<std::string>& missingClips);

// [SECTION] Values

struct Deferred {
  // The place where the reference was read, restored before `run` so that a failure names that
  // field and not wherever the build ended.
  LoadContext::Mark where;
  std::function<void()> run;
};

// Builds the objects of one file. The queued functions hold `this`, component pointers and
// pointers into the JSON document, so the Builder must stay where it is, and it, the document and
// the built objects must live until the queue has run.
struct Builder {
  LoadContext& ctx;
  std::vector<Deferred> deferred;
  int prefabDepth = 0;
  int depth = 0;  // objects inside objects, counted across prefabs

  [[noreturn]] void Fail(const std::string& msg) { ctx.Fail(msg); }

  static bool ParseHexColor(const std::string& s, Color& out) {
    // Accepts "#rrggbb" and "#rrggbbaa", so "#ff8000" gives 255, 128, 0 with alpha 255. On failure
    // `out` may already be partly written.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Reads two digits from index i, high one first: "8f" gives 8, then 8 * 16 + 15 = 143.
    auto hex = [&](std::size_t i, std::uint8_t& v) {
      unsigned x = 0;
      for (std::size_t k = i; k < i + 2; ++k) {
        const char ch = s[k];
        x <<= 4;
        if (ch >= '0' && ch <= '9') x |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f') x |= static_cast<unsigned>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') x |= static_cast<unsigned>(ch - 'A' + 10);
        else return false;
      }
      v = static_cast<std::uint8_t>(x);
      return true;
    };
    out.a = 255;
    return hex(1, out.r) && hex(3, out.g) && hex(5, out.b) && (s.size() == 7 || hex(7, out.a));
  }

  Color ToColor(const json& v) {
    Color c;
    if (v.is_string() && ParseHexColor(v.get<std::string>(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      // With three channels the last entry is left alone, so alpha stays 255.
      int ch[4] = {255, 255, 255, 255};
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer()) Fail("colour channels must be integers 0..255");
        // Must come before get<int>, which narrows without complaint: 4294967296 would turn into 0
        // and pass the range test below.
        if (!FitsInt(v[i])) Fail("colour channel out of range 0..255");
        ch[i] = v[i].get<int>();
        if (ch[i] < 0 || ch[i] > 255) Fail("colour channel out of range 0..255");
      }
      return {static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]),
              static_cast<std::uint8_t>(ch[2]), static_cast<std::uint8_t>(ch[3])};
    }
    Fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
  }

  int ToInt(const json& v) {
    // A number written as 5.0 is a float to the parser and is refused here.
    if (!v.is_number_integer()) Fail("expected an integer");
    // Signed and unsigned forms both: 18446744073709551615 is not -1.
    if (!FitsInt(v)) Fail("integer " + v.dump() + " out of range");
    return v.get<int>();
  }
  float ToFloat(const json& v) {
    if (!v.is_number()) Fail("expected a number");
    if (!FitsFloat(v)) Fail("number out of range");
    return v.get<float>();
  }
  bool ToBool(const json& v) {
    if (!v.is_boolean()) Fail("expected true or false");
    return v.get<bool>();
  }
  std::string ToString(const json& v) {
    if (!v.is_string()) Fail("expected a string");
    return v.get<std::string>();
  }
  const Sprite* ToSprite(const json& v) {
    if (v.is_null()) return nullptr;
    const std::string path = ToString(v);
    const Sprite* s = Resources::LoadSprite(path);
    // A missing sprite does not stop the load: it is noted and the field becomes null, just as for
    // an explicit JSON null.
    if (!s) ctx.NoteMissing(ctx.missingSprites, path);
    return s;
  }
  const AudioClip* ToClip(const json& v) {
    if (v.is_null()) return nullptr;
    const std::string path = ToString(v);
    const AudioClip* c = Resources::LoadClip(path);
    if (!c) ctx.NoteMissing(ctx.missingClips, path);
    return c;
  }
  GameObject* ToObject(const json& v) {
    if (v.is_null()) return nullptr;
    return ctx.ResolveObject(ToString(v));
  }
  Component* ToComponent(const json& v, const FieldInfo& f) {
    if (v.is_null()) return nullptr;
    GameObject* o = ToObject(v);
    // The first component that casts to the field's type wins, so one of a derived class is
    // accepted too. Only a JSON null gives a null result; an object without a match is an error.
    for (const auto& c : o->components())
      if (Component* hit = f.cast(c.get())) return hit;
    Fail("object '" + v.get<std::string>() + "' has no " + f.refType);
  }

  template <class T, class F>
  void SetList(void* addr, const json& v, F convert) {
    if (!v.is_array()) Fail("expected a list");
    auto& out = *static_cast<std::vector<T>*>(addr);
    out.clear();
    // Each "[i]" is added to this mark and taken off again; otherwise the third entry would be
    // reported as "[0][1][2]".
    const LoadContext::Mark saved = ctx.mark();
    for (std::size_t i = 0; i < v.size(); ++i) {
      ctx.AddTail("[" + std::to_string(i) + "]");
      out.push_back(convert(v[i]));
      ctx.Restore(saved);
    }
  }

  // Plain values are set at once; references wait until every object exists.
  void SetField(Component* c, const FieldInfo& f, const json& v) {
    // Fields bound with Custom have no address function; their parser receives the component
    // itself.
    void* addr = f.address ? f.address(c) : nullptr;
    switch (f.kind) {
      case FieldKind::Int: {
        int x = ToInt(v);
        // A count the component can only use so far is held to that where it is read.
        if (f.clampInt && (x < f.minInt || x > f.maxInt)) {
          // With limits 0 and 100, a value of 500 is stored as 100 and the load goes on.
          const int clamped = std::clamp(x, f.minInt, f.maxInt);
          Log("Scene " + ctx.file_ + ": " + ctx.where() + ": " + std::to_string(x) + " clamped to " +
              std::to_string(clamped));
          x = clamped;
        }
        *static_cast<int*>(addr) = x;
        return;
      }
      case FieldKind::Float: *static_cast<float*>(addr) = ToFloat(v); return;
      case FieldKind::Bool: *static_cast<bool*>(addr) = ToBool(v); return;
      case FieldKind::String: *static_cast<std::string*>(addr) = ToString(v); return;
      case FieldKind::Color: *static_cast<Color*>(addr) = ToColor(v); return;
      case FieldKind::Sprite: *static_cast<const Sprite**>(addr) = ToSprite(v); return;
      case FieldKind::Clip: *static_cast<const AudioClip**>(addr) = ToClip(v); return;
      case FieldKind::IntList: SetList<int>(addr, v, [&](const json& e) { return ToInt(e); }); return;
      case FieldKind::FloatList: SetList<float>(addr, v, [&](const json& e) { return ToFloat(e); }); return;
      case FieldKind::BoolList: SetList<bool>(addr, v, [&](const json& e) { return ToBool(e); }); return;
      case FieldKind::StringList:
        SetList<std::string>(addr, v, [&](const json& e) { return ToString(e); });
        return;
      case FieldKind::ColorList: SetList<Color>(addr, v, [&](const json& e) { return ToColor(e); }); return;
      case FieldKind::SpriteList:
        SetList<const Sprite*>(addr, v, [&](const json& e) { return ToSprite(e); });
        return;
      case FieldKind::ClipList:
        SetList<const AudioClip*>(addr, v, [&](const json& e) { return ToClip(e); });
        return;
      case FieldKind::Object:
      case FieldKind::ComponentRef:
      case FieldKind::ObjectList:
      case FieldKind::ComponentList:
      case FieldKind::ClickList:
      case FieldKind::Custom: {
        // Keeps a pointer, not a copy: the JSON belongs to the document, which LoadText and
        // BuildPrefab hold until the queue has run. `f` lives in the registry, which outlasts
        // both.
        const json* value = &v;
        deferred.push_back({ctx.mark(), [this, c, &f, addr, value] { SetReference(c, f, addr, *value); }});
        return;
      }
    }
  }

  void SetReference(Component* c, const FieldInfo& f, void* addr, const json& v) {
    switch (f.kind) {
      case FieldKind::Object: *static_cast<GameObject**>(addr) = ToObject(v); return;
      case FieldKind::ComponentRef:
        f.storeRef(addr, ToComponent(v, f));
        return;
      case FieldKind::ObjectList:
        SetList<GameObject*>(addr, v, [&](const json& e) { return ToObject(e); });
        return;
      case FieldKind::ComponentList: {
        if (!v.is_array()) Fail("expected a list");
        // The element type is known only to the functions bound in TypeBuilder, so this list is
        // emptied and filled through them instead of through SetList.
        f.clearRefs(addr);
        const LoadContext::Mark saved = ctx.mark();
        for (std::size_t i = 0; i < v.size(); ++i) {
          ctx.AddTail("[" + std::to_string(i) + "]");
          f.appendRef(addr, ToComponent(v[i], f));
          ctx.Restore(saved);
        }
        return;
      }
      case FieldKind::ClickList: ParseClickList(*static_cast<ClickList*>(addr), JsonValue(v), ctx); return;
      case FieldKind::Custom: {
        JsonValue jv(v);
        f.custom(c, jv, ctx);
        return;
      }
      // Plain kinds were already stored by SetField and are never queued.
      default: return;
    }
  }

  // [SECTION] Objects

  // Builds the object `j` at the current place (the tail says "objects[i]" or
  // " children[i]"), registered under path node `parentNode`.
  std::unique_ptr<GameObject> BuildObject(const json& j, const Rect& parentRect, int parentNode) {
    if (!j.is_object()) Fail("expected an object");
    // Checked before going deeper, so a deeply nested file ends in an error and not in a stack
    // overflow. The count carries on inside prefabs.
    if (depth + 1 > kMaxSceneDepth) Fail("objects nested more than " + std::to_string(kMaxSceneDepth) + " deep");
    // Branches off before the name check, because a prefab entry may leave its name out.
    if (j.contains("prefab")) return BuildPrefabEntry(j, parentRect, parentNode);
    if (!j.contains("name") || !j["name"].is_string()) Fail("an object needs a \"name\"");
    const std::string& name = j["name"].get_ref<const std::string&>();
    if (name.size() > kMaxObjectNameBytes)
      Fail("an object name is limited to " + std::to_string(kMaxObjectNameBytes) + " bytes");
    auto o = std::make_unique<GameObject>(name);
    // `base` is the place as the parent sees it, `here` the place inside this object with an empty
    // tail. When something throws, neither is restored, so the callers that catch a JSON exception
    // can still report where it happened.
    const LoadContext::Mark base = ctx.mark();
    ctx.EnterObject(name);
    const LoadContext::Mark here = ctx.mark();
    ++depth;
    static const char* kKnown[] = {"name", "active", "rect", "scale", "components", "children"};
    // Unknown keys are errors, so a misspelt "chldren" is reported instead of silently losing
    // objects.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : kKnown) known = known || it.key() == k;
      if (!known) Fail("unknown object key \"" + it.key() + "\"");
    }
    if (j.contains("active")) {
      ctx.SetTail(".active");
      o->SetActive(ToBool(j["active"]));
    }
    // Without a "rect" the object fills its parent: in a parent 400 wide and 300 high it gets {0,
    // 0, 400, 300}. The rect must be final before the children are built, since they receive it as
    // their parent's.
    o->rect = {0.f, 0.f, parentRect.w, parentRect.h};
    if (j.contains("rect")) {
      ctx.SetTail(".rect");
      const json& r = j["rect"];
      if (!r.is_array() || r.size() != 4) Fail("\"rect\" must be [x, y, w, h]");
      float v[4];
      for (std::size_t i = 0; i < 4; ++i) {
        ctx.SetTail(".rect[" + std::to_string(i) + "]");
        v[i] = ToFloat(r[i]);
      }
      o->rect = {v[0], v[1], v[2], v[3]};
    }
    if (j.contains("scale")) {
      ctx.SetTail(".scale");
      o->scale = ToFloat(j["scale"]);
    }
    // Drops a tail such as ".scale", so that hitting the object limit in RegisterObject is
    // reported against the object itself. The node is needed below for the children.
    ctx.Restore(here);
    const int node = ctx.RegisterObject(parentNode, name, o.get());

    if (j.contains("components")) {
      const json& comps = j["components"];
      if (!comps.is_array()) Fail("\"components\" must be a list");
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const json& cj = comps[i];
        ctx.SetTail(" components[" + std::to_string(i) + "]");
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          Fail("a component needs a \"type\"");
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = Registry::Find(type);
        if (!info) Fail("unknown component type '" + type + "'");
        auto comp = Registry::Create(type);
        // The object owns the component from here on; `raw` is used for setting the fields and is
        // kept by queued references.
        Component* raw = o->AddComponent(std::move(comp));
        const std::string compWhere = " components[" + std::to_string(i) + "] (" + type + ").";
        for (auto it = cj.begin(); it != cj.end(); ++it) {
          if (it.key() == "type") continue;
          ctx.SetTail(compWhere + it.key());
          if (it.key() == "enabled") {
            raw->SetEnabled(ToBool(it.value()));
            continue;
          }
          const FieldInfo* f = info->FindField(it.key());
          if (!f) Fail("'" + type + "' has no field '" + it.key() + "'");
          // Plain values take effect now, in the order the JSON object is walked, not in the order
          // of the Reflect calls.
          SetField(raw, *f, it.value());
        }
      }
    }
    if (j.contains("children")) {
      const json& kids = j["children"];
      if (!kids.is_array()) Fail("\"children\" must be a list");
      for (std::size_t i = 0; i < kids.size(); ++i) {
        ctx.SetTail(" children[" + std::to_string(i) + "]");
        // The child is complete, apart from its queued references, before it is attached.
        o->AddChild(BuildObject(kids[i], o->rect, node));
        ctx.Restore(here);
      }
    }
    --depth;
    ctx.Restore(base);
    return o;
  }

  // { "prefab": "ExitDialog", "name": ..., "rect": [...], "active": ..., "scale": ... }
  // builds prefabs/ExitDialog.json in place. The prefab's own references are
  // resolved inside it; the rest of the scene reaches its objects by their
  // paths here, under the entry's name.
  std::unique_ptr<GameObject> BuildPrefabEntry(const json& j, const Rect& parentRect, int parentNode) {
    const LoadContext::Mark base = ctx.mark();
    static const char* kKnown[] = {"prefab", "name", "active", "rect", "scale"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : kKnown) known = known || it.key() == k;
      if (!known) Fail("a prefab entry takes only \"prefab\", \"name\", \"rect\", \"active\" and \"scale\", not \"" +
                       it.key() + "\"");
    }
    const std::string prefab = ToString(j["prefab"]);
    if (j.contains("name") && !j["name"].is_string()) Fail("\"name\" must be a string");
    if (j.contains("rect") && (!j["rect"].is_array() || j["rect"].size() != 4)) Fail("\"rect\" must be [x, y, w, h]");
    // A scene's builder is at 0 and the prefabs it places are at 1. A prefab at level 8 may not
    // place another, since 8 + 1 is over the limit; this is what stops a file that places itself.
    if (prefabDepth + 1 > kMaxPrefabDepth)
      Fail("prefab '" + prefab + "': prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
    PrefabOverrides over;
    over.rect = j.contains("rect") ? &j["rect"] : nullptr;
    over.active = j.contains("active") ? &j["active"] : nullptr;
    over.scale = j.contains("scale") ? &j["scale"] : nullptr;
    std::unique_ptr<GameObject> o;
    std::vector<std::string> sprites;
    std::vector<std::string> clips;
    try {
      o = BuildPrefab(prefab, parentRect, over, prefabDepth + 1, depth, sprites, clips);
    } catch (const SceneError& e) {
      // Puts the place of this entry before the inner message, so an error deep in nested prefabs
      // reads from the outermost file inwards.
      Fail("prefab '" + prefab + "': " + e.what());
    }
    if (j.contains("name")) {
      if (j["name"].get_ref<const std::string&>().size() > kMaxObjectNameBytes)
        Fail("an object name is limited to " + std::to_string(kMaxObjectNameBytes) + " bytes");
      // Renaming must come before the entry's level is opened and its paths are registered, as
      // both use the final name. Messages from inside the prefab still carry the root's own name.
      o->SetName(j["name"].get<std::string>());
    }
    ctx.EnterObject(o->name());
    // Each text already gives the place inside the prefab; noting it again puts the place of the
    // entry in front and applies this file's own cap.
    for (const auto& m : sprites) ctx.NoteMissing(ctx.missingSprites, m);
    for (const auto& m : clips) ctx.NoteMissing(ctx.missingClips, m);
    ctx.Restore(base);
    RegisterPaths(o.get(), parentNode);
    return o;
  }

  void RegisterPaths(GameObject* o, int parentNode) {
    // The prefab was registered only in its own LoadContext, so the finished tree is walked again
    // for this one. Its objects therefore count towards the limit of the placing file as well.
    const int node = ctx.RegisterObject(parentNode, o->name(), o);
    for (int i = 0; i < o->childCount(); ++i) RegisterPaths(o->GetChild(i), node);
  }
};

// Reads, builds and fully resolves one prefab. The root's overrides are written into the parsed
// document, which is why that is not const, and the same code then builds it as any other object.
std::unique_ptr<GameObject> BuildPrefab(const std::string& name, const Rect& parentRect, const PrefabOverrides& o,
                                        int depth, int objectDepth, std::vector<std::string>& missingSprites,
                                        std::vector<std::string>& missingClips) {
  if (!SafePrefabName(name)) throw SceneError("'" + name + "' is not a prefab name");
  const std::string file = SceneManager::PrefabFileOf(name);
  bool ok = false;
  const std::string text = ReadWhole(file, ok);
  if (!ok) throw SceneError(file + ": cannot read the file");
  json doc = ParseDocument(text, file);
  json& objects = doc["objects"];
  if (objects.size() != 1) throw SceneError(file + ": a prefab holds exactly one top-level object");
  json& root = objects[0];
  if (!root.is_object()) throw SceneError(file + ": objects[0]: expected an object");
  // The placing entry's rect, flags and scale win; the root is built with them
  // so children without a rect fill the placed size.
  if (o.rect) root["rect"] = *o.rect;
  // Prefab entries accept the same three keys, so a prefab whose root is itself a prefab entry
  // passes the overrides on.
  if (o.active) root["active"] = *o.active;
  if (o.scale) root["scale"] = *o.scale;

  // A fresh path table: references inside the prefab start at its own root and cannot reach the
  // objects of the placing scene.
  LoadContext ctx(file);
  Builder b{ctx, {}};
  b.prefabDepth = depth;
  b.depth = objectDepth;
  std::unique_ptr<GameObject> built;
  try {
    ctx.SetTail("objects[0]");
    built = b.BuildObject(root, parentRect, 0);
    // Has to finish before returning, because the queued functions point into `doc` and `b`, which
    // end with this call.
    for (const Deferred& d : b.deferred) {
      ctx.Restore(d.where);
      d.run();
    }
  } catch (const json::exception& e) {
    // Gives a JSON library exception the file and the place reached, so callers can treat it like
    // any other load error.
    throw SceneError(file + ": " + ctx.where() + ": " + e.what());
  }
  for (auto& m : ctx.missingSprites) missingSprites.push_back(std::move(m));
  for (auto& m : ctx.missingClips) missingClips.push_back(std::move(m));
  return built;
}

}  // namespace

LoadedScene SceneLoader::LoadText(const std::string& text, const std::string& fileLabel) {
  LoadContext ctx(fileLabel);
  const json doc = ParseDocument(text, fileLabel);

  Builder b{ctx, {}};
  LoadedScene out;
  const json& objects = doc["objects"];
  try {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      ctx.SetTail("objects[" + std::to_string(i) + "]");
      // Top-level objects have no parent, so the reference screen size serves as the parent rect
      // and node 0 as the root of their paths.
      out.objects.push_back(b.BuildObject(objects[i], Rect{0, 0, kReferenceWidth, kReferenceHeight}, 0));
    }
    // Runs only after all top-level objects are built, so an object may refer to one that comes
    // later in the file.
    for (const Deferred& d : b.deferred) {
      ctx.Restore(d.where);
      d.run();
    }
  } catch (const json::exception& e) {
    throw SceneError(fileLabel + ": " + ctx.where() + ": " + e.what());
  }
  // The count covers sprites and clips together, and its single line travels in the sprite list.
  if (ctx.unlistedMissing > 0)
    ctx.missingSprites.push_back(fileLabel + ": and " + std::to_string(ctx.unlistedMissing) + " more missing");
  out.missingSprites = std::move(ctx.missingSprites);
  out.missingClips = std::move(ctx.missingClips);
  return out;
}

LoadedScene SceneLoader::LoadFile(const std::string& file) {
  bool ok = false;
  const std::string text = ReadWhole(file, ok);
  if (!ok) throw SceneError(file + ": cannot read the file");
  return LoadText(text, file);
}

// [SECTION] Prefabs

GameObject* SceneLoader::LoadPrefab(const std::string& name, GameObject* parent) {
  World* world = parent ? parent->world() : World::Current();
  const Rect parentRect = parent ? parent->rect : Rect{0.f, 0.f, kReferenceWidth, kReferenceHeight};
  std::vector<std::string> sprites;
  std::vector<std::string> clips;
  std::unique_ptr<GameObject> built;
  try {
    // The prefab counts as the first level, hence 1. Object depth starts at 0 whatever the depth
    // of `parent` in the live scene.
    built = BuildPrefab(name, parentRect, {}, 1, 0, sprites, clips);
  } catch (const SceneError& e) {
    // Failures end in the log and a null result, so callers must check the pointer but need not
    // catch a SceneError.
    Log(std::string("Prefab load failed: ") + e.what());
    return nullptr;
  } catch (const std::exception& e) {
    // Other exceptions do not name the file, so it is added here.
    Log("Prefab load failed: " + SceneManager::PrefabFileOf(name) + ": " + e.what());
    return nullptr;
  }
  for (const auto& m : sprites) Log("Missing sprite: " + m);
  for (const auto& m : clips) Log("Missing audio clip: " + m);
  // Ownership moves to the parent, or to the world below; the caller gets a plain pointer that it
  // must not delete.
  if (parent) return parent->AddChild(std::move(built));
  if (world) return world->AddObject(std::move(built));
  // No world to live in: the caller would only get a dangling pointer.
  Log("Prefab load failed: " + SceneManager::PrefabFileOf(name) + ": no world to put it in");
  return nullptr;
}

// [SECTION] Click lists

void ParseClickList(ClickList& list, const JsonValue& value, LoadContext& ctx) {
  // Runs from the queue, when the targets exist. Names, types and arguments are all checked here,
  // so a bad call stops the load instead of surfacing at a click. Calls are appended to whatever
  // the list already holds.
  const json& v = value.json;
  if (!v.is_array()) ctx.Fail("a click list must be a list of calls");
  const std::string base = ctx.where();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const json& call = v[i];
    const std::string at = "[" + std::to_string(i) + "]";
    // Never returns, since ctx.Fail throws; that is why `info` and `m` are used below without
    // another test.
    auto fail = [&](const std::string& m) { ctx.Fail(at + ": " + m); };
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("method") ||
        !call["method"].is_string() || !call.contains("component") || !call["component"].is_string())
      fail("a call needs \"target\", \"component\" and \"method\"");
    const std::string targetPath = call["target"].get<std::string>();
    const std::string type = call["component"].get<std::string>();
    const std::string method = call["method"].get<std::string>();
    GameObject* target = ctx.ResolveObject(targetPath);
    PersistentCall pc;
    // Stores the id and not the pointer, so the click can tell that the object has gone.
    pc.targetObject = target->id();
    const json* arg = call.contains("arg") ? &call["arg"] : nullptr;
    std::string argText = arg ? arg->dump() : "";
    pc.description = targetPath + " " + type + "." + method + "(" + argText + ")";
    // Handled ahead of the registry lookup, because GameObject is not a component. Target type and
    // method stay null, and setActive marks the call for InvokePersistent.
    if (type == "GameObject") {
      if (method != "SetActive" || !arg || !arg->is_boolean()) fail("GameObject only offers SetActive(bool)");
      pc.setActive = true;
      pc.arg = arg->get<bool>();
      list.AddPersistent(std::move(pc));
      continue;
    }
    const TypeInfo* info = Registry::Find(type);
    if (!info) fail("unknown component type '" + type + "'");
    bool has = false;
    for (const auto& c : target->components()) {
      const Component* candidate = c.get();
      // The same exact match that InvokePersistent makes, so a component accepted here is also
      // found at the click. A derived class does not count.
      has = has || Registry::Find(typeid(*candidate)) == info;
    }
    if (!has) fail("'" + targetPath + "' has no " + type);
    const MethodInfo* m = info->FindMethod(method);
    if (!m) fail("'" + type + "' has no method '" + method + "'");
    // The stored argument must have exactly the method's type: the bound function reads it with
    // get_if and does nothing on a mismatch. Without an argument the variant stays empty.
    switch (m->arg) {
      case ArgKind::None:
        if (arg) fail(method + " takes no argument");
        break;
      case ArgKind::Int:
        if (!arg || !arg->is_number_integer()) fail(method + " takes an integer");
        if (!FitsInt(*arg)) fail(method + " takes an integer, and " + argText + " is out of range");
        pc.arg = arg->get<int>();
        break;
      case ArgKind::Float:
        if (!arg || !arg->is_number()) fail(method + " takes a number");
        if (!FitsFloat(*arg)) fail(method + " takes a number, and " + argText + " is out of range");
        // An integer such as 5 is accepted and stored as the float 5, not as an int.
        pc.arg = arg->get<float>();
        break;
      case ArgKind::Bool:
        if (!arg || !arg->is_boolean()) fail(method + " takes true or false");
        pc.arg = arg->get<bool>();
        break;
      case ArgKind::String:
        if (!arg || !arg->is_string()) fail(method + " takes a string");
        pc.arg = arg->get<std::string>();
        break;
    }
    // Both pointers lead into the registry, whose entries stay put, so the call can keep them for
    // as long as the list lives.
    pc.targetType = info;
    pc.method = m;
    list.AddPersistent(std::move(pc));
  }
  (void)base;
}

}  // namespace eng
