// ScreenBoxes: the on-screen rectangles the runner's `inspect` writes
// ("screenRect": [x, y, w, h] in the screenshot's pixels), for layout tests.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

inline Box BoxOf(const nlohmann::json& rect) {
  return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

// More than half a pixel of overlap both ways: edges that only touch do not count.
inline bool Overlap(const Box& a, const Box& b) {
  const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0.5 && h > 0.5;
}

// Every active object under `node` whose inspected JSON `usable` accepts, with
// its path and on-screen box.
template <typename Usable>
void Controls(const nlohmann::json& node, const std::string& path, std::vector<std::pair<std::string, Box>>& out,
              const Usable& usable) {
  if (!node.value("activeInHierarchy", false)) return;
  const std::string here = path.empty() ? node["name"].get<std::string>() : path + "/" + node["name"].get<std::string>();
  if (node.contains("screenRect") && usable(node)) out.emplace_back(here, BoxOf(node["screenRect"]));
  for (const auto& c : node["children"]) Controls(c, here, out, usable);
}
