/*
 * Turns posts into one-line JSON and back, and keeps the album file in step with the album in
 * memory. Each change takes LockAlbum first, then goes through WriteAlbum, which checks the size,
 * keeps a bad file aside and replaces the file; only PutBack's restore of the old bytes writes
 * directly. WriteAlbum and KeepAside take no lock themselves, so their caller must already hold
 * it. Start must have set DataPath before the members that use it are called, while the static
 * calls work from a path of their own.
 */
#include "posts/SerilizeElements.h"

#include <algorithm>
#include <cstddef>

#include "platform/scene/Registry.h"
#include "platform/serial/PlainRecord.h"
#include "platform/services/DataFolder.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Strings.h"
#include "platform/services/Random.h"
#include "platform/ui/Notice.h"
#include "posts/ChangeDescription.h"
#include "posts/FiltreImagini.h"
#include "posts/LikesNumber.h"

template <>
struct eng::PlainRecord<PersonajInit::Car> {
  // The keys come from PersonajInit's own field table, so a field added there reaches the file
  // with no change here.
  static void Describe(eng::RecordFields<PersonajInit::Car>& f) {
    for (const PersonajInit::FieldRef& field : PersonajInit::Fields()) f.Int(field.name, field.member);
  }
};

template <>
struct eng::PlainRecord<FinalObject> {
  // These keys are the file format: under a renamed key, posts already saved would read back with
  // that field's default.
  static void Describe(eng::RecordFields<FinalObject>& f) {
    f.Record("Character", &FinalObject::Character);
    f.Bool("Makeup", &FinalObject::Makeup);
    f.Int("NrLikeuri", &FinalObject::NrLikeuri);
    f.Int("IDBackground", &FinalObject::IDBackground);
    f.Int("IDFiltere", &FinalObject::IDFiltere);
    f.Int("IDStickere", &FinalObject::IDStickere);
    f.Int("IDDescription", &FinalObject::IDDescription);
  }
};

template <>
struct eng::PlainRecord<Serilizer> {
  // ToTextWithin spells the "Poze" key by hand, so a change here must be made there too.
  static void Describe(eng::RecordFields<Serilizer>& f) { f.List("Poze", &Serilizer::Poze); }
};

void SerilizeElements::Start() { DataPath = AlbumPath(); }

void SerilizeElements::SaveDataAddElement() {
  FinalObject post;
  post.Character = PersonajInit::MainCharacter;
  post.IDBackground = FiltreImagini::Background;
  post.IDFiltere = FiltreImagini::Filter;
  post.IDStickere = FiltreImagini::Stickers;
  post.IDDescription = ChangeDescription::NrDescriere;
  // Drawn once and shared, so LikesNumber and the stored post hold the same count. It is set
  // before the write and stays set even if that fails.
  LikesNumber::ToSend = eng::Random::Range(kMinLikes, kMaxLikes);
  post.NrLikeuri = LikesNumber::ToSend;
  post.Makeup = Makeups;

  // The album as the file holds it now (another copy may have posted), with
  // the new post in front; Seriz changes only once the file has.
  Serilizer album;
  const bool saved = ChangeAlbum(DataPath, Seriz, [&post](Serilizer& next) {
    // With 11 posts the oldest, at the back, goes first: 11 to 10, and the insert makes it 11
    // again.
    if (next.Poze.size() >= kMaxPosts) next.Poze.pop_back();
    next.Poze.insert(next.Poze.begin(), post);
    return true;
  }, album);
  // Right in both cases: after a failure `album` holds what was read, or the old Seriz if the lock
  // or the read failed.
  Seriz = std::move(album);
  if (!saved) eng::Log("SerilizeElements: the post was not saved");
}

bool SerilizeElements::SaveData(const Serilizer& S) {
  // The named lock lives until the return, so it covers the whole write. S replaces the album as
  // it stands; a change that must build on the file's present posts belongs in ChangeAlbum.
  const std::shared_ptr<void> lock = LockAlbum(DataPath);
  return lock && WriteAlbum(DataPath, S);
}

bool SerilizeElements::SaveDataS(const Serilizer& S) {
  const std::string path = AlbumPath();
  const std::shared_ptr<void> lock = LockAlbum(path);
  return lock && WriteAlbum(path, S);
}

bool SerilizeElements::PutBack(const std::string& path, const Serilizer& left, const std::string& before,
                               const FinalObject& post, int position, Serilizer& result) {
  const std::shared_ptr<void> lock = LockAlbum(path);
  if (!lock) {
    result = left;
    return false;
  }
  ReadResult read = ReadAlbum(path);
  // Equality compares every field of every post, so any change by another copy leads to the merge
  // below.
  if (read.status == ReadStatus::Ok && read.album == left) {
    // The old bytes are parsed before they are written, so text that is no album never replaces a
    // good file. On failure the file still equals `left`, which is what `result` reports.
    const std::optional<Serilizer> old = FromText(before);
    if (!old || !eng::WriteFileAtomic(path, before)) {
      result = left;
      return false;
    }
    result = *old;
    return true;
  }
  // A missing or unreadable file has no posts to build on, so the album this copy last knew is
  // used.
  Serilizer next = read.status == ReadStatus::Ok ? std::move(read.album) : left;
  // The album may have shrunk meanwhile: position 9 in an album of 4 posts becomes 4, the end, and
  // a negative position becomes 0.
  const auto at = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(next.Poze.size())));
  next.Poze.insert(next.Poze.begin() + static_cast<std::ptrdiff_t>(at), post);
  // Only an unreadable file needs the check in WriteAlbum that moves it aside; for the other two
  // results a second read is spared.
  if (!WriteAlbum(path, next, read.status != ReadStatus::Unreadable)) {
    // Nothing was written, so `result` must show the file without the post: `next` with the
    // inserted entry taken out again.
    result = read.status == ReadStatus::Ok ? next : left;
    if (read.status == ReadStatus::Ok) result.Poze.erase(result.Poze.begin() + static_cast<std::ptrdiff_t>(at));
    return false;
  }
  result = std::move(next);
  return true;
}

std::shared_ptr<void> SerilizeElements::LockAlbum(const std::string& path) {
  if (path.empty()) {
    eng::Log("SerilizeElements: no data folder for the album");
    return nullptr;
  }
  auto lock = std::make_shared<eng::FileLock>(eng::LockFolderForWriting(eng::DirectoryOf(path)));
  // Only Busy refuses; a lock in another state is handed on. The caller must keep the returned
  // pointer until its write is done, because dropping it destroys the lock.
  if (lock->state() == eng::FileLock::State::Busy) {
    eng::Log("SerilizeElements: another copy of the game kept the album locked; not written");
    return nullptr;
  }
  return lock;
}

Serilizer SerilizeElements::LoadData() {
  ReadResult read = ReadAlbum(DataPath);
  if (read.status != ReadStatus::Ok) {
    Seriz = Serilizer{};
    return Serilizer{};
  }
  // Copied before the move in the return; the other way round Seriz would get an emptied album.
  Seriz = read.album;
  return std::move(read.album);
}

std::string SerilizeElements::AlbumPath() { return eng::DataFolder::PathOf(kFileName).value_or(""); }

SerilizeElements::ReadResult SerilizeElements::ReadAlbum(const std::string& path) {
  ReadResult result;
  if (path.empty()) return result;
  eng::IFileSystem& fs = eng::FileSystem::Get();
  const std::optional<std::string> text = fs.ReadAll(path, eng::MaxBytesOf(eng::FileKind::DataFile));
  if (!text) {
    // A file that is there but gave no text must not count as Missing, or the next write would
    // replace it without keeping it aside.
    result.status = fs.Exists(path) ? ReadStatus::Unreadable : ReadStatus::Missing;
    return result;
  }
  std::optional<Serilizer> album = FromText(*text);
  if (!album) {
    result.status = ReadStatus::Unreadable;
    return result;
  }
  result.status = ReadStatus::Ok;
  result.album = std::move(*album);
  return result;
}

std::string SerilizeElements::ToText(const Serilizer& album) { return eng::ToJson(album); }

// An empty album gives {"Poze":[]}, 11 bytes. A text of exactly maxBytes is still accepted.
std::optional<std::string> SerilizeElements::ToTextWithin(const Serilizer& album, std::size_t maxBytes) {
  // The same bytes as ToJson(album), one post at a time.
  std::string out = "{\"Poze\":[";
  for (std::size_t i = 0; i < album.Poze.size(); ++i) {
    if (i != 0) out += ',';
    out += eng::ToJson(album.Poze[i]);
    if (out.size() > maxBytes) return std::nullopt;
  }
  out += "]}";
  // The closing two characters count too: with a limit of 10, an empty album passes the loop at 9
  // bytes and is refused here at 11.
  if (out.size() > maxBytes) return std::nullopt;
  return out;
}

std::optional<Serilizer> SerilizeElements::FromText(std::string_view text) {
  // An empty file has no album in it; "{}" is an album with no posts.
  return eng::FromJson<Serilizer>(text);
}

bool SerilizeElements::KeepAside(const std::string& path) {
  eng::IFileSystem& fs = eng::FileSystem::Get();
  if (!fs.Exists(path)) return true;
  // Never over an earlier kept copy: each bad file is worth a look.
  for (int n = 1; n < 1000; ++n) {
    // The first name ends in ".bad" with no number, the next in ".bad2", and so on up to
    // ".bad999".
    const std::string aside = path + ".bad" + (n == 1 ? "" : std::to_string(n));
    // A link counts as a taken name even when Exists does not report it.
    if (fs.Exists(aside) || fs.IsLink(aside)) continue;
    // A failed rename ends the search instead of trying further names; the caller then leaves the
    // file alone.
    if (!fs.Rename(path, aside)) break;
    eng::Log("SerilizeElements: " + path + " could not be read; kept it as " + aside);
    return true;
  }
  eng::Log("SerilizeElements: " + path + " could not be read nor moved aside; not writing over it");
  return false;
}

bool SerilizeElements::WriteAlbum(const std::string& path, const Serilizer& album, bool knownSound) {
  if (path.empty()) {
    eng::Log("SerilizeElements: no data folder for the album");
    return false;
  }
  const std::size_t cap = eng::MaxBytesOf(eng::FileKind::DataFile);
  // The size is settled before the disk is touched, so an album that is too large leaves even an
  // unreadable file where it is.
  const std::optional<std::string> text = ToTextWithin(album, cap);
  if (!text) {
    // The next start would refuse such a file: the one there stays.
    eng::Log("SerilizeElements: the album would be larger than the " + std::to_string(cap) +
             " bytes a reader accepts; not written");
    eng::Notice::Show(FullMessage());
    return false;
  }
  if (!knownSound && ReadAlbum(path).status == ReadStatus::Unreadable && !KeepAside(path)) return false;
  return eng::WriteFileAtomic(eng::FileSystem::Get(), path, *text);
}

void SerilizeElements::Reflect(eng::TypeBuilder<SerilizeElements>& t) {
  t.Field("Makeups", &SerilizeElements::Makeups);
  t.Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
}

GS_REGISTER_COMPONENT(SerilizeElements);

const std::string& SerilizeElements::FullMessage() { return eng::Strings::Get("album.full"); }
