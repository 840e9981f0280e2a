/*
 * Checks how preference values travel from the static Prefs calls to the installed store and back.
 * A ScopedPrefs installs a store for its scope, and Save, Flush or a change of store hands pending
 * changes to it. The file-backed tests run in a fresh folder with the log captured, so they can
 * compare exact file names, file text and messages. The memory-backed tests count saves instead,
 * which shows when a write happens and when it is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ServicesTestSupport.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

using namespace eng;
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

class PrefsFileTest : public ::testing::Test {
 protected:
  ScopedLogCapture log_;
  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string path_ = dir_ / "prefs.json";
};

}  // namespace

TEST_F(PrefsFileTest, ValuesSurviveASaveAndANewStore) {
  {
    // The inner scope drops this store before the file is opened again, so the values checked
    // below can only come from disk.
    ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path_));
    Prefs::SetInt("Age", 27);
    Prefs::SetInt("AdsOn", -1);
    Prefs::SetFloat("MusicVolume", 0.7f);
    Prefs::SetFloat("SoundVolume", 1e-7f);
    ASSERT_TRUE(Prefs::Save());
  }
  ScopedPrefs reopened(std::make_unique<FilePrefsStore>(path_));
  EXPECT_EQ(Prefs::GetInt("Age"), 27);
  EXPECT_EQ(Prefs::GetInt("AdsOn"), -1);
  EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.7f);  // exact, not approximately
  EXPECT_EQ(Prefs::GetFloat("SoundVolume"), 1e-7f);
  EXPECT_FALSE(Prefs::HasKey("RateApp"));
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"prefs.json"});
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsFileTest, FileHoldsIntsAndFloatsApart) {
  {
    ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path_));
    Prefs::SetInt("Age", 9);
    Prefs::SetFloat("MusicVolume", 0.5f);
    Prefs::Save();
  }
  // Compared byte for byte: compact text, both sections present and floats before ints. Any change
  // of format shows here.
  EXPECT_EQ(ReadFile(path_), R"({"floats":{"MusicVolume":0.5},"ints":{"Age":9}})");
}

struct CorruptCase {
  const char* name;
  const char* text;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter; without it a
// failing case would be printed as raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name << ": \"" << c.text << '"'; }

class PrefsCorruptFileTest : public PrefsFileTest,
                             public ::testing::WithParamInterface<CorruptCase> {};

// One bad value condemns the whole file. Building the store moves the file aside, logs a single
// line and leaves no prefs.json until the next successful Save writes a new one.
TEST_P(PrefsCorruptFileTest, StartsEmptyAndKeepsTheBadFileAside) {
  WriteFile(path_, GetParam().text);
  ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path_));
  EXPECT_FALSE(Prefs::HasKey("Age"));
  EXPECT_EQ(Prefs::GetInt("Age", 42), 42);
  EXPECT_EQ(ReadFile(path_ + ".corrupt"), GetParam().text);
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"prefs.json.corrupt"});
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"Prefs: " + path_ +
                                                    " could not be read; moved it to " + path_ +
                                                    ".corrupt and started with defaults"});
  // The store is usable afterwards.
  Prefs::SetInt("Age", 5);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadFile(path_), R"({"floats":{},"ints":{"Age":5}})");
}

std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& c) { return c.param.name; }

// 4294967296 is 2^32, which a careless cast to a 32-bit int would turn into 0. 1e300 is a valid
// double but lies beyond the largest float, about 3.4e38. In the last case each section is fine
// alone, but key A may have only one type.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsCorruptFileTest,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Garbage", "{\"ints\":{\"Age\":"},
                      CorruptCase{"NotAnObject", "[1,2]"},
                      CorruptCase{"IntsNotAnObject", R"({"ints":[1]})"},
                      CorruptCase{"IntAsText", R"({"ints":{"Age":"12"}})"},
                      CorruptCase{"IntWithFraction", R"({"ints":{"Age":1.5}})"},
                      CorruptCase{"IntTooBig", R"({"ints":{"Age":4294967296}})"},
                      CorruptCase{"FloatNull", R"({"floats":{"MusicVolume":null}})"},
                      CorruptCase{"FloatTooBig", R"({"floats":{"MusicVolume":1e300}})"},
                      CorruptCase{"KeyWithTwoTypes", R"({"ints":{"A":1},"floats":{"A":1.0}})"}),
    CaseName);

// Building a store is enough to read the file and move it aside. The names go .corrupt,
// .corrupt-1, .corrupt-2, so the earliest bad file keeps the plain suffix.
TEST_F(PrefsFileTest, ASecondBadFileDoesNotReplaceTheFirst) {
  WriteFile(path_, "first");
  { FilePrefsStore store(path_); }
  WriteFile(path_, "second");
  { FilePrefsStore store(path_); }
  WriteFile(path_, "third");
  { FilePrefsStore store(path_); }
  EXPECT_EQ(ReadFile(path_ + ".corrupt"), "first");
  EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), "second");
  EXPECT_EQ(ReadFile(path_ + ".corrupt-2"), "third");
}

// A missing file is a normal first start, not corruption: nothing is logged and no file is made
// just by reading.
TEST_F(PrefsFileTest, MissingFileStartsEmptyQuietly) {
  ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path_));
  EXPECT_FALSE(Prefs::HasKey("Age"));
  EXPECT_TRUE(dir_.Files().empty());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsFileTest, FailedSaveLeavesTheOldFileAndStaysDirty) {
  auto faulty = std::make_unique<FaultyFileSystem>();
  // The raw pointer is taken before the move, to switch faults on and off later; it is usable only
  // while scopedFs keeps the file system.
  FaultyFileSystem* fs = faulty.get();
  ScopedFileSystem scopedFs(std::move(faulty));
  ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path_));
  Prefs::SetInt("Age", 30);
  ASSERT_TRUE(Prefs::Save());
  const std::string before = ReadFile(path_);

  fs->FailAt(FileStep::Write);
  Prefs::SetInt("Age", 31);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(ReadFile(path_), before);
  EXPECT_TRUE(Prefs::IsDirty());

  // The fault is cleared first, so an unchanged file after Flush means that no write was tried,
  // not that one failed again.
  fs->FailAt(std::nullopt);
  Prefs::Flush();  // no change since the failure: no retry every frame
  EXPECT_EQ(ReadFile(path_), before);
  // A new change lets Flush write again, and that save carries the earlier 31 along with the new
  // float.
  Prefs::SetFloat("MusicVolume", 0.25f);
  Prefs::Flush();
  ScopedPrefs reopened(std::make_unique<FilePrefsStore>(path_));
  EXPECT_EQ(Prefs::GetInt("Age"), 31);
  EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
}

// ---------------------------------------------------------------------------

namespace {

// Starts each test with Age 12 and MusicVolume 0.5 in a memory store, and keeps a raw pointer to
// it for reading the save count and the saved data.
class PrefsMemoryTest : public ::testing::Test {
 protected:
  PrefsMemoryTest() {
    auto store = std::make_unique<MemoryPrefsStore>(PrefsData{{{"Age", 12}}, {{"MusicVolume", 0.5f}}});
    store_ = store.get();
    prefs_.emplace(std::move(store));
  }
  ScopedLogCapture log_;
  MemoryPrefsStore* store_;
  // Optional because a default ScopedPrefs would install an empty store at once; the constructor
  // body has to build the filled store first.
  std::optional<ScopedPrefs> prefs_;
};

}  // namespace

TEST_F(PrefsMemoryTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
  EXPECT_EQ(Prefs::GetFloat("Age", -2.f), -2.f);
  EXPECT_EQ(Prefs::GetInt("MusicVolume", 7), 7);
  EXPECT_EQ(Prefs::GetInt("Age", 7), 12);
  EXPECT_EQ(Prefs::GetFloat("MusicVolume", 7.f), 0.5f);
  EXPECT_TRUE(Prefs::HasKey("Age"));
  EXPECT_TRUE(Prefs::HasKey("MusicVolume"));

  // A key lives under one type at a time, so setting the float drops the int 12 and GetInt falls
  // back to its default.
  Prefs::SetFloat("Age", 3.5f);  // the key changes type
  EXPECT_EQ(Prefs::GetInt("Age", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("Age"), 3.5f);
}

// Flush writes only when a value really differs. Same-value sets and deleting an unknown key leave
// the count at 0; 12 to 13 makes it 1, however often Flush follows.
TEST_F(PrefsMemoryTest, FlushSavesOnlyAfterAChange) {
  Prefs::Flush();
  EXPECT_EQ(store_->SaveCount(), 0);

  Prefs::SetInt("Age", 12);  // same value: nothing changed
  Prefs::SetFloat("MusicVolume", 0.5f);
  Prefs::DeleteKey("NoSuchKey");
  Prefs::Flush();
  EXPECT_EQ(store_->SaveCount(), 0);

  Prefs::SetInt("Age", 13);
  Prefs::Flush();
  Prefs::Flush();
  EXPECT_EQ(store_->SaveCount(), 1);
  EXPECT_EQ(store_->Saved().ints.at("Age"), 13);

  Prefs::DeleteKey("AdConsent");
  Prefs::DeleteKey("Age");
  Prefs::Flush();
  EXPECT_EQ(store_->SaveCount(), 2);
  EXPECT_EQ(store_->Saved().ints.count("Age"), 0u);

  Prefs::DeleteAll();
  Prefs::Flush();
  EXPECT_EQ(store_->SaveCount(), 3);
  EXPECT_EQ(store_->Saved(), PrefsData{});
}

// A refused value leaves the old 0.5 in place, does not mark the store dirty and logs one line,
// hence three lines for three values.
TEST_F(PrefsMemoryTest, NonFiniteFloatsAreRefused) {
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    Prefs::SetFloat("MusicVolume", bad);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f);
  }
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(log_.Lines().size(), 3u);
}

// Such entries are left out, not written as null: Parse must accept the text, and a null float
// makes a file count as corrupt.
TEST(PrefsSerialize, NonFiniteValuesNeverReachTheFile) {
  PrefsData data;
  data.floats["ok"] = 1.25f;
  data.floats["nan"] = std::numeric_limits<float>::quiet_NaN();
  data.floats["inf"] = std::numeric_limits<float>::infinity();
  const std::string text = FilePrefsStore::Serialize(data);
  PrefsData back;
  ASSERT_TRUE(FilePrefsStore::Parse(text, back));
  EXPECT_EQ(back.floats, (std::map<std::string, float>{{"ok", 1.25f}}));
}

TEST(PrefsBackend, SwappingTheStoreSavesPendingChangesToTheOldOne) {
  ScopedLogCapture log;
  auto first = std::make_unique<MemoryPrefsStore>();
  MemoryPrefsStore* firstRaw = first.get();
  ScopedPrefs outer(std::move(first));
  Prefs::SetInt("Age", 40);
  {
    ScopedPrefs inner;  // a fresh, empty store
    // Installing the inner store has already saved the pending 40 to the first one, with no call
    // to Save or Flush.
    EXPECT_EQ(firstRaw->Saved().ints.at("Age"), 40);
    EXPECT_FALSE(Prefs::HasKey("Age"));
    Prefs::SetInt("Age", 1);
  }
  // The outer store is back, and the 1 set in the inner scope has not leaked into it.
  EXPECT_EQ(Prefs::GetInt("Age"), 40);
}
