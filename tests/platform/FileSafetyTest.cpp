// Every file the game reads is refused cleanly when it is a FIFO, a device, a
// folder or larger than its kind allows; every file it writes goes through the
// one atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "ServicesTestSupport.h"
#include "platform/headless/GameState.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/services/PngWriter.h"
#include "platform/resources/PictureLimits.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "posts/SerilizeElements.h"

using namespace eng;
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

// Both texts must stand in the same line, so a match cannot be pieced together from two messages.
bool AnyLineHas(const ScopedLogCapture& log, const std::string& a, const std::string& b = "") {
  for (const std::string& line : log.Lines())
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  return false;
}

// Points the resources at a folder for the scope.
class ScopedResourceRoot {
 public:
  // The old root is saved before the new one is set, and the destructor restores it, so nested
  // scopes unwind in the right order.
  explicit ScopedResourceRoot(const std::string& dir) : previous_(Resources::Root()) { Resources::SetRoot(dir); }
  ~ScopedResourceRoot() { Resources::SetRoot(previous_); }

 private:
  std::string previous_;
};

// One of the game's readers: where it looks inside the folder, which cap
// applies, and whether reading there gave nothing.
struct Reader {
  const char* name;
  const char* file;  // relative to the folder
  // Gives the size cap through MaxBytesOf; the test plants a file one byte larger.
  FileKind kind;
  // True when the reader refused. Each reader reports that in its own way: a default value, an
  // empty optional, a null pointer, a status or an exception.
  std::function<bool(const std::string& dir)> readsNothing;
};

// The file named in each row and the path its function reads must agree, because the bad file is
// planted by the first and looked for by the second. Some readers add folder and extension
// themselves: the text "Policy" is texts/Policy.txt, and "Sounds/music" is found as an .ogg.
std::vector<Reader> Readers() {
  return {
      {"preferences", "prefs.json", FileKind::Prefs,
       [](const std::string& dir) {
         FilePrefsStore store(dir + "/prefs.json");
         // Load has no error result; a refused file shows as default preferences.
         return store.Load() == PrefsData{};
       }},
      {"album", "Saves.json", FileKind::DataFile,
       [](const std::string& dir) {
         ScopedDataFolder folder(dir);
         return !DataFolder::ReadAll("Saves.json").has_value();
       }},
      {"album store", "Saves.json", FileKind::DataFile,
       [](const std::string& dir) {
         return SerilizeElements::ReadAlbum(dir + "/Saves.json").status ==
                SerilizeElements::ReadStatus::Unreadable;
       }},
      {"scene", "scenes/Broken.json", FileKind::Scene,
       [](const std::string& dir) {
         try {
           SceneLoader::LoadFile(dir + "/scenes/Broken.json");
         } catch (const SceneError& e) {
           // Only the "cannot read" message counts. A complaint about the content would mean that
           // the file had been opened and read, so it gives false, as a load without an exception
           // does.
           return std::string(e.what()).find("cannot read") != std::string::npos;
         }
         return false;
       }},
      {"scene list", "scenes/scenes.json", FileKind::SceneList,
       [](const std::string& dir) { return !SceneManager::LoadSceneList(dir + "/scenes"); }},
      {"config", "config.json", FileKind::Config,
       [](const std::string& dir) { return !Application::LoadConfig(dir + "/config.json"); }},
      {"text", "texts/Policy.txt", FileKind::Text,
       [](const std::string& dir) {
         ScopedResourceRoot root(dir);
         return !Resources::LoadText("Policy").has_value();
       }},
      {"script", "script.txt", FileKind::Script,
       [](const std::string& dir) {
         std::vector<ScriptCommand> commands;
         std::string error;
         // Failing is not enough here either: the message must say that the script could not be
         // read, not that a line in it was wrong.
         return !ScriptRunner::ParseFile(dir + "/script.txt", commands, error) &&
                error.find("cannot read the script") != std::string::npos;
       }},
      {"picture", "Sprites/pic.png", FileKind::Picture,
       [](const std::string& dir) {
         ScopedResourceRoot root(dir);
         return Resources::LoadSprite("Sprites/pic") == nullptr;
       }},
      {"sound", "Sounds/clip.wav", FileKind::Sound,
       [](const std::string& dir) {
         ScopedResourceRoot root(dir);
         return Resources::LoadClip("Sounds/clip") == nullptr;
       }},
      {"music", "Sounds/music.ogg", FileKind::Sound,
       [](const std::string& dir) {
         ScopedResourceRoot root(dir);
         return Resources::LoadClip("Sounds/music") == nullptr;
       }},
  };
}

enum class Bad { Fifo, LinkToDevZero, Folder, OverTheCap };

const char* NameOf(Bad bad) {
  switch (bad) {
    case Bad::Fifo: return "a FIFO";
    case Bad::LinkToDevZero: return "a link to /dev/zero";
    case Bad::Folder: return "a folder";
    case Bad::OverTheCap: return "a file over the cap";
  }
  return "?";
}

// Creates the parent folders first, since several readers look in subfolders. The ASSERT leaves
// only this function, not the test that called it.
void Plant(Bad bad, const std::string& path, std::size_t cap) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  switch (bad) {
    case Bad::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Bad::LinkToDevZero: std::filesystem::create_symlink("/dev/zero", path); break;
    case Bad::Folder: std::filesystem::create_directory(path); break;
    case Bad::OverTheCap: {
      // Sparse: costs no disk, and a reader that looked only at the data would
      // have to read it all.
      { std::ofstream(path) << "x"; }
      // One byte over is the smallest size that must be refused, so a cap check that is off by one
      // is noticed.
      std::filesystem::resize_file(path, cap + 1);
      break;
    }
  }
}

}  // namespace

TEST(FileSafety, EveryReaderRefusesSpecialAndOversizedFilesWithALogLine) {
  for (const Bad bad : {Bad::Fifo, Bad::LinkToDevZero, Bad::Folder, Bad::OverTheCap}) {
    // Each pair of bad file and reader gets its own folder and log capture, so the refusal found
    // below can only come from this reader.
    for (const Reader& reader : Readers()) {
      SCOPED_TRACE(std::string(reader.name) + " that is " + NameOf(bad));
      ScopedLogCapture log;
      TempDir dir;
      const std::string path = dir / reader.file;
      Plant(bad, path, MaxBytesOf(reader.kind));
      // A blocking open or an unbounded read would hang or exhaust memory here.
      EXPECT_TRUE(reader.readsNothing(dir.path()));
      // The full path is part of the expected line, which ties the refusal to the planted file.
      EXPECT_TRUE(AnyLineHas(log, "Refused to read " + path)) << ::testing::PrintToString(log.Lines());
    }
  }
  // The loop called LoadConfig on files it refuses, and that function works on state shared by the
  // whole process, so the packaged config is loaded again for the tests that follow.
  Application::LoadConfig(std::string(GS_TEST_ASSET_DIR) + "/config.json");
}

TEST(FileSafety, AFileAtTheCapIsReadWhole) {
  TempDir dir;
  const std::string text(MaxBytesOf(FileKind::Prefs), ' ');
  WriteFile(dir / "big", text);
  EXPECT_EQ(FileSystem::Get().ReadAll(dir / "big", text.size()), text);
  ScopedLogCapture log;
  // The cap is inclusive: a file of n bytes is read with cap n and refused with cap n - 1. Refusal
  // is an empty optional, which differs from the empty string of an empty file.
  EXPECT_EQ(FileSystem::Get().ReadAll(dir / "big", text.size() - 1), std::nullopt);
  EXPECT_TRUE(AnyLineHas(log, "Refused to read", "more than the"));
}

// The whole file, its first bytes and its last, longer than one read's step
// of the reader and shorter.
TEST(FileSafety, TheReadersGiveTheBytesAskedFor) {
  TempDir dir;
  std::string text;
  // Running numbers, "0 1 2 ...", make the text differ from place to place, so a block that is
  // skipped, repeated or out of order breaks the comparison. The length ends at 70000 or a few
  // bytes above.
  for (int i = 0; text.size() < 70000; ++i) text += std::to_string(i) + ' ';
  WriteFile(dir / "file", text);
  IFileSystem& fs = FileSystem::Get();
  const std::size_t cap = MaxBytesOf(FileKind::Sound);
  // Covers nothing, one byte, both sides of 16384, most of the file, exactly all of it, and more
  // than it holds.
  const std::size_t counts[] = {0, 1, 4096, 16384, 16385, 65536, text.size(), text.size() + 1, 1u << 20};
  EXPECT_EQ(fs.ReadAll(dir / "file", cap), text);
  for (const std::size_t count : counts) {
    SCOPED_TRACE(count);
    // Asking for more than the file holds gives the whole file and is no error: for text.size() +
    // 1, n is text.size(), and head and tail are then the same text.
    const std::size_t n = std::min(count, text.size());
    EXPECT_EQ(fs.ReadHead(dir / "file", count, cap), text.substr(0, n));
    EXPECT_EQ(fs.ReadTail(dir / "file", count, cap), text.substr(text.size() - n));
  }
  WriteFile(dir / "empty", "");
  EXPECT_EQ(fs.ReadAll(dir / "empty", cap), "");
  EXPECT_EQ(fs.ReadTail(dir / "empty", 10, cap), "");
  // A missing file gives no value at all, while the empty file above gives an empty string.
  EXPECT_EQ(fs.ReadTail(dir / "missing", 10, cap), std::nullopt);
}

TEST(FileSafety, ALinkToARegularFileIsFollowed) {
  // The data folder, or a file in it, may be a link the player made.
  TempDir dir;
  WriteFile(dir / "real.json", R"({"ints":{"Age":30}})");
  std::filesystem::create_symlink(dir / "real.json", dir / "prefs.json");
  FilePrefsStore store(dir / "prefs.json");
  // at() throws if the key is absent, so a link that was not followed fails the test and cannot
  // pass as a default.
  EXPECT_EQ(store.Load().ints.at("Age"), 30);
}

TEST(FileSafety, AScriptThatIsAFolderIsAnError) {
  TempDir dir;
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(ScriptRunner::ParseFile(dir.path(), commands, error));
  EXPECT_EQ(error, dir.path() + ": cannot read the script");
}

// ---------------------------------------------------------------------------
// Pictures: the declared size decides before any decoder runs.

namespace {

// The first bytes of a PNG declaring w x h, followed by junk no decoder could use.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  // The length is given because the literal contains zero bytes; without it the string would end
  // after the 8 signature bytes. The 16 bytes are signature, 4 bytes of chunk length (13) and the
  // 4 letters of the chunk type.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers with the highest byte first, so 4096 is written as 00 00 10 00.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
  s += std::string(64, '\x55');
  return s;
}

}  // namespace

TEST(PictureLimits, TheDeclaredSizeIsCheckedBeforeDecoding) {
  struct Case {
    std::uint32_t w, h;
    bool allowed;
  };
  // 4096 is the largest side allowed. The limit holds for each side and not just for the area, so
  // 4097 x 1 is refused, and so is a side of 0. 0x80000000 would turn negative in a signed 32-bit
  // int, and the last pair has a product that overflows 32 bits.
  const Case cases[] = {{1, 1, true},          {4096, 4096, true},  {4097, 1, false},
                        {1, 4097, false},      {20000, 20000, false}, {0, 10, false},
                        {0x80000000u, 1, false}, {0xffffffffu, 0xffffffffu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ScopedLogCapture log;
    TempDir dir;
    ScopedResourceRoot root(dir.path());
    std::filesystem::create_directories(dir / "Sprites");
    WriteFile(dir / "Sprites/big.png", PngHeader(c.w, c.h));
    const Sprite* sprite = Resources::LoadSprite("Sprites/big");
    // Allowed sizes give a sprite although junk follows the size, so loading a sprite takes its
    // size from the header without decoding the pixels.
    EXPECT_EQ(sprite != nullptr, c.allowed);
    // The read that comes before decoding must reach the same verdict as the sprite load.
    EXPECT_EQ(ReadPictureForDecoding(dir / "Sprites/big.png").has_value(), c.allowed);
    if (sprite) {
      EXPECT_EQ(static_cast<std::uint32_t>(sprite->width), c.w);
    } else {
      EXPECT_TRUE(AnyLineHas(log, "Picture " + (dir / "Sprites/big.png"), "refused"));
    }
  }
}

TEST(PictureLimits, AFileThatIsNotAPngIsAMissingSprite) {
  ScopedLogCapture log;
  TempDir dir;
  ScopedResourceRoot root(dir.path());
  // Long enough to hold a header, so the refusal comes from the wrong signature and not from a
  // short file.
  WriteFile(dir / "notpng.png", "GIF89a and some more bytes to fill a header");
  EXPECT_EQ(Resources::LoadSprite("notpng"), nullptr);
  EXPECT_TRUE(AnyLineHas(log, "notpng.png", "not a PNG"));
}

// ---------------------------------------------------------------------------
// Writing: one path, exclusive fresh temporary names, sync, rename, folder sync.

namespace {

class AtomicWriteTest : public ::testing::Test {
 protected:
  // Puts a journalling file system in place for the test. The raw pointer is taken before the
  // move, because the unique_ptr is empty afterwards; scoped_ then holds the object, and fs_ must
  // not be used once scoped_ is gone.
  AtomicWriteTest() {
    auto fs = std::make_unique<FaultyFileSystem>();
    fs_ = fs.get();
    scoped_.emplace(std::move(fs));
  }
  // The steps of the journal with the temporary name replaced by "TEMP".
  std::vector<std::string> Steps(const std::string& target) const {
    std::vector<std::string> steps;
    std::istringstream in(fs_->Journal());
    std::string line;
    const std::string dir = DirectoryOf(target);
    const std::string prefix = dir + "/." + std::filesystem::path(target).filename().string() + ".tmp-";
    while (std::getline(in, line)) {
      // The temporary name runs from the prefix to the next space or the end of the line, so
      // "rename DIR/.a.out.tmp-1 DIR/a.out" becomes "rename TEMP DIR/a.out". A target with a space
      // in its name would be cut in the wrong place.
      for (std::size_t at; (at = line.find(prefix)) != std::string::npos;) {
        const std::size_t end = line.find(' ', at);
        line.replace(at, end == std::string::npos ? std::string::npos : end - at, "TEMP");
      }
      steps.push_back(line);
    }
    return steps;
  }
  std::vector<std::string> Expected(const std::string& target) const {
    // The order is what makes the write atomic. Syncing before the rename means the final name
    // never points at data that is not on disk yet, and syncing the folder afterwards makes the
    // rename itself last through a power loss.
    return {"create TEMP", "write", "sync", "close", "rename TEMP " + target, "syncdir " + DirectoryOf(target)};
  }

  ScopedLogCapture log_;
  TempDir dir_;
  FaultyFileSystem* fs_ = nullptr;
  std::optional<ScopedFileSystem> scoped_;
};

RgbImage SmallImage() {
  RgbImage img;
  img.width = 4;
  img.height = 3;
  // Three bytes for each of the 4 x 3 pixels, 36 in all.
  img.pixels.assign(4 * 3 * 3, 200);
  return img;
}

}  // namespace

TEST_F(AtomicWriteTest, EveryWriterTakesTheSameSteps) {
  struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;
  };
  const Writer writers[] = {
      {"WriteFileAtomic", [](const std::string& p) { return WriteFileAtomic(p, "text"); }},
      {"data folder", [](const std::string& p) {
         ScopedDataFolder folder(DirectoryOf(p));
         return DataFolder::WriteAtomic(std::filesystem::path(p).filename().string(), "text");
       }},
      {"preferences", [](const std::string& p) {
         FilePrefsStore store(p);
         return store.Save(PrefsData{{{"Age", 3}}, {}});
       }},
      {"PNG writer", [](const std::string& p) { return WritePng(SmallImage(), p); }},
      {"state file", [](const std::string& p) { return GameState::WriteFile(p); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    std::string file = std::string(w.name) + ".out";
    // Steps ends a temporary name at the first space, so the spaces in names such as "PNG writer"
    // are replaced.
    std::replace(file.begin(), file.end(), ' ', '_');
    const std::string target = dir_ / file;
    std::remove(target.c_str());
    // The journal keeps growing over the loop. The lines already in it are counted here and cut
    // from the front below, so the second writer skips the six steps of the first.
    const std::string before = fs_->Journal();
    ASSERT_TRUE(w.write(target));
    std::vector<std::string> steps = Steps(target);
    steps.erase(steps.begin(), steps.begin() + static_cast<long>(std::count(before.begin(), before.end(), '\n')));
    EXPECT_EQ(steps, Expected(target));
    EXPECT_TRUE(std::filesystem::is_regular_file(target));
  }
  // Only the targets are left: no temporary file anywhere.
  EXPECT_EQ(dir_.Files().size(), std::size(writers));
}

TEST_F(AtomicWriteTest, TemporaryNamesAreFreshAndHidden) {
  const std::string target = dir_ / "Saves.json";
  ASSERT_TRUE(WriteFileAtomic(target, "a"));
  ASSERT_TRUE(WriteFileAtomic(target, "b"));
  std::vector<std::string> temps;
  std::istringstream in(fs_->Journal());
  // Collects the names from the create steps; 7 is the length of "create " with its space.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("create ", 0) == 0) temps.push_back(line.substr(7));
  ASSERT_EQ(temps.size(), 2u);
  EXPECT_NE(temps[0], temps[1]);
  // The temporary file lies in the target's own folder, because a rename cannot cross file
  // systems. The leading dot hides it from plain listings.
  for (const std::string& t : temps) EXPECT_EQ(t.rfind(dir_ / ".Saves.json.tmp-", 0), 0u) << t;
  EXPECT_EQ(ReadFile(target), "b");
}

TEST_F(AtomicWriteTest, CreatingRefusesAnyNameThatIsTaken) {
  WriteFile(dir_ / "victim.txt", "precious");
  std::filesystem::create_symlink(dir_ / "victim.txt", dir_ / "link");
  std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  for (const char* name : {"victim.txt", "link", "dangling"}) {
    SCOPED_TRACE(name);
    // Calls the real file system directly. An exclusive create does not follow a link in the last
    // part of the path, so even a dangling link counts as a taken name.
    EXPECT_LT(PosixFileSystem().CreateExclusive(dir_ / name), 0);
    EXPECT_EQ(errno, EEXIST);
  }
  EXPECT_EQ(ReadFile(dir_ / "victim.txt"), "precious");
  // Following the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere"));
}

TEST_F(AtomicWriteTest, ThePngWriterNeverWritesThroughALink) {
  WriteFile(dir_ / "victim.txt", "precious");
  // The link sits at a fixed name that is easy to predict. A writer that opened target plus ".tmp"
  // would overwrite the victim through it.
  std::filesystem::create_symlink(dir_ / "victim.txt", dir_ / "shot.png.tmp");
  ASSERT_TRUE(WritePng(SmallImage(), dir_ / "shot.png"));
  EXPECT_EQ(ReadFile(dir_ / "victim.txt"), "precious");
  // The first byte of a PNG is not a letter; the three after it spell the name.
  EXPECT_EQ(ReadFile(dir_ / "shot.png").substr(1, 3), "PNG");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "shot.png.tmp"));
}

TEST_F(AtomicWriteTest, AFailedPngWriteLeavesTheOldPicture) {
  WriteFile(dir_ / "shot.png", "old picture");
  // Sync comes after the data is written and before the rename, so at this point the new bytes
  // exist only in the temporary file.
  fs_->FailAt(FileStep::Sync);
  EXPECT_FALSE(WritePng(SmallImage(), dir_ / "shot.png"));
  EXPECT_EQ(ReadFile(dir_ / "shot.png"), "old picture");
  // The failed write must also have removed its temporary file.
  EXPECT_EQ(dir_.Files(), std::set<std::string>{"shot.png"});
}
