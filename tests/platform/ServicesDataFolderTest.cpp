/*
 * Checks that saving a file by name replaces it completely or leaves the old one as it was. The
 * fixture points the static DataFolder at a temporary directory, and results are compared with
 * what is really on disk as well as with what DataFolder reads back. A parameterised suite swaps
 * in a file system that fails at a chosen step and runs the same save against each one. The
 * remaining tests cover refused names, leftovers of earlier saves and the choice of folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesTestSupport.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

using namespace eng;
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

// folder_ is initialised from dir_, so dir_ has to be declared before it. Destruction runs the
// other way, and the override ends before the directory object does.
class DataFolderTest : public ::testing::Test {
 protected:
  ScopedLogCapture log_;
  TempDir dir_;
  ScopedDataFolder folder_{dir_.path()};
};

}  // namespace

TEST_F(DataFolderTest, WriteThenReadGivesTheSameText) {
  const std::string album = R"({"Poze":[]})";
  ASSERT_TRUE(DataFolder::WriteAtomic("Saves.json", album));
  EXPECT_EQ(DataFolder::ReadAll("Saves.json"), album);
  ASSERT_TRUE(DataFolder::WriteAtomic("Saves.json", "x"));  // shorter text replaces all of it
  EXPECT_EQ(DataFolder::ReadAll("Saves.json"), "x");
  // The listing holds a single name, so neither save left its temporary file behind.
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"Saves.json"});
}

TEST_F(DataFolderTest, MissingFileReadsAsNothingWithoutALogLine) {
  // A missing file is an ordinary result, as before a first save, so it gives nullopt and no log
  // line, unlike a refused name.
  EXPECT_EQ(DataFolder::ReadAll("Saves.json"), std::nullopt);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DataFolderTest, FolderIsCreatedOnFirstUse) {
  // This overrides the fixture's folder for the rest of the test. Neither a nor a/b exists yet, so
  // the write has to create both levels.
  ScopedDataFolder nested(dir_ / "a/b");
  ASSERT_TRUE(DataFolder::WriteAtomic("Saves.json", "{}"));
  EXPECT_EQ(ReadFile(dir_ / "a/b/Saves.json"), "{}");
}

class DataFolderFailureTest : public DataFolderTest,
                              public ::testing::WithParamInterface<FileStep> {};

TEST_P(DataFolderFailureTest, AFailedWriteLeavesTheOldFileIntact) {
  const std::string old = R"({"Poze":[{"Likes":120}]})";
  WriteFile(dir_ / "Saves.json", old);
  auto faulty = std::make_unique<FaultyFileSystem>();
  faulty->FailAt(GetParam());
  // The raw pointer is taken before ownership moves into scoped and stays usable only as long as
  // scoped holds the object.
  FaultyFileSystem* fs = faulty.get();
  ScopedFileSystem scoped(std::move(faulty));

  // The new text is longer than the old one, so a write made directly into the file would show in
  // the comparison below.
  EXPECT_FALSE(DataFolder::WriteAtomic("Saves.json", R"({"Poze":[]} and a much longer text)"));
  EXPECT_EQ(fs->Failures(), 1);
  EXPECT_EQ(ReadFile(dir_ / "Saves.json"), old);
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"Saves.json"});  // no temporary file left
  EXPECT_EQ(log_.Lines().size(), 1u);
}

namespace eng {
// Found by argument lookup, so CTest lists the step by name.
void PrintTo(FileStep step, std::ostream* os) {
  // The names are indexed by the enumerator's value, so they must follow the order of FileStep. A
  // step added there needs a name here, or the index runs past the array.
  static const char* const kNames[] = {"Open", "Write", "Sync", "Close", "Rename"};
  *os << kNames[static_cast<int>(step)];
}
}  // namespace eng

// PrintToString reaches the PrintTo above, and the test name becomes the bare step name.
// GoogleTest accepts only letters, digits and underscores in such names.
std::string StepName(const ::testing::TestParamInfo<FileStep>& step) { return ::testing::PrintToString(step.param); }

INSTANTIATE_TEST_SUITE_P(EveryStep, DataFolderFailureTest,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Sync,
                                           FileStep::Close, FileStep::Rename),
                         StepName);

TEST_F(DataFolderTest, BadFileNamesAreRefused) {
  WriteFile(dir_ / "keep", "kept");
  // "x..y" is refused although it leads nowhere else, so two dots in a row are enough. The name
  // with an embedded null is built with an explicit length, because a plain literal would end at
  // "a".
  const std::vector<std::string> names = {"",     "../Saves.json", "..",  "a/b", "/etc/passwd",
                                          "a\\b", "x..y",          "../", std::string("a\0b", 3), "."};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Logger::Clear();
    EXPECT_FALSE(DataFolder::IsValidFileName(name));
    EXPECT_FALSE(DataFolder::WriteAtomic(name, "text"));
    EXPECT_EQ(DataFolder::ReadAll(name), std::nullopt);
    // The refused write and the refused read account for two lines per name, which is why the log
    // is cleared on each pass.
    EXPECT_EQ(log_.Lines().size(), 2u);
  }
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"keep"});
  EXPECT_TRUE(DataFolder::IsValidFileName("Saves.json"));
  EXPECT_TRUE(DataFolder::IsValidFileName(".hidden"));
}

TEST_F(DataFolderTest, ALeftoverTemporaryFileOrLinkDoesNotBlockSaving) {
  // A crash between open and rename leaves a temporary file; a link planted at
  // the old fixed temporary name must neither be followed nor stop later saves.
  WriteFile(dir_ / "elsewhere", "untouched");
  std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "Saves.json.tmp");
  ASSERT_TRUE(DataFolder::WriteAtomic("Saves.json", "one"));
  EXPECT_EQ(ReadFile(dir_ / "Saves.json"), "one");
  EXPECT_EQ(ReadFile(dir_ / "elsewhere"), "untouched");

  WriteFile(dir_ / ".Saves.json.tmp-1-1", "half a save");
  ASSERT_TRUE(DataFolder::WriteAtomic("Saves.json", "two"));
  EXPECT_EQ(ReadFile(dir_ / "Saves.json"), "two");
  EXPECT_EQ(ReadFile(dir_ / "elsewhere"), "untouched");
  // Both leftovers are still there: a save works around them and does not tidy them away.
  EXPECT_EQ(dir_.Files(), (std::set<std::string>{"Saves.json", "Saves.json.tmp", ".Saves.json.tmp-1-1", "elsewhere"}));
}

TEST(DataFolderDefault, IsThePlatformsFolderUnlessAPathIsSet) {
  ScopedLogCapture log;
  TempDir dir;
  ScopedDataFolder useDefault("");
  // The slash is appended to the joined path, and Path below returns it without that slash.
  DataFolder::SetDefaultPath(dir / "per-user" + "/");
  EXPECT_EQ(DataFolder::Path(), dir / "per-user");
  // No file has been written yet, so asking for Path was enough to create the directory.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "per-user"));
  {
    ScopedDataFolder chosen(dir / "chosen");
    EXPECT_EQ(DataFolder::Path(), dir / "chosen");
  }
  // Leaving the inner scope brings the default back, so an explicit folder wins only while its
  // scoped object lives.
  EXPECT_EQ(DataFolder::Path(), dir / "per-user");
  DataFolder::SetDefaultPath("");
}
