// SerilizeElements: the album file "Saves.json", where every post is kept.
//
// A post is a copy of the character record, the tablet choices and a drawn
// like count. The album holds at most 11 posts, newest first; each new post
// starts from a fresh read of the file, so deletions made in the album scene
// are seen. The file is compact one-line JSON in the record order below and
// is always replaced through the atomic write, so a reader (or a crash) sees
// the old album or the new one, never a mix.
//
// A file that exists but cannot be read or parsed is never written over: the
// next write first moves it aside ("Saves.json.bad", then ".bad2", ...) and
// logs that. A missing file is simply an empty album.
//
// Two copies of the game may share the data folder. Every change is made
// under the folder's write lock on the album as the file holds it then: a
// post goes to the front of the current album, a deletion removes that post
// (by its contents) wherever it now stands, so no copy loses another's
// change. A post is always written with all its fields (a hand-written post
// with keys missing reads with the defaults), and an album whose text would
// be larger than a reader accepts is never written: the old file stays and
// the player is told the album is full.
//
// The tablet's post button calls SaveDataAddElement; the album browser writes
// through the static SaveDataS. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/PersonajInit.h"
#include "platform/core/Component.h"

// One post, fields in file order.
struct FinalObject {
  PersonajInit::Car Character{};
  bool Makeup = false;           // posted from the makeup studio
  std::int32_t NrLikeuri = 0;    // 50 to 149
  std::int32_t IDBackground = 0; // 1 to 4
  std::int32_t IDFiltere = 0;    // 0 (none) to 4
  std::int32_t IDStickere = 0;   // 0 (none) to 3
  std::int32_t IDDescription = 0;// 1 to 4, 0 when none was chosen

  friend bool operator==(const FinalObject&, const FinalObject&) = default;
};

// The whole album: position 0 is the newest post.
struct Serilizer {
  std::vector<FinalObject> Poze;

  friend bool operator==(const Serilizer&, const Serilizer&) = default;
};

class SerilizeElements : public eng::Behaviour {
 public:
  static constexpr const char* kFileName = "Saves.json";
  static constexpr std::size_t kMaxPosts = 11;
  static constexpr int kMinLikes = 50;   // included
  static constexpr int kMaxLikes = 150;  // left out

  Serilizer Seriz;
  std::string DataPath;
  bool Makeups = false;  // set in the scene: true in the makeup studio

  void Start() override;

  // Adds the current look as the newest post and rewrites the file. When the
  // write fails the post is not kept: Seriz stays as it was read.
  void SaveDataAddElement();
  // Writes S to DataPath; false (logged) when it could not be written.
  bool SaveData(const Serilizer& S);
  // The same to the album file in the data folder; needs no component.
  static bool SaveDataS(const Serilizer& S);
  // The album in the file; an empty album when it is missing or unreadable.
  Serilizer LoadData();

  // -- The file itself, shared with the album browser --------------------
  enum class ReadStatus { Ok, Missing, Unreadable };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    Serilizer album;  // empty unless Ok
  };
  // Full path of "Saves.json" in the data folder ("" when it has none).
  static std::string AlbumPath();
  static ReadResult ReadAlbum(const std::string& path);
  static std::string ToText(const Serilizer& album);
  static std::optional<Serilizer> FromText(std::string_view text);
  // Moves an unreadable file at `path` aside under a name not yet taken;
  // false when it is there and could not be moved.
  static bool KeepAside(const std::string& path);
  // Replaces the file at `path` with `album`. Unless the caller has just
  // read the file and found it sound, an unreadable file there is kept aside
  // first; if that fails nothing is written. An album whose text is over the
  // reader's cap is not written either (FullMessage on screen).
  static bool WriteAlbum(const std::string& path, const Serilizer& album, bool knownSound = false);
  // The text of `album`, or nothing once it passes `maxBytes` (it stops there,
  // so a huge album costs no more than the cap).
  static std::optional<std::string> ToTextWithin(const Serilizer& album, std::size_t maxBytes);
  // What the player is told when the album would pass that size, in her language.
  static const std::string& FullMessage();

  // The album change made under the data folder's write lock: reads the file
  // (`fallback` when it cannot), applies `change` to that album and writes it.
  // `change` returns false when there is nothing to write. On success the
  // written album is in `result`; on any failure `result` holds what was read.
  template <class Change>
  static bool ChangeAlbum(const std::string& path, const Serilizer& fallback, Change&& change, Serilizer& result);
  // Undo of a delete. While the album on disk is still the one this copy left
  // (`left`), the file's old bytes (`before`) go back as they were; if another
  // copy changed it meanwhile, `post` is put back at `position` of the album
  // as it is now, so nothing the other copy wrote is lost. `result` is the
  // album afterwards.
  static bool PutBack(const std::string& path, const Serilizer& left, const std::string& before,
                      const FinalObject& post, int position, Serilizer& result);

  static void Reflect(eng::TypeBuilder<SerilizeElements>& t);

 private:
  // The lock half of ChangeAlbum; false (logged) when another copy holds it too long.
  static std::shared_ptr<void> LockAlbum(const std::string& path);
};

template <class Change>
bool SerilizeElements::ChangeAlbum(const std::string& path, const Serilizer& fallback, Change&& change,
                                   Serilizer& result) {
  const std::shared_ptr<void> lock = LockAlbum(path);
  if (!lock) {
    result = fallback;
    return false;
  }
  ReadResult read = ReadAlbum(path);
  result = read.status == ReadStatus::Ok ? std::move(read.album) : fallback;
  Serilizer next = result;
  if (!change(next)) return false;
  if (!WriteAlbum(path, next, read.status != ReadStatus::Unreadable)) return false;
  result = std::move(next);
  return true;
}
