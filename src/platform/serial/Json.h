// The scene file's JSON values, for engine code that parses custom fields.
// Game code never includes this.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

// Whether a JSON number converts to float or int without leaving its range
// (a double past float's range, or a 64-bit integer past int's, has no such value).
inline bool FitsFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
inline bool FitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const auto x = v.get<std::int64_t>();
  return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
}

class JsonValue {
 public:
  explicit JsonValue(const nlohmann::json& j) : json(j) {}
  const nlohmann::json& json;
};

}  // namespace eng
