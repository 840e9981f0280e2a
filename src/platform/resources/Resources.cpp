#include "platform/resources/Resources.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Time.h"
#include "platform/services/RgbImage.h"
#include "platform/resources/PictureLimits.h"
#include "platform/serial/Json.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Strings.h"

namespace eng {

namespace {
// Set by the backend before anything draws; read wherever a sprite is decoded.
std::atomic<ImageDecoder*> g_decoder{nullptr};

// One picture's entry in Sprites/manifest.json.
struct TrimEntry {
  int x = 0, y = 0, w = 0, h = 0;
  int sourceW = 0, sourceH = 0;
};

struct Cache {
  std::string root = "assets";
  // By file name inside the Sprites folder ("ui/logo.png"); read on first use.
  std::map<std::string, TrimEntry, std::less<>> manifest;
  bool manifestRead = false;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  // Cleared entries stay allocated: images may still point at them.
  std::vector<std::unique_ptr<Sprite>> retiredSprites;
  std::vector<std::unique_ptr<AudioClip>> retiredClips;
  // When each missing path was last looked for, in game time.
  std::map<std::string, double, std::less<>> missedAt;
  // Sprites made from pixels, by their "created/N" path.
  std::map<std::uint32_t, std::unique_ptr<Sprite>> created;
  std::uint32_t nextCreated = 1;
  std::uint32_t nextSpriteId = 1;
  std::uint32_t nextClipId = 1;
  std::mutex mutex;
};

// A cached miss counts until it is old enough to look again.
bool MissStillFresh(Cache& c, std::string_view key) {
  auto it = c.missedAt.find(key);
  if (it == c.missedAt.end()) return true;  // no time kept: treat as fresh
  // A clock that went back (a new engine starts at 0) makes the miss old.
  const double age = Time::time() - it->second;
  return age >= 0.0 && age < Resources::kMissRetrySeconds;
}
Cache& cache() {
  static Cache c;
  return c;
}

// A path from a scene or from code must stay inside the asset folder.
bool SafeRelative(std::string_view p) {
  // A NUL would cut the file name short where the C library sees it.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= p.size()) {
    const auto end = p.find('/', start);
    const auto part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::uint32_t Little32(const unsigned char* b) {
  return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

// Walks the RIFF chunks for the byte rate and the size of the sample data, which
// come before the samples, so the first bytes of the file are enough.
bool ReadWavLength(const std::string& file, float& seconds) {
  constexpr std::size_t kHead = 64 * 1024;
  const std::optional<std::string> head = FileSystem::Get().ReadHead(file, kHead, MaxBytesOf(FileKind::Sound));
  if (!head) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(head->data());
  const std::size_t n = head->size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  for (int guard = 0; guard < 64; ++guard) {
    if (n - at < 8) return false;
    const unsigned char* chunk = b + at;
    const std::uint32_t size = Little32(chunk + 4);
    at += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || n - at < 16) return false;
      byteRate = Little32(b + at + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return false;
      seconds = static_cast<float>(static_cast<double>(size) / byteRate);
      return true;
    }
    const std::uint64_t skip = std::uint64_t{size} + (size & 1);
    if (skip > n - at) return false;
    at += static_cast<std::size_t>(skip);
  }
  return false;
}
constexpr std::string_view kSpriteFolder = "Sprites/";

// Reads the manifest as it is parsed, keeping only the two boxes of each
// entry: building the whole document first cost more than any other step of
// the first frame after decoding. An entry is complete with whole numbers in
// int's range for spriteSourceSize x, y, w, h and sourceSize w, h; a key given
// twice counts by its last value, as in a parsed document.
class ManifestReader {
 public:
  using json = nlohmann::json;
  std::map<std::string, TrimEntry, std::less<>> entries;
  std::set<std::string> incomplete;
  bool framesFound = false;

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(json::number_integer_t v) {
    return Number(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(), static_cast<int>(v));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    const bool fits = v <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max());
    return Number(fits, fits ? static_cast<int>(v) : 0);
  }
  bool number_float(json::number_float_t, const json::string_t&) { return Scalar(); }
  bool string(json::string_t&) { return Scalar(); }
  bool binary(json::binary_t&) { return Scalar(); }
  bool key(json::string_t& k) {
    key_ = k;
    return true;
  }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool end_object() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  enum class In { Root, Frames, Entry, Crop, Source, Other };
  // A value other than an object where an entry or a box belongs.
  void NotAnObject() {
    if (stack_.empty()) return;
    if (stack_.back() == In::Root && key_ == "frames") {
      framesFound = false;
      entries.clear();
      incomplete.clear();
    } else if (stack_.back() == In::Frames) {
      Finish(key_, false);
    } else if (stack_.back() == In::Entry) {
      if (key_ == "spriteSourceSize") have_ &= ~0x0fu;
      if (key_ == "sourceSize") have_ &= ~0x30u;
    } else if (stack_.back() == In::Crop || stack_.back() == In::Source) {
      have_ &= ~FieldBit();
    }
  }
  bool Scalar() {
    NotAnObject();
    return true;
  }
  bool Number(bool fits, int v) {
    if (stack_.empty() || !fits || (stack_.back() != In::Crop && stack_.back() != In::Source)) return Scalar();
    const unsigned bit = FieldBit();
    if (bit == 0) return true;
    have_ |= bit;
    int* fields[] = {&entry_.x, &entry_.y, &entry_.w, &entry_.h, &entry_.sourceW, &entry_.sourceH};
    for (int i = 0; i < 6; ++i)
      if (bit == (1u << i)) *fields[i] = v;
    return true;
  }
  // Which of the six numbers the current key names in the current box.
  unsigned FieldBit() const {
    if (stack_.back() == In::Crop) {
      if (key_ == "x") return 1u;
      if (key_ == "y") return 2u;
      if (key_ == "w") return 4u;
      if (key_ == "h") return 8u;
    } else if (stack_.back() == In::Source) {
      if (key_ == "w") return 16u;
      if (key_ == "h") return 32u;
    }
    return 0;
  }
  bool Open(bool object) {
    In next = In::Other;
    if (stack_.empty()) {
      next = object ? In::Root : In::Other;
    } else if (!object) {
      NotAnObject();
    } else {
      switch (stack_.back()) {
        case In::Root:
          if (key_ == "frames") {
            next = In::Frames;
            framesFound = true;
            entries.clear();
            incomplete.clear();
          }
          break;
        case In::Frames:
          next = In::Entry;
          name_ = key_;
          have_ = 0;
          entry_ = TrimEntry{};
          break;
        case In::Entry:
          if (key_ == "spriteSourceSize") {
            next = In::Crop;
            have_ &= ~0x0fu;
          } else if (key_ == "sourceSize") {
            next = In::Source;
            have_ &= ~0x30u;
          }
          break;
        case In::Crop:
        case In::Source: have_ &= ~FieldBit(); break;
        case In::Other: break;
      }
    }
    stack_.push_back(next);
    return true;
  }
  bool Close() {
    if (stack_.empty()) return false;
    const In done = stack_.back();
    stack_.pop_back();
    if (done == In::Entry) Finish(name_, have_ == 0x3fu);
    return true;
  }
  void Finish(const std::string& name, bool complete) {
    if (complete) {
      entries[name] = entry_;
      incomplete.erase(name);
    } else {
      entries.erase(name);
      incomplete.insert(name);
    }
  }

  std::vector<In> stack_;
  std::string key_;
  std::string name_;
  TrimEntry entry_;
  unsigned have_ = 0;
};

// The manifest's entries; a broken manifest is logged and every picture is
// drawn whole, as stored.
void ReadManifest(Cache& c) {
  c.manifestRead = true;
  c.manifest.clear();
  const std::string file = c.root + "/" + std::string(kSpriteFolder) + "manifest.json";
  const std::optional<std::string> text = ReadFileOfKind(file, FileKind::Manifest);
  if (!text) return;
  ManifestReader reader;
  if (!nlohmann::json::sax_parse(*text, &reader) || !reader.framesFound) {
    Log("Resources: " + file + " is not a sprite manifest; pictures are drawn as stored");
    return;
  }
  for (const std::string& name : reader.incomplete) Log("Resources: " + file + ": entry '" + name + "' is incomplete");
  c.manifest = std::move(reader.entries);
}

// Applies the manifest's trim to a sprite whose file is fileW x fileH. An entry
// that does not fit the file (a stale manifest) is logged and ignored.
void ApplyTrim(Cache& c, Sprite& s, int fileW, int fileH) {
  s.width = s.trimW = fileW;
  s.height = s.trimH = fileH;
  if (s.path.compare(0, kSpriteFolder.size(), kSpriteFolder) != 0) return;
  if (!c.manifestRead) ReadManifest(c);
  const auto it = c.manifest.find(s.path.substr(kSpriteFolder.size()) + ".png");
  if (it == c.manifest.end()) return;
  const TrimEntry& e = it->second;
  if (e.w != fileW || e.h != fileH || e.x < 0 || e.y < 0 || e.sourceW <= 0 || e.sourceH <= 0 ||
      e.x > e.sourceW - e.w || e.y > e.sourceH - e.h) {
    Log("Resources: the manifest entry of " + s.file + " does not fit the file; drawing it as stored");
    return;
  }
  s.width = e.sourceW;
  s.height = e.sourceH;
  s.trimX = e.x;
  s.trimY = e.y;
}

// The granule position of the last page in `bytes` that ends a packet, scanning back from the end.
std::optional<std::uint64_t> LastGranule(std::string_view bytes) {
  const auto* buf = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(bytes.size()) - 27; i >= 0; --i) {
    const unsigned char* page = buf + i;
    if (std::memcmp(page, "OggS", 4) != 0) continue;
    std::uint64_t granule = 0;
    for (int k = 7; k >= 0; --k) granule = (granule << 8) | page[6 + k];
    if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
    return granule;
  }
  return std::nullopt;
}

// An Ogg Vorbis file's length: the sample rate from the identification header
// on the first page, the sample count from the granule position of the last
// page. Only the file's two ends are read (the music is most of a megabyte):
// the first page is under 300 bytes, and a page is at most 65307, so the last
// one that ends a packet is in the final 64 KiB unless the file is odd, which
// is then read whole.
bool ReadOggLength(const std::string& file, float& seconds) {
  constexpr std::size_t kHead = 4096;
  constexpr std::size_t kTail = 65536;
  const std::optional<std::string> head = FileSystem::Get().ReadHead(file, kHead, MaxBytesOf(FileKind::Sound));
  if (!head) return false;
  const auto* buf = reinterpret_cast<const unsigned char*>(head->data());
  const std::size_t n = head->size();
  // Page header: "OggS", version, type, granule(8), serial(4), seq(4), crc(4), segments(1), table.
  if (n < 27 || std::memcmp(buf, "OggS", 4) != 0) return false;
  const std::size_t packet = 27 + std::size_t{buf[26]};
  if (packet + 16 > n || buf[packet] != 1 || std::memcmp(buf + packet + 1, "vorbis", 6) != 0) return false;
  const std::uint32_t rate = Little32(buf + packet + 12);
  if (rate == 0) return false;
  const std::optional<std::string> tail = FileSystem::Get().ReadTail(file, kTail, MaxBytesOf(FileKind::Sound));
  if (!tail) return false;
  std::optional<std::uint64_t> granule = LastGranule(*tail);
  if (!granule && tail->size() >= kTail) {
    const std::optional<std::string> whole = ReadFileOfKind(file, FileKind::Sound);
    if (!whole) return false;
    granule = LastGranule(*whole);
  }
  if (!granule) return false;
  seconds = static_cast<float>(static_cast<double>(*granule) / rate);
  return true;
}

void Retire(Cache& c) {
  for (auto& [k, v] : c.sprites)
    if (v) c.retiredSprites.push_back(std::move(v));
  for (auto& [k, v] : c.clips)
    if (v) c.retiredClips.push_back(std::move(v));
  c.sprites.clear();
  c.clips.clear();
  c.missedAt.clear();
  c.manifestRead = false;
  c.manifest.clear();
}
}  // namespace

void Resources::SetRoot(std::string dir) {
  // The string tables are assets too: they follow the root.
  Strings::SetFolder(dir + "/" + Strings::kFolderName);
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  c.root = std::move(dir);
  Retire(c);
}

const std::string& Resources::Root() { return cache().root; }

const Sprite* Resources::LoadSprite(std::string_view path) {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (auto it = c.sprites.find(path); it != c.sprites.end()) {
    if (it->second || MissStillFresh(c, std::string("s:") + std::string(path))) return it->second.get();
    c.sprites.erase(it);  // look for the file again
  }
  std::unique_ptr<Sprite> s;
  if (SafeRelative(path)) {
    auto candidate = std::make_unique<Sprite>();
    candidate->path = std::string(path);
    candidate->file = c.root + "/" + candidate->path + ".png";
    // A picture too large to decode is a missing sprite; the check logs it.
    if (const std::optional<PictureSize> size = CheckPictureFile(candidate->file)) {
      ApplyTrim(c, *candidate, static_cast<int>(size->width), static_cast<int>(size->height));
      candidate->id = c.nextSpriteId++;
      s = std::move(candidate);
    }
  }
  const Sprite* out = s.get();
  if (!out) c.missedAt[std::string("s:") + std::string(path)] = Time::time();
  c.sprites.emplace(std::string(path), std::move(s));
  return out;
}

const AudioClip* Resources::LoadClip(std::string_view path) {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (auto it = c.clips.find(path); it != c.clips.end()) {
    if (it->second || MissStillFresh(c, std::string("c:") + std::string(path))) return it->second.get();
    c.clips.erase(it);
  }
  std::unique_ptr<AudioClip> clip;
  if (SafeRelative(path)) {
    auto candidate = std::make_unique<AudioClip>();
    candidate->path = std::string(path);
    // Effects are short WAVs; long pieces (the music) are Ogg Vorbis, streamed.
    candidate->file = c.root + "/" + candidate->path + ".wav";
    bool found = ReadWavLength(candidate->file, candidate->length);
    if (!found) {
      candidate->file = c.root + "/" + candidate->path + ".ogg";
      candidate->streamed = found = ReadOggLength(candidate->file, candidate->length);
    }
    if (found) {
      candidate->id = c.nextClipId++;
      clip = std::move(candidate);
    }
  }
  const AudioClip* out = clip.get();
  if (!out) c.missedAt[std::string("c:") + std::string(path)] = Time::time();
  c.clips.emplace(std::string(path), std::move(clip));
  return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!SafeRelative(path)) return std::nullopt;
  return ReadFileOfKind(Root() + "/texts/" + std::string(path) + ".txt", FileKind::Text);
}

std::optional<ArgbImage> Resources::DecodeSprite(const Sprite& sprite) {
  if (sprite.created()) {
    const auto pixels = sprite.rgba;
    if (!pixels) return std::nullopt;  // released
    ArgbImage out;
    out.width = sprite.width;
    out.height = sprite.height;
    out.pixels.resize(static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height));
    // RGBA bytes in memory order to ARGB words.
    const std::uint8_t* src = pixels->data();
    for (std::uint32_t& px : out.pixels) {
      px = (std::uint32_t{src[3]} << 24) | (std::uint32_t{src[0]} << 16) | (std::uint32_t{src[1]} << 8) | src[2];
      src += 4;
    }
    return out;
  }
  // Read safely and checked for its declared size first; only a PNG is decoded.
  const std::optional<std::string> bytes = ReadPictureForDecoding(sprite.file);
  if (!bytes) return std::nullopt;  // the check logged why
  ImageDecoder* decoder = g_decoder.load();
  ArgbImage out;
  std::string error = "no image decoder";
  if (!decoder || !decoder->DecodePng(*bytes, out, error)) {
    Log("Renderer: cannot decode " + sprite.file + ": " + error);
    return std::nullopt;
  }
  // The file changed since it was looked up: its trim no longer says where it goes.
  if (out.width != sprite.trimW || out.height != sprite.trimH) {
    Log("Renderer: " + sprite.file + " is not the size it was when looked up");
    return std::nullopt;
  }
  return out;
}

bool Resources::DecodeSpriteRows(const Sprite& sprite, ArgbRowSink& sink) {
  if (sprite.created()) {
    // Small pictures made in memory: whole, then by rows.
    const std::optional<ArgbImage> image = DecodeSprite(sprite);
    return image && FeedRows(*image, sink);
  }
  const std::optional<std::string> bytes = ReadPictureForDecoding(sprite.file);
  if (!bytes) return false;  // the check logged why
  ImageDecoder* decoder = g_decoder.load();
  // The file changed since it was looked up: its trim no longer says where it goes.
  struct Checked : ArgbRowSink {
    const Sprite& sprite;
    ArgbRowSink& sink;
    bool wrongSize = false;
    Checked(const Sprite& s, ArgbRowSink& k) : sprite(s), sink(k) {}
    bool Begin(int width, int height) override {
      wrongSize = width != sprite.trimW || height != sprite.trimH;
      return !wrongSize && sink.Begin(width, height);
    }
    bool Row(int y, const std::uint32_t* argb) override { return sink.Row(y, argb); }
  } checked(sprite, sink);
  std::string error = "no image decoder";
  if (decoder && decoder->DecodePngRows(*bytes, checked, error)) return true;
  if (checked.wrongSize)
    Log("Renderer: " + sprite.file + " is not the size it was when looked up");
  else
    Log("Renderer: cannot decode " + sprite.file + ": " + error);
  return false;
}

void Resources::SetImageDecoder(ImageDecoder* decoder) { g_decoder.store(decoder); }

const Sprite* Resources::CreateSprite(const RgbImage& image) {
  const std::size_t n = image.width > 0 && image.height > 0
                            ? static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)
                            : 0;
  if (n == 0 || image.pixels.size() != n * 3) {
    Log("Resources: cannot make a sprite of a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
        " image with " + std::to_string(image.pixels.size()) + " bytes");
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    rgba[i * 4] = image.pixels[i * 3];
    rgba[i * 4 + 1] = image.pixels[i * 3 + 1];
    rgba[i * 4 + 2] = image.pixels[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  return CreateSprite(image.width, image.height, std::move(rgba));
}

const Sprite* Resources::CreateSprite(int width, int height, std::vector<std::uint8_t> rgba) {
  // The largest picture the renderer could hold; also keeps w * h * 4 in range.
  constexpr int kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log("Resources: cannot make a sprite of a " + std::to_string(width) + " x " + std::to_string(height) +
        " image with " + std::to_string(rgba.size()) + " bytes");
    return nullptr;
  }
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  auto s = std::make_unique<Sprite>();
  const std::uint32_t n = c.nextCreated++;
  s->path = "created/" + std::to_string(n);
  s->width = s->trimW = width;
  s->height = s->trimH = height;
  s->id = c.nextSpriteId++;
  s->rgba = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
  const Sprite* out = s.get();
  c.created.emplace(n, std::move(s));
  return out;
}

void Resources::ReleaseSprite(const Sprite* sprite) {
  if (!sprite || !sprite->created()) return;
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  for (auto& [n, s] : c.created)
    if (s.get() == sprite) {
      s->rgba.reset();
      c.retiredSprites.push_back(std::move(s));
      c.created.erase(n);
      return;
    }
}

void Resources::ForgetMissing() {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  std::erase_if(c.sprites, [](const auto& e) { return !e.second; });
  std::erase_if(c.clips, [](const auto& e) { return !e.second; });
  c.missedAt.clear();
}

}  // namespace eng
