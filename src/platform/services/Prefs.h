#pragma once
// The preferences store: a few int and float values that survive restarts
// ("MusicVolume", "Age", "AdsOn" ...). Game code uses the static facade; the values
// live in memory and reach the backend on Save(), or on Flush() when something
// changed. The frame loop flushes through FlushDebounced, at most once per
// kFlushInterval, so a dragged volume slider does not rewrite the file every
// frame; focus loss and quit flush at once, and Save() always writes now. A key holds one type: reading an int key with GetFloat (or the reverse)
// gives the default. Main thread only.

#include <map>
#include <memory>
#include <string>

namespace eng {

struct PrefsData {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  bool operator==(const PrefsData&) const = default;
};

class IPrefsStore {
 public:
  virtual ~IPrefsStore() = default;
  // The values as last saved (or as found when the store was opened).
  virtual PrefsData Load() = 0;
  virtual bool Save(const PrefsData& data) = 0;
};

// Test double: keeps the saved values in memory and counts the saves.
class MemoryPrefsStore : public IPrefsStore {
 public:
  MemoryPrefsStore() = default;
  explicit MemoryPrefsStore(PrefsData initial) : saved_(std::move(initial)) {}
  PrefsData Load() override { return saved_; }
  bool Save(const PrefsData& data) override;

  const PrefsData& Saved() const { return saved_; }
  int SaveCount() const { return saveCount_; }

 private:
  PrefsData saved_;
  int saveCount_ = 0;
};

// The desktop store: a JSON file {"ints":{...},"floats":{...}}, read when the
// store is made and replaced atomically on every save. Two copies of the game
// may share the file: a save takes the data folder's write lock, reads the
// file again and changes only the keys whose values differ from what this
// store last read or wrote, so another copy's changes survive; Load() then
// gives the merged values. A file that cannot be read
// or understood is moved aside to "<name>.corrupt" (or ".corrupt-N" when that is
// taken), never deleted, and the store starts empty.
class FilePrefsStore : public IPrefsStore {
 public:
  explicit FilePrefsStore(std::string path);
  PrefsData Load() override { return data_; }
  bool Save(const PrefsData& data) override;

  // The file text for `data`, and the reverse (nothing for text it cannot use).
  static std::string Serialize(const PrefsData& data);
  static bool Parse(const std::string& text, PrefsData& out);

 private:
  void MoveAside();
  std::string path_;
  PrefsData data_;
  bool keepOffFile_ = false;
};

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.f);
  static void SetInt(const std::string& key, int value);
  // A NaN or infinite value is refused with a log line; the key keeps its value.
  static void SetFloat(const std::string& key, float value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes every value to the backend now. False (and a log line) on failure; the
  // values stay marked as changed so a later Flush tries again.
  static bool Save();
  // Saves now, but only when something changed since the last save (focus
  // loss, scene code that wants the change on disk).
  static void Flush();
  // The frame loop's flush: like Flush, but no sooner than kFlushInterval
  // seconds (of game time, `now`) after the previous save, so changes made in
  // a burst reach the disk within a second in one write.
  static void FlushDebounced(double now);
  static constexpr double kFlushInterval = 1.0;
  static bool IsDirty();

  // Installs `store` and loads its values; null installs an empty MemoryPrefsStore.
  // Unsaved changes are saved to the old store first, which is handed back.
  static std::unique_ptr<IPrefsStore> SetBackend(std::unique_ptr<IPrefsStore> store);
  // The desktop set-up: a FilePrefsStore on "prefs.json" in the data folder.
  static void UseDataFolder();
};

// For tests: a fresh store (by default an empty MemoryPrefsStore) for the scope;
// the previous store and its values come back afterwards.
class ScopedPrefs {
 public:
  explicit ScopedPrefs(std::unique_ptr<IPrefsStore> store = nullptr);
  ~ScopedPrefs();
  ScopedPrefs(const ScopedPrefs&) = delete;
  ScopedPrefs& operator=(const ScopedPrefs&) = delete;

 private:
  std::unique_ptr<IPrefsStore> previous_;
};

}  // namespace eng
