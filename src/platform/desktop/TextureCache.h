// TextureCache: the decoded pictures of the sprites the renderer draws.
//
// A sprite's stored pixels (trimmed to their visible box, see Resources) are
// decoded once per Sprite::id, on first draw, within a memory budget: past
// it the least recently drawn go first, and after a scene load whatever the
// new scene did not draw in its first frame goes too (ReleaseNotDrawnSince).
//
// On a software renderer every scaled draw copies a pre-scaled texture of
// exactly the size drawn: the scaling is ours, done once per size, and maps
// each screen pixel onto the whole picture, so a trimmed picture gives the
// very pixels its untrimmed original would (the crop's margin is transparent,
// as the original is there). A sprite keeps a few sizes (particles cycle
// through a fixed set), so a steady frame scales and allocates nothing. A
// large picture is scaled as its rows are decoded and never held whole
// (unless a resize holds decoded pixels, ReleaseScaledCopies); a new size
// decodes it again. The copies are scaled straight into their textures.
// An accelerated renderer scales on the GPU; there the trimmed rectangle is
// simply drawn at its place inside the whole one.
//
// In a scene's first frame the renderer hands a large picture's copy to the
// cache's decoding thread as soon as the draw is recorded (MakeAhead), so it
// is decoded while the rest of the frame is laid out and its text rendered;
// Prepare then takes the finished copy. One copy is made ahead at a time, its
// texture made (on the calling thread, as SDL wants) only when no decode is
// running, so no more decoded rows are held at once than without it.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

struct Sprite;

class TextureCache {
 public:
  // Twice the most any scene draws at once (about 24 MB at 540 x 960), so
  // going back and forth between two scenes decodes little again.
  static constexpr std::size_t kDefaultBudget = std::size_t{48} << 20;
  // Decoded pixels smaller than this stay beside their copies (sparkles, icons).
  static constexpr std::size_t kKeepPixelsBelow = std::size_t{256} << 10;
  // Sizes kept per sprite; particles use at most ParticleEffect::kSizeSteps.
  static constexpr std::size_t kSizesPerSprite = 12;

  // Pre-scaled copies up to this size keep their pixels beside the texture,
  // for drawing them faded or tinted ourselves (see SoftwareBlend).
  static constexpr std::size_t kOwnPixelsUpTo = std::size_t{16} << 10;

  // What one draw copies: the whole texture onto dst; on a software renderer
  // also its pixels (ARGB8888, `pitch` pixels a row, dst's size) when they are kept.
  struct Draw {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
  };

  TextureCache(SDL_Renderer* renderer, bool software);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Starts a frame: what is drawn from now on counts as drawn in it.
  void NextFrame() { ++frame_; }
  // Ends a frame: decoded pixels no longer needed are let go.
  void EndFrame();
  std::uint64_t frame() const { return frame_; }

  // The sprite is on screen this frame, drawn or kept from an earlier raster.
  void Touch(const Sprite* sprite);
  // What drawing the sprite's whole picture over `whole` (screen pixels)
  // copies; false when nothing is drawn (null, unreadable, empty rect).
  // `snapEdges`: the picture lies on the canvas's whole units (still layout),
  // so both its edges are rounded (SnapToPixels) and it meets its neighbours
  // exactly; otherwise (moving, animated) its size is rounded, so a
  // picture moving by fractions of a pixel keeps one copy.
  bool Prepare(const Sprite* sprite, const SDL_FRect& whole, Draw& out, bool snapEdges = false);
  // The sprite's stored pixels as one unscaled texture, decoded on first use.
  SDL_Texture* TextureFor(const Sprite* sprite);
  // The whole pixels a rectangle covers, both edges rounded: rectangles that
  // share an edge on the canvas share it on screen at every scale, with no
  // gap or overlap between them (rounding the size instead would leave one
  // every few pieces at a fractional scale).
  static SDL_Rect SnapToPixels(const SDL_FRect& r);
  // Where the stored pixels land when the whole picture covers `whole`.
  static SDL_FRect TrimmedRect(const Sprite& sprite, const SDL_FRect& whole);

  // Starts making, on the decoding thread, the copy a Prepare of the sprite
  // over `whole` will want, when that is a large picture's copy made from its
  // rows and no copy is being made ahead already (software renderers; none
  // in the browser build, which has no threads).
  void MakeAhead(const Sprite* sprite, const SDL_FRect& whole, bool snapEdges = false);
  // Copies made ahead so far, and of those taken by a draw.
  std::uint64_t madeAhead() const { return madeAhead_; }
  std::uint64_t takenAhead() const { return takenAhead_; }

  // Lets go of every sprite not drawn since frame `mark` (scene loads).
  void ReleaseNotDrawnSince(std::uint64_t mark);
  // Lets go of everything; sprites are decoded again on next use (device reset).
  void ReleaseAll();
  // Lets go of every pre-scaled copy (the screen's scale changed: they will
  // not be drawn again), and keeps decoded pixels for the next `holdFrames`
  // frames: a window being resized draws at one new size after another.
  void ReleaseScaledCopies(int holdFrames = 0);

  std::size_t bytes() const { return bytes_; }
  std::size_t budget() const { return budget_; }
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  // Sprites with decoded pixels held.
  std::size_t count() const;
  bool Holds(const Sprite* sprite) const;
  // Pre-scaled copies made since the start (a steady frame makes none).
  std::uint64_t scaledCopies() const { return scaledCopies_; }

 private:
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int wholeW = 0, wholeH = 0;  // the whole picture's drawn size
    int x = 0, y = 0, w = 0, h = 0;  // the copy's place inside it
    std::uint64_t lastUsed = 0;
    std::vector<std::uint32_t> pixels;  // small copies only
  };
  struct Slot {
    SDL_Surface* pixels = nullptr;   // software renderers: the stored pixels, over `store`
    std::vector<std::uint32_t> store;
    SDL_Texture* texture = nullptr;  // the stored pixels unscaled
    std::vector<Scaled> scaled;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    bool tried = false;  // a failed decode is not retried
  };
  // One pre-scaled copy in the making: its place, its locked texture and the
  // scaler's tables.
  struct Job {
    const Sprite* sprite = nullptr;
    Scaled copy;
    void* locked = nullptr;
    int lockedPitch = 0;
    std::vector<int> taps;
    std::vector<std::int16_t> lanes;
    std::vector<int> rowTaps;
    std::vector<unsigned char> needed;
    int lastNeeded = -1;
    std::vector<std::uint32_t> rows;
    bool complete = false;
    bool done = false;  // ahead: the decoding thread has finished it (under mutex_)
  };
  static std::size_t Bytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
  static bool Held(const Slot& s) { return s.pixels || s.texture || !s.scaled.empty(); }
  // Pictures whose decoded pixels do not stay beside their copies.
  static bool Large(const Sprite& sprite);
  Slot* SlotFor(const Sprite* sprite);
  // The stored pixels, decoded again if they were let go; null when unreadable.
  SDL_Surface* Pixels(Slot& slot, const Sprite& sprite);
  void AddBytes(Slot& slot, std::size_t n) {
    slot.bytes += n;
    bytes_ += n;
  }
  void RemoveBytes(Slot& slot, std::size_t n) {
    slot.bytes -= n;
    bytes_ -= n;
  }
  SDL_Texture* Unscaled(Slot& slot, const Sprite& sprite);
  // Null when too big to pre-scale, or (nothing set) when no drawn pixel reaches the stored ones.
  const Scaled* ScaledCopy(Slot& slot, const Sprite& sprite, int wholeW, int wholeH, bool& nothing);
  // Where the copy lies inside the whole drawn picture; false when no drawn
  // pixel reaches the stored ones (`nothing`) or the copy is too large.
  static bool PlaceCopy(const Sprite& sprite, Scaled& s, bool& nothing);
  // The scaler's tables and the locked texture; false (nothing held) when SDL refuses.
  bool StartJob(Job& job);
  // Scales the stored rows into the job's texture: from `src`, else decoded.
  static void RunJob(Job& job, const SDL_Surface* src);
  // Unlocks the texture and keeps the copy; null (texture gone) for an incomplete one.
  const Scaled* FinishJob(Slot& slot, Job& job);
  // The copy being made ahead for this sprite and size, once finished; null when there is none.
  std::unique_ptr<Job> TakeAhead(const Sprite& sprite, int wholeW, int wholeH);
  // Waits for the copies being made ahead and drops those no draw took.
  void DropAhead();
  void AheadLoop();
  void Release(Slot& slot);
  // The decoded pixels and their store go together.
  static void FreePixels(Slot& slot);
  // Lets go of a large picture's decoded pixels once something drawable is made of them.
  void FreeLargePixels(Slot& slot);
  void KeepWithinBudget();

  SDL_Renderer* renderer_;
  bool software_;
  std::vector<Slot> slots_;  // by Sprite::id
  std::size_t bytes_ = 0;
  std::size_t budget_ = kDefaultBudget;
  std::uint64_t frame_ = 1;
  int holdPixels_ = 0;  // frames left in which EndFrame keeps decoded pixels
  std::uint64_t scaledCopies_ = 0;
  Job job_;  // the tables of copies made here, kept so a new size costs no allocation of ours
  // The decoding thread (started on first use) and the copies made ahead:
  // all finished but the last, which it may still be making.
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::unique_ptr<Job>> ahead_;
  Job* next_ = nullptr;  // handed to the thread, not started yet
  bool stop_ = false;
  std::uint64_t madeAhead_ = 0;
  std::uint64_t takenAhead_ = 0;
};

}  // namespace eng
