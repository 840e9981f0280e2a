// The scene file's JSON values, for engine code that parses custom fields.
// Game code never includes this.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class JsonValue {
 public:
  explicit JsonValue(const nlohmann::json& j) : json(j) {}
  const nlohmann::json& json;
};

}  // namespace eng
