#include "platform/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

// Past these, a draw is a mistake in a scene: it is handed to SDL as it is.
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxScaledSide = 8192;
constexpr std::int64_t kMaxScaledPixels = std::int64_t{4096} * 4096;

// One output pixel's two source taps along an axis, as indices into the
// stored (trimmed) pixels or -1 for a transparent pixel outside them, and the
// weight of the second tap in 1/256.
struct Tap {
  int a = -1;
  int b = -1;
  int weight = 0;
};

// Pixel centres map onto pixel centres of the whole picture (size `whole`),
// clamped at its edges, as SDL's own linear scaling does. The stored pixels
// start at `trim` and run for `stored`; `drawn` pixels cover the whole picture.
Tap TapAt(int i, int whole, int trim, int stored, int drawn) {
  const std::int64_t fp = ((2 * std::int64_t{i} + 1) * whole * 65536) / (2 * std::int64_t{drawn}) - 32768;
  const std::int64_t x0 = fp >= 0 ? fp / 65536 : -((-fp + 65535) / 65536);
  const int weight = static_cast<int>((fp - x0 * 65536) >> 8);
  auto local = [&](std::int64_t x) {
    const std::int64_t c = std::clamp<std::int64_t>(x, 0, whole - 1) - trim;
    return c >= 0 && c < stored ? static_cast<int>(c) : -1;
  };
  return {local(x0), local(x0 + 1), weight};
}

// The drawn pixels [first, last] whose taps reach the stored pixels; false when none do.
bool Reach(int whole, int trim, int stored, int drawn, int& first, int& last) {
  first = -1;
  last = -2;
  for (int i = 0; i < drawn; ++i) {
    const Tap t = TapAt(i, whole, trim, stored, drawn);
    if (t.a < 0 && t.b < 0) {
      if (first >= 0) break;  // the taps only move on: nothing further reaches
      continue;
    }
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}

// Per channel (p * (256 - w) + q * w + 128) >> 8, two channels at a time:
// each 16-bit lane holds at most 255 * 256 + 128, so no lane carries into the next.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((p & 0x00ff00ffu) * v + (q & 0x00ff00ffu) * w + 0x00800080u) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((p >> 8) & 0x00ff00ffu) * v + ((q >> 8) & 0x00ff00ffu) * w + 0x00800080u) & 0xff00ff00u;
  return rb | ag;
}

#if defined(__SSE2__)
// Mix of four pixels at once, each channel in a 16-bit lane: the very sums
// of Mix (every product and sum fits 16 bits unsigned). `wlo` holds the
// weights of pixels 0 and 1 (each repeated for its four channels), `whi`
// those of pixels 2 and 3.
inline __m128i Mix4(__m128i p, __m128i q, __m128i wlo, __m128i whi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_sub_epi16(full, wlo)),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), wlo)),
                                   half);
  const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_sub_epi16(full, whi)),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), whi)),
                                   half);
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}
#endif

// Scales a picture's stored rows into a locked texture as they come, top to
// bottom. Separable: each stored row the copy reads is mixed across once
// into one of two kept rows (neighbouring output rows share them when
// enlarging); each output row mixes its two down as soon as both are there.
// The sums are those of mixing pixel by pixel.
class RowScaler : public ArgbRowSink {
 public:
  // `taps`: three ints per output column (a, b, weight: see Tap), `rowTaps`
  // the same per output row; `lanes` each column's weight four times (SSE2);
  // `needed` marks the stored rows any output row reads, the last of them
  // `lastNeeded`; `scratch` holds 3 * w words.
  RowScaler(const std::vector<int>& taps, const std::vector<std::int16_t>& lanes, const std::vector<int>& rowTaps,
            const std::vector<unsigned char>& needed, int lastNeeded, std::uint32_t* scratch, std::size_t w,
            std::uint8_t* locked, int lockedPitch)
      : taps_(taps),
        lanes_(lanes),
        rowTaps_(rowTaps),
        needed_(needed),
        lastNeeded_(lastNeeded),
        kept_{scratch, scratch + w},
        clear_(scratch + 2 * w),
        w_(w),
        locked_(locked),
        lockedPitch_(lockedPitch) {
    std::fill(scratch + 2 * w, scratch + 3 * w, 0u);  // outside the stored pixels: transparent, as in the original
    // The run of output columns whose two taps both land on stored pixels
    // (taps only move on, so it is one run).
    while (inner0_ < w && (taps[inner0_ * 3] < 0 || taps[inner0_ * 3 + 1] < 0)) ++inner0_;
    inner1_ = inner0_;
    while (inner1_ < w && taps[inner1_ * 3] >= 0 && taps[inner1_ * 3 + 1] >= 0) ++inner1_;
  }

  bool Begin(int, int) override {
    keptRow_[0] = keptRow_[1] = -2;
    next_ = 0;
    return true;
  }

  bool Row(int y, const std::uint32_t* in) override {
    if (y > lastNeeded_) return false;
    if (y < 0 || !needed_[static_cast<std::size_t>(y)]) return true;
    const int older = keptRow_[0] < keptRow_[1] ? 0 : 1;
    Across(in, kept_[older]);
    keptRow_[older] = y;
    // Every output row whose two stored rows are both here now.
    for (; next_ < rows(); ++next_) {
      const int* ty = &rowTaps_[next_ * 3];
      if (std::max(ty[0], ty[1]) > y) break;
      const std::uint32_t* upper = Mixed(ty[0]);
      const std::uint32_t* lower = Mixed(ty[1]);
      auto* out = static_cast<std::uint32_t*>(
          static_cast<void*>(locked_ + static_cast<std::ptrdiff_t>(next_) * lockedPitch_));
      const auto wy = static_cast<std::uint32_t>(ty[2]);
      std::size_t i = 0;
#if defined(__SSE2__)
      const __m128i lanes = _mm_set1_epi16(static_cast<short>(ty[2]));
      for (; i + 4 <= w_; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix4(p, q, lanes, lanes));
      }
#endif
      for (; i < w_; ++i) out[i] = Mix(upper[i], lower[i], wy);
    }
    return next_ < rows();
  }

  bool Complete() const { return next_ == rows(); }

 private:
  std::size_t rows() const { return rowTaps_.size() / 3; }
  // Stored row r mixed across (-1: the transparent row outside them); one of
  // the two kept, as an output row reads two neighbouring rows.
  const std::uint32_t* Mixed(int r) const {
    if (r < 0) return clear_;
    return keptRow_[0] == r ? kept_[0] : kept_[1];
  }

  void Across(const std::uint32_t* in, std::uint32_t* out) const {
    auto edge = [&](std::size_t i) {
      const int* tx = &taps_[i * 3];
      const std::uint32_t p = tx[0] >= 0 ? in[tx[0]] : 0u;
      const std::uint32_t q = tx[1] >= 0 ? in[tx[1]] : 0u;
      out[i] = Mix(p, q, static_cast<std::uint32_t>(tx[2]));
    };
    for (std::size_t i = 0; i < inner0_; ++i) edge(i);
    // Between the edges both taps are stored pixels: no checks.
    std::size_t i = inner0_;
    const int* tx = taps_.data() + inner0_ * 3;
#if defined(__SSE2__)
    for (; i + 4 <= inner1_; i += 4, tx += 12) {
      const __m128i p = _mm_set_epi32(static_cast<int>(in[tx[9]]), static_cast<int>(in[tx[6]]),
                                      static_cast<int>(in[tx[3]]), static_cast<int>(in[tx[0]]));
      const __m128i q = _mm_set_epi32(static_cast<int>(in[tx[10]]), static_cast<int>(in[tx[7]]),
                                      static_cast<int>(in[tx[4]]), static_cast<int>(in[tx[1]]));
      const auto* lanes = reinterpret_cast<const __m128i*>(lanes_.data() + i * 4);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       Mix4(p, q, _mm_loadu_si128(lanes), _mm_loadu_si128(lanes + 1)));
    }
#endif
    for (; i < inner1_; ++i, tx += 3) out[i] = Mix(in[tx[0]], in[tx[1]], static_cast<std::uint32_t>(tx[2]));
    for (i = std::max(inner0_, inner1_); i < w_; ++i) edge(i);
  }

  const std::vector<int>& taps_;
  const std::vector<std::int16_t>& lanes_;
  const std::vector<int>& rowTaps_;
  const std::vector<unsigned char>& needed_;
  int lastNeeded_;
  std::uint32_t* kept_[2];
  int keptRow_[2] = {-2, -2};  // the stored row each kept row is (-2: none yet)
  const std::uint32_t* clear_;
  std::size_t w_;
  std::uint8_t* locked_;
  int lockedPitch_;
  std::size_t inner0_ = 0;
  std::size_t inner1_ = 0;
  std::size_t next_ = 0;  // the next output row
};

// A sprite's decoded pixels as a surface over `store`, which holds them (no
// copy); the caller frees the surface before the store. Null after a log line.
SDL_Surface* DecodeToSurface(const Sprite& sprite, std::vector<std::uint32_t>& store) {
  std::optional<ArgbImage> image = Resources::DecodeSprite(sprite);
  if (!image) return nullptr;
  store = std::move(image->pixels);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(store.data(), image->width, image->height, 32,
                                                        image->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    Log("Renderer: cannot make a surface for " + sprite.path + ": " + SDL_GetError());
    std::vector<std::uint32_t>().swap(store);
    return nullptr;
  }
  return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}

TextureCache::~TextureCache() {
  ReleaseAll();
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
}

std::size_t TextureCache::count() const {
  return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), Held));
}

bool TextureCache::Holds(const Sprite* sprite) const {
  return sprite && sprite->id < slots_.size() && Held(slots_[sprite->id]);
}

SDL_Rect TextureCache::SnapToPixels(const SDL_FRect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
}

SDL_FRect TextureCache::TrimmedRect(const Sprite& sprite, const SDL_FRect& whole) {
  if (sprite.width <= 0 || sprite.height <= 0) return whole;
  const float sx = whole.w / static_cast<float>(sprite.width);
  const float sy = whole.h / static_cast<float>(sprite.height);
  return {whole.x + static_cast<float>(sprite.trimX) * sx, whole.y + static_cast<float>(sprite.trimY) * sy,
          static_cast<float>(sprite.trimW) * sx, static_cast<float>(sprite.trimH) * sy};
}

void TextureCache::Release(Slot& slot) {
  for (Scaled& s : slot.scaled) SDL_DestroyTexture(s.texture);
  slot.scaled.clear();
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  FreePixels(slot);
  slot.texture = nullptr;
  bytes_ -= slot.bytes;
  slot.bytes = 0;
  slot.tried = false;  // decoded again if it is drawn again
}

void TextureCache::FreePixels(Slot& slot) {
  if (slot.pixels) SDL_FreeSurface(slot.pixels);
  slot.pixels = nullptr;
  std::vector<std::uint32_t>().swap(slot.store);
}

void TextureCache::ReleaseAll() {
  DropAhead();
  for (Slot& slot : slots_) Release(slot);
}

void TextureCache::ReleaseScaledCopies(int holdFrames) {
  DropAhead();
  holdPixels_ = std::max(holdPixels_, holdFrames);
  for (Slot& slot : slots_) {
    for (Scaled& s : slot.scaled) {
      SDL_DestroyTexture(s.texture);
      RemoveBytes(slot, Bytes(s.w, s.h) * (s.pixels.empty() ? 1 : 2));
    }
    slot.scaled.clear();
    if (!Held(slot)) slot.tried = false;  // decoded again when next drawn
  }
}

void TextureCache::ReleaseNotDrawnSince(std::uint64_t mark) {
  DropAhead();
  for (Slot& slot : slots_)
    if (slot.lastUsed < mark && Held(slot)) Release(slot);
}

void TextureCache::KeepWithinBudget() {
  if (bytes_ <= budget_) return;
  // Least recently drawn first; what this frame has drawn stays.
  std::vector<Slot*> order;
  for (Slot& slot : slots_)
    if (slot.bytes > 0 && slot.lastUsed < frame_) order.push_back(&slot);
  std::sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) { return a->lastUsed < b->lastUsed; });
  for (Slot* slot : order) {
    if (bytes_ <= budget_) break;
    Release(*slot);
  }
}

void TextureCache::Touch(const Sprite* sprite) {
  if (!sprite || sprite->id == 0) return;
  if (sprite->id < slots_.size()) slots_[sprite->id].lastUsed = frame_;
}

void TextureCache::EndFrame() {
  // A copy made ahead that no draw took (its call was not drawn after all) goes.
  DropAhead();
  if (!software_) return;
  if (holdPixels_ > 0) {
    --holdPixels_;
    return;
  }
  for (Slot& slot : slots_) FreeLargePixels(slot);
}

bool TextureCache::Large(const Sprite& sprite) {
  return sprite.trimW > 0 && sprite.trimH > 0 && Bytes(sprite.trimW, sprite.trimH) >= kKeepPixelsBelow;
}

void TextureCache::FreeLargePixels(Slot& slot) {
  if (!slot.pixels || (!slot.texture && slot.scaled.empty())) return;
  const std::size_t n = Bytes(slot.pixels->w, slot.pixels->h);
  if (n < kKeepPixelsBelow) return;
  FreePixels(slot);
  RemoveBytes(slot, n);
}

TextureCache::Slot* TextureCache::SlotFor(const Sprite* sprite) {
  if (!sprite || sprite->id == 0) return nullptr;
  const std::size_t id = sprite->id;
  if (id >= slots_.size()) slots_.resize(id + 1);
  Slot& slot = slots_[id];
  slot.lastUsed = frame_;
  if (Held(slot)) return &slot;
  if (slot.tried) return nullptr;
  // A large picture on a software renderer is decoded where it is first
  // drawn: straight into its pre-scaled copy when it is drawn scaled.
  if (software_ && Large(*sprite)) return &slot;
  slot.tried = true;
  std::vector<std::uint32_t> store;
  SDL_Surface* surface = DecodeToSurface(*sprite, store);
  if (!surface) return nullptr;
  const std::size_t n = Bytes(surface->w, surface->h);
  if (software_) {
    // Kept as pixels: the pre-scaled copies are made from them.
    slot.pixels = surface;
    slot.store = std::move(store);  // a vector's move keeps its buffer where the surface points
  } else {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
      Log("Renderer: cannot make a texture of " + sprite->file + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    slot.texture = texture;
  }
  AddBytes(slot, n);
  KeepWithinBudget();
  return Held(slot) ? &slot : nullptr;
}

SDL_Surface* TextureCache::Pixels(Slot& slot, const Sprite& sprite) {
  if (slot.pixels || !software_) return slot.pixels;
  slot.tried = true;
  slot.pixels = DecodeToSurface(sprite, slot.store);
  if (slot.pixels) AddBytes(slot, Bytes(slot.pixels->w, slot.pixels->h));
  return slot.pixels;
}

SDL_Texture* TextureCache::Unscaled(Slot& slot, const Sprite& sprite) {
  if (slot.texture) return slot.texture;
  SDL_Surface* pixels = Pixels(slot, sprite);
  if (!pixels) return nullptr;
  slot.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!slot.texture) return nullptr;
  SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
  AddBytes(slot, Bytes(pixels->w, pixels->h));
  return slot.texture;
}

SDL_Texture* TextureCache::TextureFor(const Sprite* sprite) {
  Slot* slot = SlotFor(sprite);
  return slot ? Unscaled(*slot, *sprite) : nullptr;
}

bool TextureCache::PlaceCopy(const Sprite& sprite, Scaled& s, bool& nothing) {
  nothing = false;
  int x1 = 0;
  int y1 = 0;
  if (!Reach(sprite.width, sprite.trimX, sprite.trimW, s.wholeW, s.x, x1) ||
      !Reach(sprite.height, sprite.trimY, sprite.trimH, s.wholeH, s.y, y1)) {
    nothing = true;
    return false;
  }
  s.w = x1 - s.x + 1;
  s.h = y1 - s.y + 1;
  return static_cast<std::int64_t>(s.w) * s.h <= kMaxScaledPixels;
}

bool TextureCache::StartJob(Job& job) {
  const Sprite& sprite = *job.sprite;
  Scaled& s = job.copy;
  job.taps.resize(static_cast<std::size_t>(s.w) * 3);
  for (int i = 0; i < s.w; ++i) {
    const Tap t = TapAt(s.x + i, sprite.width, sprite.trimX, sprite.trimW, s.wholeW);
    job.taps[static_cast<std::size_t>(i) * 3] = t.a;
    job.taps[static_cast<std::size_t>(i) * 3 + 1] = t.b;
    job.taps[static_cast<std::size_t>(i) * 3 + 2] = t.weight;
  }
  job.lanes.resize(static_cast<std::size_t>(s.w) * 4);
  for (std::size_t i = 0; i < job.lanes.size(); ++i)
    job.lanes[i] = static_cast<std::int16_t>(job.taps[(i / 4) * 3 + 2]);
  s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.w, s.h);
  if (!s.texture) return false;
  if (SDL_LockTexture(s.texture, nullptr, &job.locked, &job.lockedPitch) != 0) {
    SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    return false;
  }
  job.rows.resize(3 * static_cast<std::size_t>(s.w));
  // Each output row's two stored rows (-1: transparent) and the weight of the lower.
  job.rowTaps.resize(static_cast<std::size_t>(s.h) * 3);
  job.needed.assign(static_cast<std::size_t>(sprite.trimH), 0);
  job.lastNeeded = -1;
  for (int j = 0; j < s.h; ++j) {
    const Tap ty = TapAt(s.y + j, sprite.height, sprite.trimY, sprite.trimH, s.wholeH);
    job.rowTaps[static_cast<std::size_t>(j) * 3] = ty.a;
    job.rowTaps[static_cast<std::size_t>(j) * 3 + 1] = ty.b;
    job.rowTaps[static_cast<std::size_t>(j) * 3 + 2] = ty.weight;
    for (const int r : {ty.a, ty.b})
      if (r >= 0) {
        job.needed[static_cast<std::size_t>(r)] = 1;
        job.lastNeeded = std::max(job.lastNeeded, r);
      }
  }
  job.complete = false;
  job.done = false;
  return true;
}

void TextureCache::RunJob(Job& job, const SDL_Surface* src) {
  RowScaler scaler(job.taps, job.lanes, job.rowTaps, job.needed, job.lastNeeded, job.rows.data(),
                   static_cast<std::size_t>(job.copy.w), static_cast<std::uint8_t*>(job.locked), job.lockedPitch);
  if (!src) {
    Resources::DecodeSpriteRows(*job.sprite, scaler);
  } else {
    scaler.Begin(src->w, src->h);
    for (int y = 0; y < src->h; ++y) {
      const auto* in = static_cast<const std::uint32_t*>(static_cast<const void*>(
          static_cast<const std::uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch));
      if (!scaler.Row(y, in)) break;
    }
  }
  job.complete = scaler.Complete();
}

const TextureCache::Scaled* TextureCache::FinishJob(Slot& slot, Job& job) {
  Scaled& s = job.copy;
  if (!job.complete) {
    SDL_UnlockTexture(s.texture);
    SDL_DestroyTexture(s.texture);
    return nullptr;
  }
  const std::size_t w = static_cast<std::size_t>(s.w);
  s.pixels.clear();
  if (Bytes(s.w, s.h) <= kOwnPixelsUpTo) {
    s.pixels.resize(w * static_cast<std::size_t>(s.h));
    for (int j = 0; j < s.h; ++j)
      std::memcpy(s.pixels.data() + static_cast<std::size_t>(j) * w,
                  static_cast<const std::uint8_t*>(job.locked) + static_cast<std::ptrdiff_t>(j) * job.lockedPitch,
                  w * sizeof(std::uint32_t));
  }
  SDL_UnlockTexture(s.texture);
  SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
  ++scaledCopies_;

  // A sprite drawn at many sizes keeps the most recent few.
  if (slot.scaled.size() >= kSizesPerSprite) {
    auto oldest = std::min_element(slot.scaled.begin(), slot.scaled.end(),
                                   [](const Scaled& a, const Scaled& b) { return a.lastUsed < b.lastUsed; });
    SDL_DestroyTexture(oldest->texture);
    RemoveBytes(slot, Bytes(oldest->w, oldest->h) * (oldest->pixels.empty() ? 1 : 2));
    slot.scaled.erase(oldest);
  }
  s.lastUsed = frame_;
  const std::size_t n = Bytes(s.w, s.h) * (s.pixels.empty() ? 1 : 2);
  slot.scaled.push_back(std::move(s));
  s = Scaled{};
  AddBytes(slot, n);
  // A large picture's decoded pixels go as soon as its copy is made, not at
  // the end of the frame: a scene's first frame would otherwise hold every
  // picture it draws decoded at once. A second size drawn in the same frame
  // decodes again, which no scene does.
  if (holdPixels_ == 0) FreeLargePixels(slot);
  KeepWithinBudget();
  return &slot.scaled.back();
}

const TextureCache::Scaled* TextureCache::ScaledCopy(Slot& slot, const Sprite& sprite, int wholeW, int wholeH,
                                                     bool& nothing) {
  nothing = false;
  for (Scaled& s : slot.scaled) {
    if (s.wholeW == wholeW && s.wholeH == wholeH) {
      s.lastUsed = frame_;
      return &s;
    }
  }
  if (std::unique_ptr<Job> ahead = TakeAhead(sprite, wholeW, wholeH)) {
    ++takenAhead_;
    slot.tried = true;  // not decoded again if it failed
    return FinishJob(slot, *ahead);
  }
  Job& job = job_;
  job.sprite = &sprite;
  job.copy = Scaled{};
  job.copy.wholeW = wholeW;
  job.copy.wholeH = wholeH;
  if (!PlaceCopy(sprite, job.copy, nothing)) return nullptr;
  // A large picture not decoded yet is scaled as its rows are decoded, and
  // never held whole, unless a resize wants its pixels kept.
  const bool stream = !slot.pixels && holdPixels_ == 0 && Large(sprite);
  const SDL_Surface* src = stream ? nullptr : Pixels(slot, sprite);
  if (!stream && !src) return nullptr;
  if (!StartJob(job)) return nullptr;
  if (stream) slot.tried = true;  // not decoded again if this fails
  RunJob(job, src);
  return FinishJob(slot, job);
}

void TextureCache::MakeAhead(const Sprite* sprite, const SDL_FRect& whole, bool snapEdges) {
#if defined(__EMSCRIPTEN__)
  (void)sprite;
  (void)whole;
  (void)snapEdges;
#else
  // Pictures from files only: a created one's pixels may be released meanwhile.
  if (!software_ || !sprite || sprite->id == 0 || sprite->created() || holdPixels_ > 0 || !Large(*sprite)) return;
  // The size Prepare will ask for (see there).
  if (!(whole.w > 0.f && whole.h > 0.f) || !(std::fabs(whole.x) < kMaxCoordinate) ||
      !(std::fabs(whole.y) < kMaxCoordinate) || !(whole.w < static_cast<float>(kMaxScaledSide)) ||
      !(whole.h < static_cast<float>(kMaxScaledSide)))
    return;
  const SDL_Rect r = snapEdges ? SnapToPixels(whole)
                               : SDL_Rect{0, 0, static_cast<int>(std::lround(whole.w)),
                                          static_cast<int>(std::lround(whole.h))};
  if (r.w <= 0 || r.h <= 0 || (r.w == sprite->width && r.h == sprite->height)) return;
  if (sprite->id >= slots_.size()) slots_.resize(sprite->id + 1);
  const Slot& slot = slots_[sprite->id];
  if (slot.pixels || (slot.tried && !Held(slot))) return;
  for (const Scaled& s : slot.scaled)
    if (s.wholeW == r.w && s.wholeH == r.h) return;
  {
    std::lock_guard lock(mutex_);
    // One decode at a time, and no new texture while one runs (see the header).
    if (!ahead_.empty() && !ahead_.back()->done) return;
    for (const auto& job : ahead_)
      if (job->sprite == sprite && job->copy.wholeW == r.w && job->copy.wholeH == r.h) return;
  }
  auto job = std::make_unique<Job>();
  job->sprite = sprite;
  job->copy.wholeW = r.w;
  job->copy.wholeH = r.h;
  bool nothing = false;
  if (!PlaceCopy(*sprite, job->copy, nothing) || !StartJob(*job)) return;
  if (!thread_.joinable()) thread_ = std::thread([this] { AheadLoop(); });
  std::lock_guard lock(mutex_);
  next_ = job.get();
  ahead_.push_back(std::move(job));
  ++madeAhead_;
  wake_.notify_all();
#endif
}

void TextureCache::AheadLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || next_ != nullptr; });
    if (stop_) return;
    Job* job = std::exchange(next_, nullptr);
    lock.unlock();
    RunJob(*job, nullptr);
    lock.lock();
    job->done = true;
    wake_.notify_all();
  }
}

std::unique_ptr<TextureCache::Job> TextureCache::TakeAhead(const Sprite& sprite, int wholeW, int wholeH) {
  std::unique_lock lock(mutex_);
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    Job& job = **it;
    if (job.sprite != &sprite || job.copy.wholeW != wholeW || job.copy.wholeH != wholeH) continue;
    wake_.wait(lock, [&job] { return job.done; });
    std::unique_ptr<Job> out = std::move(*it);
    ahead_.erase(it);
    return out;
  }
  return nullptr;
}

void TextureCache::DropAhead() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return ahead_.empty() || ahead_.back()->done; });
  for (const auto& job : ahead_) {
    SDL_UnlockTexture(job->copy.texture);
    SDL_DestroyTexture(job->copy.texture);
  }
  ahead_.clear();
}

bool TextureCache::Prepare(const Sprite* sprite, const SDL_FRect& whole, Draw& out, bool snapEdges) {
  if (!(whole.w > 0.f && whole.h > 0.f)) return false;
  Slot* slot = SlotFor(sprite);
  if (!slot) return false;
  const bool sane = std::fabs(whole.x) < kMaxCoordinate && std::fabs(whole.y) < kMaxCoordinate &&
                    whole.w < static_cast<float>(kMaxScaledSide) && whole.h < static_cast<float>(kMaxScaledSide);
  if (software_ && sane) {
    const auto [x, y, w, h] =
        snapEdges ? SnapToPixels(whole)
                  : SDL_Rect{static_cast<int>(std::lround(whole.x)), static_cast<int>(std::lround(whole.y)),
                             static_cast<int>(std::lround(whole.w)), static_cast<int>(std::lround(whole.h))};
    if (w <= 0 || h <= 0) return false;
    if (w == sprite->width && h == sprite->height) {
      out.texture = Unscaled(*slot, *sprite);
      out.dst = {static_cast<float>(x + sprite->trimX), static_cast<float>(y + sprite->trimY),
                 static_cast<float>(sprite->trimW), static_cast<float>(sprite->trimH)};
      const SDL_Surface* px = slot->pixels;
      if (px && px->format->format == SDL_PIXELFORMAT_ARGB8888 && px->w == sprite->trimW && px->h == sprite->trimH) {
        out.pixels = static_cast<const std::uint32_t*>(px->pixels);
        out.pitch = px->pitch / 4;
      }
      return out.texture != nullptr;
    }
    // KeepWithinBudget inside may not release this slot: it was drawn this frame.
    bool nothing = false;
    const Scaled* s = ScaledCopy(*slot, *sprite, w, h, nothing);
    if (nothing) return false;
    // A decode that failed is not tried again below.
    if (!s && slot->tried && !Held(*slot)) return false;
    if (s) {
      out.texture = s->texture;
      out.dst = {static_cast<float>(x + s->x), static_cast<float>(y + s->y), static_cast<float>(s->w),
                 static_cast<float>(s->h)};
      if (!s->pixels.empty()) {
        out.pixels = s->pixels.data();
        out.pitch = s->w;
      }
      return true;
    }
  }
  out.texture = Unscaled(*slot, *sprite);
  out.dst = TrimmedRect(*sprite, whole);
  return out.texture != nullptr;
}

}  // namespace eng
