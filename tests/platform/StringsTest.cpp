// [Services][Strings] the language tables: every language has every key and
// no other, the language comes from the stored choice or the system's locale,
// and a missing text shows its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/resources/Resources.h"
#include "platform/services/DateTime.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Strings.h"

namespace {

namespace fs = std::filesystem;

// English serves as the reference table. The two differences run in opposite directions, so a key
// a language lacks and a key only that language has are reported separately.
TEST(Strings, EveryLanguageHasExactlyTheKeysOfEveryOther) {
  const std::vector<std::string> english = eng::Strings::Keys("en");
  // Stops here if the English table is empty or tiny; otherwise languages that failed to load in
  // the same way would match it with nothing compared.
  ASSERT_GT(english.size(), 100u) << "the English table did not load from " << eng::Strings::Folder();
  for (const std::string_view code : eng::Strings::kCodes) {
    SCOPED_TRACE(std::string(code));
    const std::vector<std::string> keys = eng::Strings::Keys(code);
    std::vector<std::string> missing, stray;
    // set_difference needs both ranges sorted alike, so this relies on Keys returning its keys in
    // sorted order.
    std::set_difference(english.begin(), english.end(), keys.begin(), keys.end(), std::back_inserter(missing));
    std::set_difference(keys.begin(), keys.end(), english.begin(), english.end(), std::back_inserter(stray));
    EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
    EXPECT_TRUE(stray.empty()) << "stray: " << testing::PrintToString(stray);
    // The key was just listed from this same table, which is why the result is dereferenced
    // without a null check.
    for (const std::string& key : keys) EXPECT_FALSE(eng::Strings::FindIn(code, key)->empty()) << key;
  }
}

TEST(Strings, EveryTextKeepsThePlaceholdersOfItsEnglishText) {
  for (const std::string& key : eng::Strings::Keys("en")) {
    const std::string& english = *eng::Strings::FindIn("en", key);
    for (const std::string_view code : eng::Strings::kCodes) {
      const std::string* text = eng::Strings::FindIn(code, key);
      // A key this language lacks is reported by the test above; here it is skipped, as there is
      // no text to search.
      if (!text) continue;
      // Compares presence only, not how often: a translation may use {0} twice where English uses
      // it once.
      for (const char* mark : {"{0}", "{1}", "<3", "\n"})
        EXPECT_EQ(english.find(mark) != std::string::npos, text->find(mark) != std::string::npos)
            << code << " " << key << ": " << mark;
    }
  }
}

TEST(Strings, ALanguageComesFromTheStoredChoiceElseTheSystemsLocale) {
  // The language part must match whole and in any case: "EN_gb" gives en, but "rom" is not ro. A
  // stored 3 beats ro_RO and gives fr, while 99 and -2 are no valid index, so the locale decides.
  const struct {
    const char* locale;
    int stored;  // -1: nothing stored
    const char* expected;
  } cases[] = {
      {"ro_RO.UTF-8", -1, "ro"}, {"es_MX", -1, "es"},  {"fr_CA@euro", -1, "fr"}, {"de", -1, "de"},
      {"de-AT", -1, "de"},       {"EN_gb", -1, "en"},  {"C", -1, "en"},          {"POSIX", -1, "en"},
      {"", -1, "en"},            {"it_IT", -1, "en"},  {"rom", -1, "en"},        {"ro_RO", 3, "fr"},
      {"ro_RO", 99, "ro"},       {"ro_RO", -2, "ro"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " stored " + std::to_string(c.stored));
    eng::ScopedPrefs prefs;
    if (c.stored != -1) eng::Prefs::SetInt(eng::Strings::kPrefsKey, c.stored);
    eng::Strings::ChooseAtStart(c.locale);
    EXPECT_EQ(eng::Strings::Code(), c.expected);
    // The first start keeps what it found; a valid stored choice stays as it was.
    const int index = eng::Strings::IndexOf(c.expected);
    // Valid indexes are 0 to 4. With "ro_RO" and 99 stored, the bad value is replaced by the index
    // of ro.
    EXPECT_EQ(eng::Prefs::GetInt(eng::Strings::kPrefsKey, -1), c.stored >= 0 && c.stored < 5 ? c.stored : index);
  }
}

TEST(Strings, HeadlessRunsAndTestsNeverReadTheLocale) {
  eng::ScopedPrefs prefs;
  // Starts from a language other than English, so that the switch back to English can be seen.
  eng::Strings::SetLanguage("de");
  eng::Strings::UseStoredOrEnglish();
  EXPECT_EQ(eng::Strings::Code(), "en");
  EXPECT_FALSE(eng::Prefs::HasKey(eng::Strings::kPrefsKey)) << "nothing is stored";
  eng::Prefs::SetInt(eng::Strings::kPrefsKey, 1);
  eng::Strings::UseStoredOrEnglish();
  EXPECT_EQ(eng::Strings::Code(), "ro");
}

TEST(Strings, AChoiceIsStoredAndAnUnknownCodeChangesNothing) {
  eng::ScopedPrefs prefs;
  eng::ScopedLogCapture log;
  // The counter is static and may already have moved, so the test compares with this value instead
  // of a fixed number.
  const int before = eng::Strings::Generation();
  EXPECT_TRUE(eng::Strings::Choose("es"));
  EXPECT_GT(eng::Strings::Generation(), before);
  EXPECT_EQ(eng::Prefs::GetInt(eng::Strings::kPrefsKey), 2);
  EXPECT_EQ(eng::Strings::Get("common.yes"), "Sí");
  EXPECT_FALSE(eng::Strings::Choose("xx"));
  EXPECT_EQ(eng::Strings::Code(), "es");
  EXPECT_EQ(eng::Prefs::GetInt(eng::Strings::kPrefsKey), 2);
}

TEST(Strings, AMissingTextFallsBackToEnglishThenShowsItsKey) {
  const fs::path dir = fs::path(testing::TempDir()) / "strings-fallback";
  fs::create_directories(dir);
  // English has all three keys, Romanian only "a", German is no JSON and French gets no file. Each
  // temporary stream closes at the end of its statement, so the text is on disk before SetFolder.
  std::ofstream(dir / "en.json") << R"({"a": "A", "b": "B {0}+{1}={2} {9}", "n": 5})";
  std::ofstream(dir / "ro.json") << R"({"a": "Ă"})";
  std::ofstream(dir / "de.json") << "not json";
  // The folder is static state; without putting it back at the end, later tests would read these
  // small tables.
  const std::string previous = eng::Strings::Folder();
  eng::ScopedLogCapture log;
  eng::Strings::SetFolder(dir.string());
  eng::Strings::SetLanguage("ro");
  EXPECT_EQ(eng::Strings::Get("a"), "Ă");
  EXPECT_EQ(eng::Strings::Get("b"), "B {0}+{1}={2} {9}") << "English when the language lacks it";
  EXPECT_EQ(eng::Strings::Format("b", {"1", "2"}), "B 1+2={2} {9}") << "only the arguments given are put in";
  EXPECT_EQ(eng::Strings::Get("n"), "n") << "a number is no text";
  // Asked for twice on purpose, so that the count of one log line below proves the second miss
  // stays silent.
  EXPECT_EQ(eng::Strings::Get("zzz"), "zzz");
  EXPECT_EQ(eng::Strings::Get("zzz"), "zzz");
  eng::Strings::SetLanguage("de");
  EXPECT_EQ(eng::Strings::Get("a"), "A") << "an unreadable table is an empty one";
  eng::Strings::SetLanguage("fr");
  EXPECT_EQ(eng::Strings::Get("a"), "A") << "a missing table too";
  const auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Strings: no text for 'zzz'"), 1) << "logged once";
  eng::Strings::SetFolder(previous);
}

TEST(Strings, MonthNamesAreThePlayersLanguage) {
  // Nothing sets a language before this check, so it relies on English being current when the test
  // starts.
  EXPECT_EQ(eng::DateTime::MonthName(3), "March");
  eng::Strings::SetLanguage("ro");
  EXPECT_EQ(eng::DateTime::MonthName(3), "martie");
  eng::Strings::SetLanguage("fr");
  // The û takes two bytes in UTF-8, so the three letters "aoû" are four bytes and a cut after
  // three bytes would split the last one.
  EXPECT_EQ(eng::DateTime::MonthName(8), "août");
  // The short name is three letters, never half of one.
  EXPECT_EQ(eng::DateTime::Date(2026, 8, 1).Format("MMM"), "aoû");
  eng::Strings::SetLanguage("de");
  EXPECT_EQ(eng::DateTime::Date(2026, 3, 1).Format("d MMMM yyyy"), "1 März 2026");
  // Months run from 1 to 12; a number outside gives an empty name.
  EXPECT_EQ(eng::DateTime::MonthName(13), "");
}

}  // namespace
