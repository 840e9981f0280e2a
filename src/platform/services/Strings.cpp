/*
 * Looks texts up by key in one JSON table per language and keeps the index of the current
 * language, with English at index 0 as the fallback. A lookup runs from Get through Find to
 * TableAt, which loads a table on first use and caches it. SetLanguage changes the language for
 * this run and raises the generation through Switch; Choose does the same and also puts the index
 * in Prefs. Pointers and references to texts stay good until SetFolder drops the tables and the
 * list of missing keys.
 */
#include "platform/services/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace eng {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string folder;
  int index = 0;
  int generation = 0;
  // One slot per language; empty until loaded.
  std::array<std::optional<Table>, Strings::kCodes.size()> tables;
  // Keys that were asked for and found nowhere: the text shown is the key.
  Table missing;
};

State& S() {
  static State state;
  return state;
}

Table Load(std::string_view code) {
  Table out;
  if (S().folder.empty()) return out;
  const std::string path = S().folder + "/" + std::string(code) + ".json";
  const auto text = ReadFileOfKind(path, FileKind::Text);
  if (!text) {
    Log("Strings: no table at '" + path + "'");
    return out;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object, so it takes the branch below and gives an empty table.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    Log("Strings: '" + path + "' is not a JSON object");
    return out;
  }
  for (const auto& [key, value] : j.items()) {
    if (value.is_string()) {
      out.emplace(key, value.get<std::string>());
    } else {
      Log("Strings: '" + path + "': '" + key + "' is not a text");
    }
  }
  return out;
}

// A failed load is cached too, as an empty table, so a bad file is logged once and not read again
// until SetFolder clears the slot. The index must be valid in kCodes; callers catch the -1 of
// IndexOf first.
const Table& TableAt(int index) {
  auto& slot = S().tables[static_cast<std::size_t>(index)];
  if (!slot) slot = Load(Strings::kCodes[static_cast<std::size_t>(index)]);
  return *slot;
}

const std::string* Lookup(const Table& t, std::string_view key) {
  const auto it = t.find(key);
  return it == t.end() ? nullptr : &it->second;
}

// Setting the current language again leaves the generation alone, so labels that watch it have
// nothing to redo.
void Switch(int index) {
  if (index == S().index) return;
  S().index = index;
  ++S().generation;
}

}  // namespace

void Strings::SetFolder(std::string dir) {
  S().folder = std::move(dir);
  for (auto& t : S().tables) t.reset();
  S().missing.clear();
  ++S().generation;
}

const std::string& Strings::Folder() { return S().folder; }

const std::string* Strings::Find(std::string_view key) {
  if (const std::string* own = Lookup(TableAt(S().index), key)) return own;
  // At index 0 the English table has just been searched, so a second lookup could find nothing
  // new.
  return S().index == 0 ? nullptr : Lookup(TableAt(0), key);
}

const std::string* Strings::FindIn(std::string_view code, std::string_view key) {
  const int index = IndexOf(code);
  return index < 0 ? nullptr : Lookup(TableAt(index), key);
}

const std::string& Strings::Get(std::string_view key) {
  if (const std::string* text = Find(key)) return *text;
  // Find has already run, so an entry here cannot hide a text that the current language or English
  // does have. The map owns a copy of the key, which keeps the returned reference good after the
  // caller's view is gone.
  auto it = S().missing.find(key);
  if (it == S().missing.end()) {
    Log("Strings: no text for '" + std::string(key) + "'");
    it = S().missing.emplace(std::string(key), std::string(key)).first;
  }
  return it->second;
}

// Makes one pass over the pattern and does not scan inserted arguments again. With the arguments
// "a" and "b", "{1} of {0}, {2}" gives "b of a, {2}".
std::string Strings::Format(std::string_view key, std::initializer_list<std::string_view> args) {
  const std::string& pattern = Get(key);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // "{N}" with one digit N below the argument count; anything else is copied.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9' && static_cast<std::size_t>(pattern[i + 1] - '0') < args.size()) {
      out += *(args.begin() + (pattern[i + 1] - '0'));
      // Together with the loop's own step this passes the three characters of the placeholder.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::vector<std::string> Strings::Keys(std::string_view code) {
  std::vector<std::string> out;
  const int index = IndexOf(code);
  if (index < 0) return out;
  for (const auto& [key, value] : TableAt(index)) out.push_back(key);
  return out;
}

std::string_view Strings::Code() { return kCodes[static_cast<std::size_t>(S().index)]; }

int Strings::Index() { return S().index; }

int Strings::IndexOf(std::string_view code) {
  const auto it = std::find(kCodes.begin(), kCodes.end(), code);
  return it == kCodes.end() ? -1 : static_cast<int>(it - kCodes.begin());
}

int Strings::Generation() { return S().generation; }

bool Strings::SetLanguage(std::string_view code) {
  const int index = IndexOf(code);
  if (index < 0) {
    Log("Strings: no language '" + std::string(code) + "'; staying with " + std::string(Code()));
    return false;
  }
  Switch(index);
  return true;
}

bool Strings::Choose(std::string_view code) {
  if (!SetLanguage(code)) return false;
  // The stored value is a position in kCodes, so reordering that array would change the language
  // of existing players.
  Prefs::SetInt(kPrefsKey, S().index);
  return true;
}

namespace {
// The stored language's code, or "" when none (or a number out of range) is stored.
std::string_view StoredCode() {
  if (!Prefs::HasKey(Strings::kPrefsKey)) return {};
  // A key that holds a float gives the default of -1 here, which the range check then turns down.
  const int stored = Prefs::GetInt(Strings::kPrefsKey, -1);
  if (stored < 0 || stored >= static_cast<int>(Strings::kCodes.size())) return {};
  return Strings::kCodes[static_cast<std::size_t>(stored)];
}
}  // namespace

void Strings::ChooseAtStart(std::string_view systemLocale) {
  // A stored language goes through SetLanguage, not Choose, because Prefs already holds it.
  if (const std::string_view stored = StoredCode(); !stored.empty()) {
    SetLanguage(stored);
    return;
  }
  const std::string_view system = CodeFromLocale(systemLocale);
  Choose(system.empty() ? kCodes[0] : system);
  Log("Language: " + std::string(Code()) + " (system locale '" + std::string(systemLocale) + "')");
}

void Strings::UseStoredOrEnglish() {
  const std::string_view stored = StoredCode();
  SetLanguage(stored.empty() ? kCodes[0] : stored);
}

// Cuts the name at the first separator and matches the rest without regard to case: "ro_RO.UTF-8"
// gives "ro", while "C" and "POSIX" fail the length check.
std::string_view Strings::CodeFromLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view lang = locale.substr(0, end);
  if (lang.size() < 2 || lang.size() > 3) return {};
  std::string lower;
  for (const char c : lang) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  const int index = IndexOf(lower);
  // The result views kCodes, not the local string, which ends with this call.
  return index < 0 ? std::string_view() : kCodes[static_cast<std::size_t>(index)];
}

std::string Strings::SystemLocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, and the next name is tried.
    if (value && *value) return value;
  }
  return {};
}

// Raises the generation even when English is already current, unlike Switch, and leaves the stored
// choice in Prefs.
void Strings::Reset() {
  S().index = 0;
  ++S().generation;
}

}  // namespace eng
