/*
 * Keeps int and float settings in memory and saves them through a replaceable store. Setters
 * change the working copy in PrefsState and mark it dirty; Flush, FlushDebounced or Save then
 * hands the whole copy to the store and loads back what the store now holds. FilePrefsStore keeps
 * the data as JSON and merges its changes with those another running copy has written, using data_
 * as the last state known from the file. A key lives in either the int or the float map, not both.
 */
#include "platform/services/Prefs.h"

#include <cmath>
#include <limits>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/services/DataFolder.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace eng {

using nlohmann::json;

// ---------------------------------------------------------------------------
// [SECTION] MemoryPrefsStore

bool MemoryPrefsStore::Save(const PrefsData& data) {
  saved_ = data;
  ++saveCount_;
  return true;
}

// ---------------------------------------------------------------------------
// [SECTION] FilePrefsStore

FilePrefsStore::FilePrefsStore(std::string path) : path_(std::move(path)) {
  IFileSystem& fs = FileSystem::Get();
  const std::optional<std::string> text = fs.ReadAll(path_, MaxBytesOf(FileKind::Prefs));
  // A missing file is a normal first start and leaves the defaults; only a file that exists but
  // cannot be read is moved away.
  if (!text) {
    if (fs.Exists(path_)) MoveAside();  // there, but unreadable
    return;
  }
  if (!Parse(*text, data_)) {
    data_ = {};
    MoveAside();
  }
}

void FilePrefsStore::MoveAside() {
  IFileSystem& fs = FileSystem::Get();
  std::string aside = path_ + ".corrupt";
  // Earlier rescued files are kept: the names tried are ".corrupt", ".corrupt-1", ".corrupt-2" and
  // so on.
  for (int n = 1; fs.Exists(aside); ++n) aside = path_ + ".corrupt-" + std::to_string(n);
  if (fs.Rename(path_, aside)) {
    Log("Prefs: " + path_ + " could not be read; moved it to " + aside + " and started with defaults");
  } else {
    // Saving would replace the only copy of the bad file, so this store stays read-only.
    keepOffFile_ = true;
    Log("Prefs: " + path_ + " could not be read or moved aside; started with defaults and will not save");
  }
}

std::string FilePrefsStore::Serialize(const PrefsData& data) {
  json root = {{"ints", json::object()}, {"floats", json::object()}};
  for (const auto& [key, value] : data.ints) root["ints"][key] = value;
  for (const auto& [key, value] : data.floats) {
    // JSON has no NaN or infinity; such a value would read back as null.
    if (std::isfinite(value)) root["floats"][key] = value;
  }
  // Compact output. The replace handler swaps invalid UTF-8 for a replacement character where the
  // default would throw.
  return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

// All or nothing: values collect in a local copy, and `out` changes only when the whole text is
// good. A missing section counts as empty, so "{}" is valid.
bool FilePrefsStore::Parse(const std::string& text, PrefsData& out) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Without exceptions a syntax error gives a discarded value, which is not an object and so fails
  // here too.
  if (!root.is_object()) return false;
  PrefsData data;
  if (const auto it = root.find("ints"); it != root.end()) {
    if (!it->is_object()) return false;
    for (const auto& [key, value] : it->items()) {
      // The parser stores numbers without a minus sign as unsigned, and is_number_integer is true
      // for both kinds. So -5 is handled here and 5 in the next branch.
      if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        data.ints[key] = static_cast<int>(v);
      } else if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // Checked before the cast: 2147483647 passes, 2147483648 makes the whole file invalid
        // instead of wrapping round.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        data.ints[key] = static_cast<int>(v);
      } else {
        return false;
      }
    }
  }
  if (const auto it = root.find("floats"); it != root.end()) {
    if (!it->is_object()) return false;
    for (const auto& [key, value] : it->items()) {
      if (!value.is_number()) return false;
      const double v = value.get<double>();
      // Refuses a value such as 1e300, which a double holds but a float cannot.
      if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
      if (data.ints.count(key) != 0) return false;  // one key, one type
      data.floats[key] = static_cast<float>(v);
    }
  }
  out = std::move(data);
  return true;
}

namespace {

// Puts `key` in `to` as it stands in `from` (or takes it out).
void CopyKey(const std::string& key, const PrefsData& from, PrefsData& to) {
  // Both maps are cleared first, so a key that changed from int to float does not remain in both.
  to.ints.erase(key);
  to.floats.erase(key);
  if (const auto it = from.ints.find(key); it != from.ints.end()) to.ints[key] = it->second;
  if (const auto it = from.floats.find(key); it != from.floats.end()) to.floats[key] = it->second;
}

bool SameKey(const std::string& key, const PrefsData& a, const PrefsData& b) {
  const auto ai = a.ints.find(key), bi = b.ints.find(key);
  const auto af = a.floats.find(key), bf = b.floats.find(key);
  // Same means absent from both sides, or present in both with equal values; a key deleted on one
  // side therefore counts as changed. The iterators are read only once both are known to be valid.
  const bool intsSame = (ai == a.ints.end()) == (bi == b.ints.end()) && (ai == a.ints.end() || ai->second == bi->second);
  const bool floatsSame =
      (af == a.floats.end()) == (bf == b.floats.end()) && (af == a.floats.end() || af->second == bf->second);
  return intsSame && floatsSame;
}

}  // namespace

// Merges three states: `data` (ours now), data_ (the file as last known) and the file as it is. If
// data_ has a=1, b=2, we set a=5 and another copy saved b=7, only `a` differs between `data` and
// data_, so the file gets a=5, b=7.
bool FilePrefsStore::Save(const PrefsData& data) {
  if (keepOffFile_) {
    Log("Prefs: not saving over " + path_ + ", which could not be moved aside");
    return false;
  }
  // Another copy of the game may have saved since this one read the file:
  // under the folder's lock, read it again and change only the keys this
  // copy changed, so its changes (a withdrawn consent) stay.
  const FileLock lock = LockFolderForWriting(DirectoryOf(path_));
  if (lock.state() == FileLock::State::Busy) {
    Log("Prefs: " + path_ + " is being written by another copy of the game; not saved");
    return false;
  }
  IFileSystem& fs = FileSystem::Get();
  PrefsData merged = data;  // nothing on disk to merge with: all of ours
  if (const std::optional<std::string> text = fs.ReadAll(path_, MaxBytesOf(FileKind::Prefs))) {
    PrefsData onDisk;
    if (Parse(*text, onDisk)) {
      merged = std::move(onDisk);
      std::vector<std::string> keys;
      // Keys come from both states because one deleted here is found only in data_. A key listed
      // twice does no harm, as copying it again gives the same result.
      for (const PrefsData* d : {&data, static_cast<const PrefsData*>(&data_)}) {
        for (const auto& kv : d->ints) keys.push_back(kv.first);
        for (const auto& kv : d->floats) keys.push_back(kv.first);
      }
      for (const std::string& key : keys)
        if (!SameKey(key, data, data_)) CopyKey(key, data, merged);
    } else {
      // With the damaged file out of the way, `merged` is still all of our data and goes into a
      // new file.
      MoveAside();
    }
  } else if (fs.Exists(path_)) {
    MoveAside();
  }
  // MoveAside may have just failed and set this flag; writing now would destroy the file it could
  // not move.
  if (keepOffFile_) return false;
  if (!WriteFileAtomic(fs, path_, Serialize(merged))) return false;
  // Moves on only after a successful write. After a failure the old state stays, so the next save
  // finds the same changes again.
  data_ = std::move(merged);
  return true;
}

// ---------------------------------------------------------------------------
// [SECTION] Prefs facade

namespace {

struct PrefsState {
  // Settings live in memory only until SetBackend or UseDataFolder installs another store.
  std::unique_ptr<IPrefsStore> store = std::make_unique<MemoryPrefsStore>();
  PrefsData data;
  bool dirty = false;
  // After a failed save Flush waits for the next change instead of retrying (and
  // logging) every frame.
  bool flushMayRetry = true;
  // Game time of the last save through FlushDebounced or Save; none yet.
  double lastSaveAt = -1e300;
  // Last time given to FlushDebounced; Save has no clock of its own and uses this one.
  double now = 0.0;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// A new change also lifts the pause that a failed save put on flushing.
void MarkChanged() {
  State().dirty = true;
  State().flushMayRetry = true;
}

// The file format cannot hold a key that is not valid UTF-8.
bool IsStorableKey(const std::string& key) {
  try {
    (void)json(key).dump();
    return true;
  } catch (const json::exception&) {
    Log("Prefs: refused a key that is not valid UTF-8");
    return false;
  }
}

}  // namespace

bool Prefs::HasKey(const std::string& key) {
  const PrefsData& d = State().data;
  return d.ints.count(key) != 0 || d.floats.count(key) != 0;
}

int Prefs::GetInt(const std::string& key, int def) {
  const PrefsData& d = State().data;
  const auto it = d.ints.find(key);
  // A key stored as a float is not converted; asking for it as an int gives `def`.
  return it == d.ints.end() ? def : it->second;
}

float Prefs::GetFloat(const std::string& key, float def) {
  const PrefsData& d = State().data;
  const auto it = d.floats.find(key);
  return it == d.floats.end() ? def : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  if (!IsStorableKey(key)) return;
  PrefsData& d = State().data;
  const bool wasFloat = d.floats.erase(key) != 0;
  const auto [it, inserted] = d.ints.try_emplace(key, value);
  // Setting the value a key already has is no change and causes no save. try_emplace leaves an
  // existing value alone, so the old one can still be compared here.
  if (inserted || wasFloat || it->second != value) {
    it->second = value;
    MarkChanged();
  }
}

void Prefs::SetFloat(const std::string& key, float value) {
  // Refused before anything is erased, so the key keeps its earlier value.
  if (!std::isfinite(value)) {
    Log("Prefs: refused a value that is not a finite number for \"" + key + "\"");
    return;
  }
  if (!IsStorableKey(key)) return;
  PrefsData& d = State().data;
  const bool wasInt = d.ints.erase(key) != 0;
  const auto [it, inserted] = d.floats.try_emplace(key, value);
  if (inserted || wasInt || it->second != value) {
    it->second = value;
    MarkChanged();
  }
}

void Prefs::DeleteKey(const std::string& key) {
  PrefsData& d = State().data;
  // Deleting an unknown key erases nothing and leaves the state clean.
  if (d.ints.erase(key) + d.floats.erase(key) != 0) MarkChanged();
}

void Prefs::DeleteAll() {
  PrefsData& d = State().data;
  if (d.ints.empty() && d.floats.empty()) return;
  d = {};
  MarkChanged();
}

bool Prefs::Save() {
  PrefsState& s = State();
  // Set before the outcome is known, so a failed attempt also starts a new interval.
  s.lastSaveAt = s.now;
  if (s.store->Save(s.data)) {
    // What the store holds now: ours, and what another copy saved meanwhile.
    s.data = s.store->Load();
    s.dirty = false;
    s.flushMayRetry = true;
    return true;
  }
  s.flushMayRetry = false;
  Log("Prefs: saving failed; changes are kept in memory");
  return false;
}

void Prefs::Flush() {
  const PrefsState& s = State();
  // Does not wait for the interval, but still skips a save that failed with no change since.
  if (s.dirty && s.flushMayRetry) Save();
}

void Prefs::FlushDebounced(double now) {
  PrefsState& s = State();
  // A clock that went back (a new engine in tests) starts the interval again.
  if (now < s.lastSaveAt) s.lastSaveAt = -1e300;
  s.now = now;
  // After a save at 20.0, a change waits until `now` reaches 20.0 + kFlushInterval; further
  // changes in between go out in the same save.
  if (!s.dirty || !s.flushMayRetry || now - s.lastSaveAt < kFlushInterval) return;
  Save();
}

bool Prefs::IsDirty() { return State().dirty; }

std::unique_ptr<IPrefsStore> Prefs::SetBackend(std::unique_ptr<IPrefsStore> store) {
  PrefsState& s = State();
  // Must come before the swap: pending changes belong to the old store, and the working copy is
  // replaced by the new store's data below.
  if (s.dirty) Save();
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  std::swap(store, s.store);
  s.data = s.store->Load();
  s.dirty = false;
  s.flushMayRetry = true;
  s.lastSaveAt = -1e300;
  return store;
}

void Prefs::UseDataFolder() {
  // Without a path the current store stays in place.
  if (const std::optional<std::string> path = DataFolder::PathOf(kFileName)) {
    SetBackend(std::make_unique<FilePrefsStore>(*path));
  }
}

// ---------------------------------------------------------------------------
// [SECTION] ScopedPrefs

ScopedPrefs::ScopedPrefs(std::unique_ptr<IPrefsStore> store)
    : previous_(Prefs::SetBackend(store ? std::move(store) : std::make_unique<MemoryPrefsStore>())) {}

// Unsaved changes go to the scope's own store, which is then dropped, and the earlier store's data
// is loaded again.
ScopedPrefs::~ScopedPrefs() { Prefs::SetBackend(std::move(previous_)); }

}  // namespace eng
