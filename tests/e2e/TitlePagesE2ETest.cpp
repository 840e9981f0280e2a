// [E2E][Title] the real game, headless: the title's arrows page through the
// three studios, each page is drawn with its own name, and Play from a page
// reaches that page's studio.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/RunGame.h"

namespace {

// Plays the title screen once per page, each in a new process and folder, and compares what the
// script saved with a table of pages. One script takes a screenshot and the page tree first, then
// presses Play and records the scene reached. The helper parses without throwing, so malformed
// JSON comes back as a discarded value.
nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

TEST(TitlePagesE2E, EachPageShowsItsStudioAndPlayEntersIt) {
  const struct {
    const char* page;
    const char* name;
    const char* studio;
  } pages[] = {
      {"Makeup", "Makeup Studio", "Makeup"},
      {"Skirts", "Skirt Studio", "DressupFuste"},
      {"Dresses", "Dress Studio", "DressupRochie"},
  };
  std::string shots[3];
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(pages[k].page);
    TempDir dir;
    std::string script = "frames 2\n";
    // Page k is k presses of Next from the first page, so Dresses (k = 2) takes two, each given
    // 0.75 s before the next step.
    for (int i = 0; i < k; ++i) script += "click Canvas/Next\nwait 0.75\n";
    script += "screenshot " + dir.Path("page.png") + "\ninspect Canvas/Pages " + dir.Path("pages.json") +
              "\nclick Canvas/Play\nwait 2.2\nstate " + dir.Path("after.json") + "\n";
    dir.Write("s.txt", script);
    const GameRun run = RunGame({"--scene", "Title", "--script", dir.Path("s.txt")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto row = Json(dir, "pages.json");
    ASSERT_EQ(row["children"].size(), 3u);
    for (int p = 0; p < 3; ++p) {
      const auto& page = row["children"][p];
      EXPECT_EQ(page["name"], pages[p].page);
      // Exactly the page at index k may be active; a neighbour left on after paging fails here.
      EXPECT_EQ(page["activeSelf"], p == k) << "only the page shown is on";
    }
    EXPECT_EQ(row["children"][k]["children"][1]["text"], pages[k].name);
    EXPECT_EQ(Json(dir, "after.json")["scene"], pages[k].studio);
    shots[k] = dir.Read("page.png");
    EXPECT_GT(shots[k].size(), 1000u);
  }
  // The PNG files are compared byte by byte, so two neighbouring pages that draw the same picture
  // fail even when their trees differ.
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[1], shots[2]);
}

}  // namespace
