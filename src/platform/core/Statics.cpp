/*
 * Holds a registry of lists by owner name, whose entries are closures over the declared variables.
 * Each capture copies its variable and returns a function that puts the copy back; Snapshot stores
 * those functions and Restore calls them. Before a snapshot the values have nothing to put back,
 * though the restore steps still run. WriteState and Entries walk the same map, so their output
 * follows name order.
 */
#include "platform/core/Statics.h"

#include <algorithm>
#include <map>

namespace eng {

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<Statics::List>> lists;  // by name: the state's order
  bool snapshotTaken = false;
};
Registry& registry() {
  // Built on first use, so a Declare during another translation unit's static initialisation finds
  // it ready whatever the order.
  static Registry r;
  return r;
}
}  // namespace

Statics::List& Statics::Declare(const std::string& owner) {
  auto& slot = registry().lists[owner];
  if (!slot) slot = std::make_unique<List>(owner);
  return *slot;
}

Statics::List& Statics::List::Add(std::string key, Capture capture, std::function<void(StateWriter&, std::string_view)> write,
                                  std::function<void()> change) {
  Value v{std::move(key), std::move(capture), {}, std::move(write), std::move(change)};
  // Declared after the snapshot (a library loaded late): its value now is its start.
  if (registry().snapshotTaken) v.restore = v.capture();
  values_.push_back(std::move(v));
  return *this;
}

Statics::List& Statics::List::Shown(std::function<void(StateWriter&)> write) {
  shown_.push_back(std::move(write));
  return *this;
}

Statics::List& Statics::List::OnRestore(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

void Statics::Snapshot() {
  Registry& r = registry();
  for (auto& [name, list] : r.lists)
    for (auto& v : list->values_) v.restore = v.capture();
  r.snapshotTaken = true;
}

void Statics::Restore() {
  Registry& r = registry();
  for (auto& [name, list] : r.lists)
    for (auto& v : list->values_)
      if (v.restore) v.restore();
  // A separate pass, so a step may read another class's values and find them already restored.
  for (auto& [name, list] : r.lists)
    for (auto& step : list->steps_) step();
}

void Statics::WriteState(StateWriter& writer) {
  for (const auto& [name, list] : registry().lists) {
    // A list holding only values without a writer would otherwise leave an empty section.
    const bool writes = !list->shown_.empty() ||
                        std::any_of(list->values_.begin(), list->values_.end(), [](const auto& v) { return bool(v.write); });
    if (!writes) continue;
    writer.Begin(name);
    for (const auto& v : list->values_)
      if (v.write) v.write(writer, v.key);
    for (const auto& shown : list->shown_) shown(writer);
    writer.End();
  }
}

std::vector<Statics::Entry> Statics::Entries() {
  std::vector<Entry> out;
  for (const auto& [name, list] : registry().lists)
    for (const auto& v : list->values_) out.push_back({name, v.key, bool(v.write), bool(v.change)});
  return out;
}

// Returns false for an unknown owner, an unknown key, or a value declared with no way to change
// it.
bool Statics::Change(const std::string& owner, const std::string& key) {
  auto it = registry().lists.find(owner);
  if (it == registry().lists.end()) return false;
  for (auto& v : it->second->values_)
    if (v.key == key && v.change) {
      v.change();
      return true;
    }
  return false;
}

std::size_t Statics::stepCount() {
  std::size_t n = 0;
  for (const auto& [name, list] : registry().lists) n += list->steps_.size();
  return n;
}

}  // namespace eng
