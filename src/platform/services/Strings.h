#pragma once
// The player's language and the texts in it. Each language has one table,
// <folder>/<code>.json, a flat JSON object from key to UTF-8 text; game code
// and scene labels ask for a text by key ("settings.title") and never hold
// a translation themselves. Tables load the first time they are needed.
//
// The language is one of kCodes. At first start it comes from the system
// (ChooseAtStart with the locale name, "ro_RO.UTF-8" or "de-DE"), and the
// choice is kept in the preferences under kPrefsKey as its index in kCodes;
// later starts take the stored one. The settings window changes it with
// Choose. Generation() goes up with every change, so a label that shows a
// keyed text can notice a switch cheaply. Main thread only.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Strings {
 public:
  static constexpr std::array<std::string_view, 5> kCodes{"en", "ro", "es", "fr", "de"};
  static constexpr const char* kPrefsKey = "Language";
  // The tables' folder under the assets' root.
  static constexpr const char* kFolderName = "lang";

  // Where the tables are; forgets the ones already loaded.
  static void SetFolder(std::string dir);
  static const std::string& Folder();

  // The text of `key` in the current language, else in English, else the key
  // itself (logged once per key), so a missing text shows and is found.
  static const std::string& Get(std::string_view key);
  // The same with "{0}", "{1}", ... replaced by the arguments in order.
  static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
  // The text in the current language or English; null when neither table has it.
  static const std::string* Find(std::string_view key);
  // The text of `key` in one language's own table (no fallback); null when absent.
  static const std::string* FindIn(std::string_view code, std::string_view key);
  // Every key of a language's table, sorted (empty when the table is missing or unreadable).
  static std::vector<std::string> Keys(std::string_view code);

  // The current language's code and its index in kCodes.
  static std::string_view Code();
  static int Index();
  // Index of a code in kCodes, or -1.
  static int IndexOf(std::string_view code);
  static int Generation();

  // Switches for this run only (tests, the headless runner's --lang). False,
  // with a log line, for a code not in kCodes; the language stays.
  static bool SetLanguage(std::string_view code);
  // Switches and stores the choice (the settings window).
  static bool Choose(std::string_view code);
  // The start of a run: the stored language when there is a valid one, else
  // the system's (CodeFromLocale), else English; a language found this way is stored.
  static void ChooseAtStart(std::string_view systemLocale);
  // The stored language when there is a valid one, else English; stores nothing
  // (headless runs and tests never depend on the machine's locale).
  static void UseStoredOrEnglish();

  // The language of a POSIX locale name ("ro_RO.UTF-8", "fr_CA@euro", "de")
  // or a browser language tag ("es-MX"); "" for "C", "POSIX", "" and any
  // language the game does not have.
  static std::string_view CodeFromLocale(std::string_view locale);
  // The desktop's locale for messages: the first set of LC_ALL, LC_MESSAGES, LANG.
  static std::string SystemLocaleFromEnvironment();

  // Back to English (the test guard's reset); tables and folder stay.
  static void Reset();
};

}  // namespace eng
