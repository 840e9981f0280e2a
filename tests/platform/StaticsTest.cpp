// [Engine][Tests] the statics guard: every declared game-wide value is put
// back after each test, so tests do not depend on their order, and the same
// declaration is what the headless runner's `state FILE` writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/headless/GameState.h"

namespace {

struct Record {
  int count = 3;
  std::string name = "start";
  std::vector<int> items{1, 2};
  bool operator==(const Record&) const = default;
};

// A class with game-wide statics, as game code has them.
struct Shared {
  static inline int Counter = 7;
  static inline Record Look{};
  static inline int steps = 0;
};
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("Shared")
                                                          .Field("Counter", &Shared::Counter)
                                                          .Kept("Look", &Shared::Look)
                                                          .OnRestore([] { ++Shared::steps; });

nlohmann::json State() { return nlohmann::json::parse(eng::GameState::ToJson()); }

TEST(StaticsGuard, RestoreBringsBackTheValuesOfTheSnapshot) {
  Shared::Counter = 99;
  Shared::Look.name = "changed";
  Shared::Look.items.push_back(3);
  const int steps = Shared::steps;
  eng::Statics::Restore();
  EXPECT_EQ(Shared::Counter, 7);
  EXPECT_EQ(Shared::Look, Record{});
  EXPECT_EQ(Shared::steps, steps + 1);
}

// These two run in this order: the first leaves values changed, the test main
// puts them back before the second.
TEST(StaticsGuard, AFirstTestLeavesGameWideValuesChanged) {
  Shared::Counter = 12;
  Shared::Look.count = 0;
  eng::Time::SetTargetFrameRate(5);
}

TEST(StaticsGuard, TheNextTestStartsFromTheirInitialValues) {
  EXPECT_EQ(Shared::Counter, 7);
  EXPECT_EQ(Shared::Look.count, 3);
  // The engine's own game-wide values are registered too.
  EXPECT_EQ(eng::Time::targetFrameRate(), eng::Time::kDefaultFrameRate);
}

TEST(StaticsGuard, AFieldIsWrittenUnderItsClassAndAKeptValueIsNot) {
  const nlohmann::json state = State();
  ASSERT_TRUE(state.contains("Shared"));
  EXPECT_EQ(state["Shared"], (nlohmann::json{{"Counter", 7}}));
}

TEST(StaticsGuard, EveryDeclaredValueIsWrittenByStateAndPutBack) {
  const nlohmann::json before = State();
  const std::vector<eng::Statics::Entry> entries = eng::Statics::Entries();
  ASSERT_FALSE(entries.empty());
  for (const auto& e : entries) {
    SCOPED_TRACE(e.owner + "::" + e.key);
    if (!e.written) continue;
    ASSERT_TRUE(before.contains(e.owner));
    EXPECT_TRUE(before[e.owner].contains(e.key));
    // A value with no plain form must come with its own way to change it.
    EXPECT_TRUE(e.changeable);
  }
  for (const auto& e : entries) {
    if (e.changeable) {
      EXPECT_TRUE(eng::Statics::Change(e.owner, e.key)) << e.owner << "::" << e.key;
    }
  }
  const nlohmann::json changed = State();
  for (const auto& e : entries) {
    if (e.written) {
      EXPECT_NE(changed[e.owner][e.key], before[e.owner][e.key]) << e.owner << "::" << e.key << " is not what state writes";
    }
  }
  eng::Statics::Restore();
  EXPECT_EQ(State(), before);
}

// Class statics in the game's headers, read from the source: each one must be
// declared, so a value added to a class and forgotten in its list shows here.
struct Found {
  std::string owner;
  std::string name;
  std::string file;
};

std::vector<Found> GameStaticsInHeaders() {
  const std::regex member(R"(^\s*static\s+(inline\s+)?(?!constexpr\b)(?!const\b)[\w:<>,\s\*&]+?\b(\w+)\s*(\{[^}]*\}|=[^;]*)?;)");
  const std::regex opens(R"(^\s*(class|struct)\s+(\w+)\b[^;]*$)");
  std::vector<Found> out;
  const std::filesystem::path src = std::filesystem::path(GS_TEST_SOURCE_DIR) / "src";
  for (const auto& item : std::filesystem::recursive_directory_iterator(src)) {
    if (item.path().extension() != ".h") continue;
    const std::string rel = std::filesystem::relative(item.path(), src).generic_string();
    if (rel.rfind("platform/", 0) == 0) continue;  // the engine's own are internal
    std::ifstream in(item.path());
    std::vector<std::pair<std::string, int>> classes;  // name, depth of its body
    int depth = 0;
    for (std::string line; std::getline(in, line);) {
      const std::string code = line.substr(0, line.find("//"));
      std::smatch m;
      if (std::regex_match(code, m, opens)) classes.emplace_back(m[2], depth + 1);
      if (!classes.empty() && code.find('(') == std::string::npos && std::regex_search(code, m, member))
        out.push_back({classes.back().first, m[2], rel});
      depth += static_cast<int>(std::count(code.begin(), code.end(), '{') - std::count(code.begin(), code.end(), '}'));
      while (!classes.empty() && depth < classes.back().second && code.find('}') != std::string::npos) classes.pop_back();
    }
  }
  return out;
}

// isActive_ is declared as "IsActive": case and a trailing underscore aside.
std::string Loose(std::string s) {
  if (!s.empty() && s.back() == '_') s.pop_back();
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(StaticsGuard, EveryStaticOfAGameClassIsDeclared) {
  std::set<std::pair<std::string, std::string>> declared;
  for (const auto& e : eng::Statics::Entries()) declared.insert({e.owner, Loose(e.key)});
  const std::vector<Found> found = GameStaticsInHeaders();
  ASSERT_GT(found.size(), 20u) << "the header scan found too little to be working";
  for (const Found& f : found)
    EXPECT_TRUE(declared.count({f.owner, Loose(f.name)}))
        << f.owner << "::" << f.name << " (" << f.file << ") is not in " << f.owner << "'s statics declaration";
}

}  // namespace
