// The browser's backends: the data folder on IndexedDB, the gallery as
// downloads, addresses in a new tab, and "quit" as a return to the title.
//
// Files. The data folder (/data) is an IndexedDB-backed folder (IDBFS): its
// contents are loaded before the first scene (WebStorage::Load) and every
// atomic write ends in SyncDirectory, which asks for a sync to IndexedDB. One
// sync runs at a time; writes during a sync ask for one more after it. A
// sync is one IndexedDB transaction, so the stored album is the old one or the
// new one, never a mix. A failed sync is logged and retried after
// kRetrySeconds, with every write since.
//
// Gallery. The picture folder (/gallery) is an outbox: a picture the game
// saves there is offered to the player as a PNG download under its own name
// (the capture time) and then removed from memory.
//
// Two tabs. The page holds a Web Lock ("glamstudio-data") for as long as the
// game runs in it; a second tab waits for it before it loads the data folder,
// so two tabs never write the album over each other.
#pragma once

#include <string>

#include "platform/services/Application.h"
#include "platform/services/FileSystem.h"

namespace eng::web {

constexpr const char* kDataDir = "/data";
constexpr const char* kGalleryDir = "/gallery";

class WebStorage {
 public:
  static constexpr double kRetrySeconds = 1.0;
  // Mounts the data folder and starts loading it from IndexedDB; Loaded()
  // turns true when that has finished (or failed, with a log line: the game
  // then starts with an empty album rather than not at all).
  static void Load();
  static bool Loaded();
  // Asks for a sync of the data folder to IndexedDB.
  static void RequestSync();
  // Syncs finished, failed, and waiting (for the page and its tests).
  static int SyncsDone();
  static int SyncFailures();
  static bool SyncPending();
};

// The installed file system: POSIX calls on emscripten's in-memory files, and
// a sync to IndexedDB (or a download, for the gallery) after each atomic write.
class WebFileSystem : public PosixFileSystem {
 public:
  void SyncDirectory(const std::string& dir) override;
};

// Offers every picture in `dir` as a download and removes it.
void OfferPictures(const std::string& dir);

class WebApplication : public IApplicationBackend {
 public:
  RuntimePlatform Platform() const override { return RuntimePlatform::WebGLPlayer; }
  NetworkReachability InternetReachability() const override;
  // In a new tab, with no way back to this page (noopener).
  bool OpenURL(const std::string& url) override;
  // A page cannot close itself: the preferences are saved and the game goes
  // back to its title scene.
  void Quit() override;
};

}  // namespace eng::web
