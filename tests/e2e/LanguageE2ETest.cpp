// [E2E][Strings] the headless runner's language: English whatever the
// machine's locale says, --lang for one run, and the settings window's choice
// stored for the next run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/RunGame.h"

namespace {

// Runs the game headless and checks its language by the code in the dumped state and by the
// wording of labels on screen. Each test writes a script into its own TempDir, runs the game with
// it and asserts the exit code before reading the JSON that the run wrote. A stored choice travels
// in data/prefs.json, so the last test hands the same directory to both of its runs.
constexpr const char* kTitle = "AgeGate/AgePanel/Panel/Title";
const std::string kSettings = "Canvas/Background/DeTestat/Settings/Main/";

// With exceptions turned off, text that is not valid JSON gives a discarded value instead of
// throwing a parse error.
nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// Sets an environment variable for the scope (the game inherits it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty optional means the variable was not set, so the destructor unsets it rather than
    // leaving it empty.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string FirstFrames(const TempDir& dir) {
  return "frames 2\nstate " + dir.Path("state.json") + "\ninspect " + kTitle + " " + dir.Path("title.json") + "\nquit\n";
}

TEST(LanguageE2E, AHeadlessRunIsEnglishWhateverTheLocaleSays) {
  // Two different locales, neither of them English, so "en" cannot have come from either variable.
  ScopedEnv all("LC_ALL", "ro_RO.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  TempDir dir;
  dir.Write("s.txt", FirstFrames(dir));
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "state.json")["Strings"]["Language"], "en");
  EXPECT_EQ(Json(dir, "title.json")["text"], "When is your birthday?");
  EXPECT_EQ(dir.Read("data/prefs.json").find("Language"), std::string::npos) << "nothing chosen, nothing stored";
}

TEST(LanguageE2E, LangPicksTheLanguageForOneRun) {
  TempDir dir;
  dir.Write("s.txt", FirstFrames(dir));
  const GameRun run = RunGame({"--lang", "fr", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "state.json")["Strings"]["Language"], "fr");
  EXPECT_EQ(Json(dir, "title.json")["text"], "C'est quand, ton anniversaire\u00a0?");
  EXPECT_EQ(dir.Read("data/prefs.json").find("Language"), std::string::npos) << "--lang is for the run only";

  const GameRun bad = RunGame({"--lang", "it"}, dir);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("bad value for --lang: 'it'"), std::string::npos) << bad.output;
}

TEST(LanguageE2E, TheSettingsChoiceIsStoredAndTheNextRunSpeaksIt) {
  TempDir dir;
  dir.Write("choose.txt", "frames 2\nclick BtnSettings\nframes 2\nselect " + kSettings + "Language 2\nframes 30\n" +
                              "inspect " + kSettings + "Title " + dir.Path("settings.json") + "\nquit\n");
  const GameRun choose = RunGame({"--scene", "Title", "--script", dir.Path("choose.txt")}, dir);
  ASSERT_EQ(choose.exitCode, 0) << choose.output;
  EXPECT_EQ(Json(dir, "settings.json")["text"], "Ajustes");
  // The list index is stored, not a language code: select 2 gives 2 here and "es" in the next run.
  EXPECT_EQ(Json(dir, "data/prefs.json")["ints"]["Language"], 2);

  dir.Write("s.txt", FirstFrames(dir));
  // No --lang here, so the stored index decides. No --scene either: the inspected label belongs to
  // the age question, which the first run skipped by starting at Title.
  const GameRun next = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(Json(dir, "state.json")["Strings"]["Language"], "es");
  EXPECT_EQ(Json(dir, "title.json")["text"], "¿Cuándo es tu cumpleaños?");
}

}  // namespace
