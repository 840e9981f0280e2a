// SceneLoader: builds a scene's objects from its JSON file.
//
// File shape:
//   { "objects": [ { "name": "Canvas", "active": true, "rect": [x, y, w, h],
//                    "scale": 1, "components": [ { "type": "Image",
//                    "sprite": "Sprites/ui/bg-makeup", "color": "#ffffffff" } ],
//                    "children": [ ... ] } ] }
// A missing rect fills the parent. A sprite or clip with no file is null. Object and component references are slash
// paths from a top-level object ("Canvas/ItemPanel"); a component reference
// takes the first component of the field's type on that object. A button's
// "onClick" is a list of { "target": path, "component": type, "method": name,
// "arg": value } (component "GameObject" with method "SetActive" toggles the
// target). Any error names the file and the place in it.
//
// An object entry { "prefab": "ExitDialog", "name": "Exit", "rect": [...],
// "active": false, "scale": 1 } builds prefabs/ExitDialog.json in its place;
// the entry's keys (all optional but "prefab") win over the prefab root's.
// References inside a prefab file are paths from its own root; the rest of
// the scene reaches the placed objects by their paths in the scene
// ("Canvas/Exit/Yes").
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

class ClickList;
class JsonValue;

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits on what one scene or prefab file may build, so that a hostile or broken
// file is a clear error rather than a crash or an exhausted machine.
inline constexpr int kMaxSceneDepth = 64;          // objects inside objects
inline constexpr int kMaxSceneObjects = 100000;    // objects per file, prefabs included
inline constexpr std::size_t kMaxObjectNameBytes = 256;
inline constexpr std::size_t kMaxListedMissing = 100;  // missing sprites or clips listed per file

// Handed to custom field parsers: resolves paths and reports errors with the
// current place in the file.
//
// The place is kept as a chain of object levels (each built once, when the
// object is entered) plus a short tail inside the current object (" components[1]
// (Image).sprite"); the text is composed only when an error or a log line needs
// it. Paths resolve through an index of every object by parent and name, so each
// reference costs the length of its path, not the number of objects.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  GameObject* ResolveObject(const std::string& path);
  [[noreturn]] void Fail(const std::string& message) const;
  // "objects[0] 'Canvas' children[3] 'Canvas/Items' components[1] (SelectItemMenu).Particles"
  std::string where() const;

  // A saved place, to come back to.
  struct Mark {
    int object = -1;
    std::string tail;
  };
  Mark mark() const { return {object_, tail_}; }
  void Restore(const Mark& m) {
    object_ = m.object;
    tail_ = m.tail;
  }
  // Sets the place inside the current object (replacing the tail), or adds to it.
  void SetTail(std::string tail) { tail_ = std::move(tail); }
  void AddTail(std::string_view more) { tail_ += more; }
  // The object named `name` at the current place becomes the current object.
  void EnterObject(const std::string& name);

  // Registers `o`, named `name`, under the path-index node `parent` (0 for the
  // top level); returns its own node. Fails past kMaxSceneObjects.
  int RegisterObject(int parent, const std::string& name, GameObject* o);
  int objectCount() const { return objectCount_; }

  // Sprites and clips named by the scene that have no file (allowed, read
  // as null and logged on load; tests check the packaged scenes have none).
  std::vector<std::string> missingSprites;
  std::vector<std::string> missingClips;

  // Notes a missing sprite or clip at the current place; past kMaxListedMissing
  // only counts it.
  void NoteMissing(std::vector<std::string>& list, const std::string& what);
  int unlistedMissing = 0;

  std::string file_;

 private:
  struct Level {
    int parent;        // index in levels_, -1 at the top
    std::string text;  // the place before the object ("objects[0]", " children[3]")
    std::string name;
  };
  struct PathNode {
    GameObject* first = nullptr;
    int count = 0;
  };
  int Child(int parent, std::string_view segment, bool create);

  std::vector<Level> levels_;
  int object_ = -1;
  std::string tail_;
  std::vector<PathNode> pathNodes_ = std::vector<PathNode>(1);  // node 0: the top level
  std::unordered_map<std::string, int> pathIndex_;                // parent node + segment -> node
  int objectCount_ = 0;
};

struct LoadedScene {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<std::string> missingSprites;
  std::vector<std::string> missingClips;
};

class SceneLoader {
 public:
  // Throws SceneError naming the file and the place in it.
  static LoadedScene LoadFile(const std::string& file);
  static LoadedScene LoadText(const std::string& text, const std::string& fileLabel);
  // Builds the prefab NAME (<scene folder>/prefabs/NAME.json, one top-level
  // object) as the last child of parent, or as a top-level object of the
  // current world's scene when parent is null; its Awake/OnEnable run at once
  // if it lands in the active hierarchy. A failure is logged and gives null.
  static GameObject* LoadPrefab(const std::string& name, GameObject* parent);
};

// Used by Button's "onClick" field.
void ParseClickList(ClickList& list, const JsonValue& value, LoadContext& context);

}  // namespace eng
