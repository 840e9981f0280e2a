/*
 * Records a frame's draw calls and compares them with the last drawn frame. Begin must come before
 * the frame's Add calls, since it empties the list they fill; the comparisons make sense once all
 * are added. Same is the one test of equality, shared by SameAsPrevious, SharedStart and Damage.
 * Damage trims the equal calls off both ends and merges the bounds of the rest in scratch_, a
 * buffer reused between calls, so even this const method can't run on two threads at once.
 */
#include "platform/desktop/DrawList.h"

#include <algorithm>

namespace eng {

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Edges that merely meet count as touching: x 0 with width 10 touches x 10.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w);
  const int y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

}  // namespace

DrawList::DrawList() { scratch_.reserve(64); }

void DrawList::Begin(Color clear, bool lastWasDrawn) {
  // An undrawn frame is overwritten instead of swapped in, so previous_ still describes the last
  // one drawn. Swapping also keeps both command buffers for reuse.
  if (lastWasDrawn) {
    std::swap(current_, previous_);
    havePrevious_ = true;
  }
  current_.commands.clear();
  current_.texts.clear();
  current_.clear = clear;
}

void DrawList::Add(Command c, std::string_view text) {
  if (c.kind == Command::Kind::Text) {
    // An offset stays valid when the string grows and reallocates. After "Score", adding "10"
    // gives start 5, length 2.
    c.textStart = current_.texts.size();
    c.textLength = text.size();
    current_.texts += text;
  }
  current_.commands.push_back(c);
}

bool DrawList::Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) const {
  if (a.kind != b.kind || a.sprite != b.sprite || !(a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
      a.rect.w == b.rect.w && a.rect.h == b.rect.h) || !(a.color == b.color))
    return false;
  // The clip rectangle counts only when clipping is on.
  if (a.clipped != b.clipped || (a.clipped && SDL_RectEquals(&a.clip, &b.clip) != SDL_TRUE)) return false;
  if (a.kind != Command::Kind::Text) return true;
  // Text is compared by content, because equal strings can start at different offsets in the two
  // frames.
  return a.style.size == b.style.size && a.style.color == b.style.color && a.style.bold == b.style.bold &&
         a.style.italic == b.style.italic && a.style.width == b.style.width && fa.Text(a) == fb.Text(b);
}

bool DrawList::SameAsPrevious() const {
  const auto& a = current_.commands;
  const auto& b = previous_.commands;
  if (!havePrevious_ || !(current_.clear == previous_.clear) || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], current_, b[i], previous_)) return false;
  return true;
}

std::size_t DrawList::SharedStart() const {
  if (!havePrevious_ || !(current_.clear == previous_.clear)) return 0;
  const auto& a = current_.commands;
  const auto& b = previous_.commands;
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t head = 0;
  while (head < n && Same(a[head], current_, b[head], previous_)) ++head;
  return head;
}

bool DrawList::Damage(int width, int height, std::vector<SDL_Rect>& out) const {
  out.clear();
  if (!havePrevious_ || !(current_.clear == previous_.clear)) return false;
  const auto& a = current_.commands;
  const auto& b = previous_.commands;
  const std::size_t n = std::min(a.size(), b.size());
  const std::size_t head = SharedStart();
  // Stopping at n - head keeps a call from counting in both ends. For A A A against A A, head is 2
  // and tail 0, leaving one added call.
  std::size_t tail = 0;
  while (tail < n - head && Same(a[a.size() - 1 - tail], current_, b[b.size() - 1 - tail], previous_)) ++tail;

  // Each changed call's bounds, old and new, merged where they touch.
  scratch_.clear();
  auto add = [&](SDL_Rect r) {
    const SDL_Rect screen{0, 0, width, height};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &screen, &clipped)) return;
    for (std::size_t i = 0; i < scratch_.size();) {
      if (Touch(scratch_[i], clipped)) {
        clipped = Union(clipped, scratch_[i]);
        scratch_[i] = scratch_.back();
        scratch_.pop_back();
        i = 0;  // the bigger rectangle may touch one already passed
      } else {
        ++i;
      }
    }
    scratch_.push_back(clipped);
  };
  for (std::size_t i = head; i < a.size() - tail; ++i)
    if (!Empty(a[i].bounds)) add(a[i].bounds);
  for (std::size_t i = head; i < b.size() - tail; ++i)
    if (!Empty(b[i].bounds)) add(b[i].bounds);

  // The bounding box may cover far more than its parts, so this comes before the area test.
  if (scratch_.size() > kMaxDamageRects) {
    SDL_Rect all = scratch_[0];
    for (const SDL_Rect& r : scratch_) all = Union(all, r);
    scratch_.assign(1, all);
  }
  long long area = 0;
  // Separate entries never overlap after merging, so the sum counts no pixel twice.
  for (const SDL_Rect& r : scratch_) area += Area(r);
  // Past half the screen, patching costs about what drawing it all does.
  if (area * 2 > static_cast<long long>(width) * height) return false;
  out.assign(scratch_.begin(), scratch_.end());
  return true;
}

}  // namespace eng
