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
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

class ClickList;
class JsonValue;

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Handed to custom field parsers: resolves paths and reports errors with the
// current place in the file.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  GameObject* ResolveObject(const std::string& path);
  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& where() const { return where_; }

  // Sprites and clips named by the scene that have no file (allowed, read
  // as null and logged on load; tests check the packaged scenes have none).
  std::vector<std::string> missingSprites;
  std::vector<std::string> missingClips;

  // Loader state: the file, the place being read, every object by full path.
  std::string file_;
  std::string where_;
  std::vector<std::pair<std::string, GameObject*>> paths_;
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
