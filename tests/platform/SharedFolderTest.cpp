// Two copies of the game on one data folder, and a writer that replaces only
// regular files of ours: the folder lock, preferences that merge, the checks
// on what stands at a target name, and the clean-up of killed writes.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>

#include "ServicesTestSupport.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

using namespace eng;
using svc_test::ReadFile;
using svc_test::TempDir;
using svc_test::WriteFile;

namespace {

bool Logged(const ScopedLogCapture& log, const std::string& part) {
  for (const std::string& line : log.Lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// Whether another process could take the lock on `path` right now: a child
// tries once, with the plain system call.
bool OtherProcessCanLock(const std::string& path) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetAge(const std::string& path, int secondsAgo) {
  const std::filesystem::file_time_type when = std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(secondsAgo);
  std::filesystem::last_write_time(path, when);
}

}  // namespace

// ---------------------------------------------------------------------------
// The lock

TEST(FolderLock, HeldUntilReleasedAndSharedWithinTheProcess) {
  TempDir dir;
  {
    FileLock lock = LockFolderForWriting(dir.path());
    ASSERT_EQ(lock.state(), FileLock::State::Held);
    EXPECT_FALSE(OtherProcessCanLock(dir.path()));
    // A second take in this process does not wait for the first.
    FileLock again = FileLock::TakeFolder(dir.path(), 0.0);
    EXPECT_EQ(again.state(), FileLock::State::Held);
    lock.Release();
    EXPECT_FALSE(OtherProcessCanLock(dir.path())) << "the second take still holds it";
  }
  EXPECT_TRUE(OtherProcessCanLock(dir.path()));
  // The write lock is on the folder itself: it leaves no file behind, and a
  // missing folder is not made (nor a file in its place).
  EXPECT_TRUE(dir.Files().empty());
  {
    ScopedLogCapture quiet;
    EXPECT_EQ(LockFolderForWriting(dir / "missing").state(), FileLock::State::Failed);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FolderLock, AnotherProcessHoldingItMakesATakeBusy) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(dir.path().c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    char c = 'x';
    (void)!::write(ready[1], &c, 1);
    ::pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(FileLock::TakeFolder(dir.path(), 0.05).state(), FileLock::State::Busy);
  // The system lets go when the holder dies, however it dies.
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(FileLock::TakeFolder(dir.path(), 0.0).state(), FileLock::State::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, TheRunLockIsAFileInTheDataFolder) {
  TempDir dir;
  ScopedDataFolder folder(dir.path());
  FileLock run = DataFolder::TakeRunLock();
  ASSERT_EQ(run.state(), FileLock::State::Held);
  const std::string file = dir / DataFolder::kRunLockName;
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_FALSE(OtherProcessCanLock(file));
  // The write lock is another lock: holding the run lock does not block writes.
  EXPECT_TRUE(OtherProcessCanLock(dir.path()));
}

// ---------------------------------------------------------------------------
// Preferences that merge

TEST(SharedPrefs, EachCopyWritesOnlyTheKeysItChanged) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  WriteFile(path, FilePrefsStore::Serialize(PrefsData{{{"AdConsent", 1}, {"Age", 30}}, {{"MusicVolume", 1.f}}}));
  FilePrefsStore a(path);
  FilePrefsStore b(path);  // both read the same file at start

  PrefsData withdrawn = a.Load();
  withdrawn.ints["AdConsent"] = 0;
  withdrawn.ints.erase("Age");
  ASSERT_TRUE(a.Save(withdrawn));

  PrefsData quieter = b.Load();  // still sees consent given and the age
  quieter.floats["MusicVolume"] = 0.25f;
  quieter.floats["SoundVolume"] = 0.5f;
  ASSERT_TRUE(b.Save(quieter));

  PrefsData onDisk;
  ASSERT_TRUE(FilePrefsStore::Parse(ReadFile(path), onDisk));
  const PrefsData expected{{{"AdConsent", 0}}, {{"MusicVolume", 0.25f}, {"SoundVolume", 0.5f}}};
  EXPECT_EQ(onDisk, expected);
  // Each store now holds what the file holds.
  EXPECT_EQ(b.Load(), expected);

  // And back the other way: a's next change keeps b's.
  PrefsData louder = a.Load();
  louder.ints["RateApp"] = 1;
  ASSERT_TRUE(a.Save(louder));
  ASSERT_TRUE(FilePrefsStore::Parse(ReadFile(path), onDisk));
  EXPECT_EQ(onDisk.floats.at("MusicVolume"), 0.25f);
  EXPECT_EQ(onDisk.ints.at("RateApp"), 1);
  EXPECT_EQ(onDisk.ints.at("AdConsent"), 0);
}

TEST(SharedPrefs, TheFacadeSeesTheOtherCopysValuesAfterItsOwnSave) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  WriteFile(path, FilePrefsStore::Serialize(PrefsData{{{"AdConsent", 1}}, {}}));
  ScopedPrefs prefs(std::make_unique<FilePrefsStore>(path));
  EXPECT_EQ(Prefs::GetInt("AdConsent"), 1);
  {
    FilePrefsStore other(path);
    PrefsData d = other.Load();
    d.ints["AdConsent"] = 0;
    ASSERT_TRUE(other.Save(d));
  }
  Prefs::SetFloat("MusicVolume", 0.5f);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("AdConsent", -1), 0);
  EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f);
}

// ---------------------------------------------------------------------------
// What stands at the target name

TEST(WriterTarget, AnythingButARegularFileIsRefusedAndLeftAsItIs) {
  TempDir dir;
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: cannot be made here
  };
  const Case cases[] = {
      {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
      {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
      {"socket", [](const std::string& p) {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         if (p.size() >= sizeof addr.sun_path) return false;
         std::strcpy(addr.sun_path, p.c_str());
         const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
         ::close(s);
         return ok;
       }},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }},
      {"link to a fifo", [](const std::string& p) {
         return ::mkfifo((p + "-target").c_str(), 0644) == 0 && ::symlink((p + "-target").c_str(), p.c_str()) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = dir / (std::string("t-") + std::to_string(&c - cases));
    if (!c.make(target)) {
      // Only the device needs privileges (CAP_MKNOD).
      std::printf("[  SKIPPED ] %s: cannot be made here: %s\n", c.name, std::strerror(errno));
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    const auto filesBefore = dir.Files();
    ScopedLogCapture log;
    EXPECT_FALSE(WriteFileAtomic(target, "new text"));
    EXPECT_TRUE(Logged(log, "Refused to write " + target)) << c.name;
    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.Files(), filesBefore) << "a temporary was left";
  }
}

TEST(WriterTarget, ALinkIsWrittenThroughAndStays) {
  TempDir dir;
  std::filesystem::create_directories(dir / "elsewhere");
  WriteFile(dir / "elsewhere/prefs.json", "old");
  // A relative link, and a link to that link.
  std::filesystem::create_symlink("elsewhere/prefs.json", dir / "prefs.json");
  std::filesystem::create_symlink(dir / "prefs.json", dir / "second.json");
  for (const char* name : {"prefs.json", "second.json"}) {
    SCOPED_TRACE(name);
    const std::string text = std::string("through ") + name;
    ASSERT_TRUE(WriteFileAtomic(dir / name, text));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / name));
    EXPECT_EQ(ReadFile(dir / "elsewhere/prefs.json"), text);
  }
  // No temporary anywhere: it was made beside the target, then renamed.
  EXPECT_EQ(dir.Files(), (std::set<std::string>{"elsewhere", "prefs.json", "second.json"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "elsewhere"),
                          std::filesystem::directory_iterator()), 1);

  // Through the preferences store, which reads links on purpose.
  WriteFile(dir / "elsewhere/prefs.json", "{}");
  FilePrefsStore store(dir / "prefs.json");
  ASSERT_TRUE(store.Save(PrefsData{{{"Age", 12}}, {}}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "prefs.json"));
  PrefsData onDisk;
  ASSERT_TRUE(FilePrefsStore::Parse(ReadFile(dir / "elsewhere/prefs.json"), onDisk));
  EXPECT_EQ(onDisk.ints.at("Age"), 12);
}

TEST(WriterTarget, ALinkLoopIsRefused) {
  TempDir dir;
  std::filesystem::create_symlink("b", dir / "a");
  std::filesystem::create_symlink("a", dir / "b");
  ScopedLogCapture log;
  EXPECT_FALSE(WriteFileAtomic(dir / "a", "x"));
  EXPECT_TRUE(Logged(log, "Refused to write"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "a"));
}

// ---------------------------------------------------------------------------
// Leftovers of killed writes

TEST(Leftovers, OnlyOurOldTemporariesGo) {
  TempDir dir;
  ScopedLogCapture log;
  struct Entry {
    const char* name;
    int age;
    bool removed;
  } entries[] = {
      {".prefs.json.tmp-4242-17a3f9c0", 120, true},
      {".Saves.json.tmp-1-0000000", 61 * 60, true},
      {".prefs.json.tmp-4242-18a3f9c0", 10, false},   // a write may be under way
      {".prefs.json.tmp-mine", 120, false},           // the player's
      {"prefs.json.tmp-4242-17a3f9c0", 120, false},   // not hidden: not ours
      {".prefs.json.tmp-4242-17a3f9cg", 120, false},  // not hex
      {".prefs.json.tmp-42x2-17a3f9c0", 120, false},
      {"prefs.json", 120, false},
      {".tmp-1-1234567", 120, false},
  };
  for (const Entry& e : entries) {
    WriteFile(dir / e.name, "x");
    SetAge(dir / e.name, e.age);
  }
  // A link under our kind of name is never followed nor removed.
  WriteFile(dir / "victim", "precious");
  std::filesystem::create_symlink(dir / "victim", dir / ".Saves.json.tmp-9-91234567");
  EXPECT_EQ(RemoveLeftovers(dir.path(), IsOurTemporaryName, 60.0), 2);
  for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(dir / e.name), !e.removed) << e.name;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".Saves.json.tmp-9-91234567"));
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");
  EXPECT_TRUE(Logged(log, "Removed the leftover " + dir / ".Saves.json.tmp-1-0000000"));
}

TEST(Leftovers, TheGalleryAlbumLosesOnlyTheSavesOwnTemporaries) {
  TempDir dir;
  const std::string previous = Gallery::Root();
  Gallery::SetRoot(dir.path());
  std::filesystem::create_directories(dir / "Glam Studio");
  const struct {
    const char* name;
    bool removed;
  } entries[] = {
      {".gallery-1234.png", true},
      {"..gallery-1234.png.tmp-1234-0abcdef", true},
      {".gallery-mine.png", false},
      {"gallery-1234.png", false},
      {"Glam Studio 2026-12-25.png", false},
  };
  for (const auto& e : entries) {
    WriteFile(dir / (std::string("Glam Studio/") + e.name), "x");
    SetAge(dir / (std::string("Glam Studio/") + e.name), 300);
  }
  EXPECT_EQ(Gallery::RemoveLeftovers("Pictures/Glam Studio", 60.0), 2);
  for (const auto& e : entries)
    EXPECT_EQ(std::filesystem::exists(dir / (std::string("Glam Studio/") + e.name)), !e.removed) << e.name;
  Gallery::SetRoot(previous);
}

TEST(Leftovers, EveryNameTheWriterMakesIsOurs) {
  TempDir dir;
  auto fs = std::make_unique<FaultyFileSystem>();
  FaultyFileSystem* faulty = fs.get();
  ScopedFileSystem scoped(std::move(fs));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteFileAtomic(dir / "Saves.json", "x"));
  std::istringstream in(faulty->Journal());
  int seen = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("create ", 0) != 0) continue;
    ++seen;
    EXPECT_TRUE(IsOurTemporaryName(std::filesystem::path(line.substr(7)).filename().string())) << line;
  }
  EXPECT_EQ(seen, 20);
}
