// [E2E][Ads][Layout] the real game with the banner on: no control of any scene
// lies under the banner's strip, the tablet and the exit dialog's volume panel
// keep the banner away, and the camera's picture holds neither the banner nor
// the controls it hides.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/ScreenBoxes.h"
#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

// Show failures keep the full-screen ads away, so scripts need no close taps.
const char* kAds = "fill=1,latency=0.3,showfail=1";

// Common start of the banner scripts: it answers the age gate, presses Start and waits for the
// title scene, where the callers' own lines take over. Each line ends in a newline, so callers can
// append theirs directly.
const std::string kAgeAnswered =
    "frames 2\n"
    "select AgeGate/AgePanel/Panel/Year 30\n"
    "select AgeGate/AgePanel/Panel/Month 1\n"
    "select AgeGate/AgePanel/Panel/Day 1\n"
    "click AgeGate/AgePanel/Panel/OK\n"
    "wait 1\n"
    "click Canvas/LoadingBar/Start\n"
    "wait 2.2\n";

// Every usable button.
bool Usable(const nlohmann::json& node) { return node.contains("button") && node["button"].value("interactable", false); }

// Parsing runs with exceptions off: malformed text gives a discarded value rather than a throw, so
// a caller's is_object() check fails and reports it.
nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

// Each run gets the same ad settings and a fixed clock, so results don't depend on the day the
// test runs. The script always goes to s.txt in dir, so a second call on the same dir would
// replace the first script.
GameRun RunWithBanner(const TempDir& dir, const std::string& script) {
  dir.Write("s.txt", script);
  return RunGame({"--script", dir.Path("s.txt"), "--ads", kAds, "--now", "2026-06-15 12:00:00", "--log",
                  dir.Path("log.txt")},
                 dir);
}

// One game run walks through all five scenes and writes JSON files on the way; the checks read
// those files only after the game has ended.
TEST(BannerLayoutE2E, NoControlOfAnySceneLiesUnderTheBanner) {
  TempDir dir;
  // Parallel to ways: ways[i] leads from scenes[i] to scenes[i + 1]. The last way is empty because
  // the walk ends in Album. Keep both arrays in the same order and length, and the loop bound of 5
  // with them.
  const char* scenes[] = {"Title", "Makeup", "DressupFuste", "DressupRochie", "Album"};
  const char* ways[] = {"click Canvas/Play\n", "click Canvas/Nav/ToFuste\n", "click Canvas/Nav/ToRochie\n",
                        // A post first, so the album's open control is usable.
                        "click PostButtons/Tablet\nframes 2\nclick Tableta/Controls/Post\nwait 1\n"
                        "click Tableta/Close\nframes 2\nclick PostButtons/Album\n",
                        ""};
  std::string script = kAgeAnswered;
  for (int i = 0; i < 5; ++i) {
    const std::string s = scenes[i];
    // The dumps come before the click in ways[i], while the scene is still the one the files are
    // named after.
    script += "state " + dir.Path(s + ".json") + "\ninspect Canvas " + dir.Path(s + "-canvas.json") + "\n";
    // Indexes 1 to 3 are Makeup, DressupFuste and DressupRochie; for the other two scenes no post
    // file is written, which the check below relies on.
    if (i >= 1 && i <= 3) script += "inspect PostButtons " + dir.Path(s + "-post.json") + "\n";
    script += std::string(ways[i]) + "wait 2.5\n";
  }
  const GameRun run = RunWithBanner(dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (int i = 0; i < 5; ++i) {
    const std::string s = scenes[i];
    SCOPED_TRACE(s);
    const auto state = Json(dir, s + ".json");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"], s);
    // Fatal on purpose: BoxOf below needs the array, and a hidden banner has a null rectangle.
    ASSERT_TRUE(state["ads"]["bannerRect"].is_array()) << "the banner shows: " << state["ads"].dump();
    const Box banner = BoxOf(state["ads"]["bannerRect"]);
    EXPECT_GT(banner.h, 20.0);
    EXPECT_DOUBLE_EQ(banner.y + banner.h, 960.0) << "at the bottom of the screen";
    std::vector<std::pair<std::string, Box>> controls;
    Controls(Json(dir, s + "-canvas.json"), "", controls, Usable);
    if (dir.Exists(s + "-post.json")) Controls(Json(dir, s + "-post.json"), "", controls, Usable);
    // A lower limit on the list, since the overlap loop would pass without checking anything if no
    // control were found.
    EXPECT_GE(controls.size(), 4u);
    for (const auto& [path, box] : controls)
      EXPECT_FALSE(Overlap(box, banner)) << path << " at y " << box.y << ".." << box.y + box.h << " under the banner from "
                                         << banner.y;
  }
}

TEST(BannerLayoutE2E, TheTabletAndTheExitDialogKeepTheBannerAway) {
  TempDir dir;
  // Only builds a script line; the state is written when the game reaches that line. The name must
  // match an entry in the steps table below.
  auto state = [&](const std::string& name) { return "state " + dir.Path(name + ".json") + "\n"; };
  // The first back closes the tablet, so "backed" expects the banner again; the second opens the
  // exit dialog, which hides it. "volumeDone" is taken after the volume panel has closed but with
  // the exit dialog still open, so closing the inner panel must not bring the banner back. Only
  // No, which closes the dialog, does that.
  const GameRun run = RunWithBanner(dir, kAgeAnswered + "click Canvas/Play\nwait 2.5\n" + state("studio") +
                                   "click PostButtons/Tablet\nframes 2\nclick Tableta/Controls/Post\nwait 1\n" +
                                   state("open") +
                                   "click Tableta/Close\nframes 2\n" + state("closed") +
                                   "click PostButtons/Tablet\nframes 2\nback\nframes 2\n" + state("backed") +
                                   "back\nframes 2\n" + state("exit") +
                                   "click Canvas/Background/MenuClose/ExitDialog/Panel/Volume\nframes 2\n" +
                                   "click Canvas/Background/MenuClose/ExitDialog/Settings/Panel/Done\nframes 2\n" +
                                   state("volumeDone") +
                                   "click Canvas/Background/MenuClose/ExitDialog/Panel/No\nframes 2\n" + state("no") +
                                   "click PostButtons/Album\nwait 2.5\n"
                                   "click Canvas/MyPosts/Open\nframes 2\n" + state("albumPost") +
                                   "click Tableta/Close\nframes 2\n" + state("albumClosed"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const struct {
    const char* file;
    bool visible;
  } steps[] = {{"studio", true}, {"open", false},       {"closed", true}, {"backed", true},
               {"exit", false},  {"volumeDone", false}, {"no", true},     {"albumPost", false},
               {"albumClosed", true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.file);
    const auto j = Json(dir, std::string(s.file) + ".json");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["ads"]["bannerVisible"], s.visible);
    // The two fields must agree: the rectangle is null exactly when the banner is hidden.
    EXPECT_EQ(j["ads"]["bannerRect"].is_null(), !s.visible);
  }
}

// Share of the differing pixels between the screenshot's box and the same place
// of the saved picture, which starts at the canvas's corner (cx, cy).
double DifferingAt(const testsupport::Picture& shot, const testsupport::Picture& pic, const Box& b, int cx, int cy) {
  int differ = 0, total = 0;
  for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y)
    for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x) {
      // Moves a screen position into the picture: with cx = 100, screen column 130 is picture
      // column 30.
      const int px = x - cx, py = y - cy;
      // Pixels outside either image are skipped and not counted in total, so the share covers only
      // the part both images have.
      if (x < 0 || y < 0 || x >= shot.w || y >= shot.h || px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
      // Rows are packed without padding, three values per pixel: in an image 100 wide, x = 2, y =
      // 1 starts at (100 + 2) * 3 = 306.
      const std::size_t i = static_cast<std::size_t>((y * shot.w + x) * 3);
      const std::size_t j = static_cast<std::size_t>((py * pic.w + px) * 3);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(shot.rgb[i + c]) - int(pic.rgb[j + c]));
      // The three channel differences are summed, and small ones are tolerated: 8 + 8 + 8 = 24
      // still counts as equal, 9 + 8 + 8 = 25 as different.
      differ += d > 24;
      ++total;
    }
  // With no common pixel the result is 0, which also avoids dividing by zero. The caller asks for
  // more than 0.25, so such a box fails the test instead of passing unseen.
  return total ? static_cast<double>(differ) / total : 0.0;
}

class CameraPicture : public ::testing::TestWithParam<const char*> {};

// Compares a screenshot taken just before the camera click with the picture the camera saves,
// using boxes inspected at the same moment.
TEST_P(CameraPicture, HoldsNeitherTheBannerNorTheHiddenControls) {
  TempDir dir;
  // The std::string makes this a comparison of text; two plain char pointers would be compared by
  // address. The skirt scene is reached through the makeup studio, hence the extra wait between
  // the two clicks.
  const std::string way = GetParam() == std::string("Makeup") ? "click Canvas/Play\n"
                                                              : "click Canvas/Play\nwait 2.5\nclick Canvas/Nav/ToFuste\n";
  // The screenshot must come before the camera click, as it is the reference that still shows the
  // controls. The note is inspected 1 s after the click and again 2 s later, once to see it and
  // once to see it gone.
  const std::string script = kAgeAnswered + way + "wait 2.5\n" + "state " + dir.Path("state.json") + "\n" +
                             "inspect Canvas " + dir.Path("canvas.json") + "\n" + "inspect PhotoArea " + dir.Path("area.json") +
                             "\n" + "inspect PostButtons " +
                             dir.Path("post.json") + "\n" + "screenshot " + dir.Path("shot.png") + "\n" +
                             "click PostButtons/Camera\nwait 1\n" + "inspect SavedNote " + dir.Path("note.json") +
                             "\nwait 2\ninspect SavedNote " + dir.Path("note-later.json") + "\n";
  const GameRun run = RunWithBanner(dir, script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto state = Json(dir, "state.json");
  ASSERT_TRUE(state["ads"]["bannerRect"].is_array()) << "the banner was on screen";
  const Box banner = BoxOf(state["ads"]["bannerRect"]);

  std::vector<std::filesystem::path> saved;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path("gallery/Glam Studio"))) saved.push_back(e.path());
  // One click must save exactly one picture; the check is fatal because saved[0] is read next.
  ASSERT_EQ(saved.size(), 1u);
  testsupport::Picture shot, pic;
  ASSERT_TRUE(shot.Load(dir.Path("shot.png")));
  ASSERT_TRUE(pic.Load(saved[0].string()));

  // The picture is the studio's photo area of the canvas, the girl in its
  // middle; the banner's strip lies wholly outside the canvas.
  const auto canvasJson = Json(dir, "canvas.json");
  const Box canvas = BoxOf(canvasJson["screenRect"]);
  const Box area = BoxOf(Json(dir, "area.json")["screenRect"]);
  // Boxes hold fractions while a picture has whole pixels, so sizes may differ by one, and edges
  // below by half a pixel.
  EXPECT_NEAR(pic.w, area.w, 1.0);
  EXPECT_NEAR(pic.h, area.h, 1.0);
  EXPECT_LE(canvas.y + canvas.h, banner.y + 0.5);
  EXPECT_GE(area.x, canvas.x - 0.5);
  EXPECT_LE(area.y + area.h, canvas.y + canvas.h + 0.5);
  // The girl is wholly inside the picture, in its middle.
  Box girl;
  bool found = false;
  for (const auto& c : canvasJson["children"])
    if (c["name"] == "Character") {
      girl = BoxOf(c["screenRect"]);
      found = true;
    }
  // Without this check, a missing Character would leave girl unset for the comparisons that
  // follow.
  ASSERT_TRUE(found);
  EXPECT_GE(girl.x, area.x - 0.5);
  EXPECT_GE(girl.y, area.y - 0.5);
  EXPECT_LE(girl.x + girl.w, area.x + area.w + 0.5);
  EXPECT_LE(girl.y + girl.h, area.y + area.h + 0.5);
  // The centres may differ by 2% of the area's width, for example 10 pixels in an area 500 wide.
  EXPECT_NEAR(girl.x + girl.w / 2, area.x + area.w / 2, area.w * 0.02);
  // The banner's own colours (its blue edge) appear nowhere in the picture.
  int blue = 0;
  // A pixel counts when every channel is less than 8 away from (70, 110, 220), so red from 63 to
  // 77 fits. A few chance matches are allowed by the limit of 20.
  for (std::size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
    blue += std::abs(pic.rgb[i] - 70) < 8 && std::abs(pic.rgb[i + 1] - 110) < 8 && std::abs(pic.rgb[i + 2] - 220) < 8;
  EXPECT_LT(blue, 20) << "banner pixels in the picture";
  // The screenshot has them; the picture does not.
  std::vector<std::pair<std::string, Box>> controls;
  Controls(canvasJson, "", controls, Usable);
  Controls(Json(dir, "post.json"), "", controls, Usable);
  int hidden = 0;
  for (const auto& [path, box] : controls) {
    if (path.find("Canvas/Items/") == 0 || path.find("Canvas/Tabs/") == 0) continue;  // whole panels, below
    if (!Overlap(box, area)) continue;  // outside the picture anyway
    SCOPED_TRACE(path);
    // The picture starts at the photo area's corner, so that corner is the offset. A control left
    // in the picture would look the same in both images and give a share near 0; over a quarter of
    // its pixels must differ.
    EXPECT_GT(DifferingAt(shot, pic, box, static_cast<int>(area.x), static_cast<int>(area.y)), 0.25)
        << "the control shows in the picture";
    ++hidden;
  }
  EXPECT_GE(hidden, 4) << "the star, the camera, tablet and album buttons at least";
  // After the save, a short note says so, and goes.
  const auto note = Json(dir, "note.json");
  EXPECT_EQ(note["activeInHierarchy"], true);
  EXPECT_EQ(note["children"][0]["text"], "Saved to your pictures");
  EXPECT_EQ(Json(dir, "note-later.json")["activeInHierarchy"], false);
}

// These strings become test parameters and also choose the route through the scenes in the test
// body, where anything but "Makeup" goes on to the skirt scene.
INSTANTIATE_TEST_SUITE_P(Studios, CameraPicture, ::testing::Values("Makeup", "DressupFuste"));

}  // namespace

namespace {

// The notes of both cameras: the studio's goes when the tablet opens over
// it, the post view's when the tablet closes before its time is up.
TEST(SavedNoteE2E, TheTabletCamerasNoteGoesWithTheTablet) {
  // Starts straight in the makeup studio, so the script needs no age gate lines.
  TempDir dir;
  // The later inspections follow within a few frames, without a wait, so a note that is gone was
  // removed by the tablet and not by its own timer. The tablet is opened again before the last
  // one, when a note left active would show again.
  dir.Write("s.txt", "click PostButtons/Camera\nwait 0.5\ninspect SavedNote " + dir.Path("studio.json") +
                     "\nclick PostButtons/Tablet\nframes 2\ninspect SavedNote " + dir.Path("studio-later.json") +
                     "\nclick Tableta/Controls/Post\nwait 1\n"
                     "click Tableta/PostView/Camera\nwait 0.5\ninspect Tableta/SavedNote " + dir.Path("shown.json") +
                     "\nclick Tableta/Close\nframes 2\nclick PostButtons/Tablet\nframes 2\n"
                     "inspect Tableta/SavedNote " + dir.Path("later.json") + "\n");
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "studio.json")["activeInHierarchy"], true);
  EXPECT_EQ(Json(dir, "studio-later.json")["activeSelf"], false) << "the studio's note is not left over the tablet";
  EXPECT_EQ(Json(dir, "shown.json")["activeInHierarchy"], true);
  EXPECT_EQ(Json(dir, "later.json")["activeSelf"], false);
}

}  // namespace
