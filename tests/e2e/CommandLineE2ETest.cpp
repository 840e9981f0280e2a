// The command line as a user meets it: --help, --version, and mistakes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace {

// Each test starts the real game through RunGame with a temporary folder and judges it by its exit
// code and the text it printed. Help and version must end with 0, while a bad argument must end
// with 2 and print both the reason and the usage.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpListsEveryOptionAndExitsCleanly) {
  TempDir dir;
  const GameRun run = RunGame({"--help"}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "usage: glamstudio [OPTION]...")) << run.output;
  // Each option is searched with two spaces in front, as the indented list prints it, so a mention
  // inside a sentence after a single space doesn't count.
  for (const char* option : {"--help", "--version", "--headless", "--script FILE", "--frames N", "--scene NAME",
                             "--data-dir DIR", "--gallery-dir DIR", "--assets DIR", "--seed N", "--log FILE",
                             "--now", "--ads", "--lang CODE"}) {
    SCOPED_TRACE(option);
    EXPECT_TRUE(Has(run.output, std::string("  ") + option)) << run.output;
  }
  // Help is all it does: no game ran, nothing was written.
  EXPECT_FALSE(Has(run.output, "AdMob"));
  EXPECT_FALSE(dir.Exists("data/prefs.json"));
}

// The expected number is read from the assets' config.json, so a version change needs no edit
// here. From "version": "1.2" the pattern captures 1.2, and the whole output must then be "Glam
// Studio 1.2" and a newline.
TEST(CommandLine, VersionIsThePackagedOne) {
  std::ifstream in(std::string(GS_TEST_ASSET_DIR) + "/config.json");
  std::stringstream config;
  config << in.rdbuf();
  std::smatch m;
  const std::string text = config.str();
  ASSERT_TRUE(std::regex_search(text, m, std::regex("\"version\"\\s*:\\s*\"([^\"]+)\""))) << text;
  TempDir dir;
  const GameRun run = RunGame({"--version"}, dir);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Glam Studio " + m[1].str() + "\n");
}

TEST(CommandLine, AMistakeIsAnErrorWithTheUsage) {
  // To cover another mistake, add a row: args go to the game, and says is the message expected
  // right after "glamstudio: ".
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"play.txt"}, "unknown option 'play.txt'"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "ten"}, "bad value for --frames: 'ten'"},
      {{"--frames", "-3"}, "bad value for --frames: '-3'"},
      {{"--seed", "99999999999"}, "bad value for --seed: '99999999999'"},
      // Spaces on either side alike, and no sign.
      {{"--seed", " 5"}, "bad value for --seed: ' 5'"},
      {{"--seed", "5 "}, "bad value for --seed: '5 '"},
      {{"--seed", "+5"}, "bad value for --seed: '+5'"},
      {{"--frames", " 2"}, "bad value for --frames: ' 2'"},
      {{"--now", "yesterday"}, "bad value for --now: 'yesterday'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A new folder for each case, so no run sees files from the one before.
    TempDir dir;
    const GameRun run = RunGame(c.args, dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Has(run.output, std::string("glamstudio: ") + c.says)) << run.output;
    EXPECT_TRUE(Has(run.output, "usage: glamstudio [OPTION]...")) << run.output;
  }
}

}  // namespace
