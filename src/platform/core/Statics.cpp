#include "platform/core/Statics.h"

#include <vector>

namespace eng {

namespace {
struct Kept {
  std::string owner;
  Statics::Capture capture;
  std::function<void()> restore;  // empty until the snapshot
};
struct Step {
  std::string owner;
  std::function<void()> run;
};
struct Registry {
  std::vector<Kept> kept;
  std::vector<Step> steps;
  bool snapshotTaken = false;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void Statics::Add(const std::string& owner, Capture capture) {
  Registry& r = registry();
  Kept k{owner, std::move(capture), {}};
  // Registered after the snapshot (a library loaded late): its value now is its start.
  if (r.snapshotTaken) k.restore = k.capture();
  r.kept.push_back(std::move(k));
}

bool Statics::OnRestore(const std::string& owner, std::function<void()> step) {
  registry().steps.push_back({owner, std::move(step)});
  return true;
}

void Statics::Snapshot() {
  Registry& r = registry();
  for (Kept& k : r.kept) k.restore = k.capture();
  r.snapshotTaken = true;
}

void Statics::Restore() {
  Registry& r = registry();
  for (Kept& k : r.kept)
    if (k.restore) k.restore();
  for (Step& s : r.steps) s.run();
}

std::size_t Statics::keptCount() { return registry().kept.size(); }
std::size_t Statics::stepCount() { return registry().steps.size(); }

}  // namespace eng
