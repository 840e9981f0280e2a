#include "platform/desktop/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/desktop/SdlImageDecoder.h"
#include "platform/desktop/SoftwareBlend.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
// Text larger than this many pixels is a mistake in a scene, not a headline.
constexpr int kMaxTextPixels = 1024;
// Bounds are grown by this much: pre-scaled copies snap to whole pixels and
// linear scaling reaches half a pixel out.
constexpr int kBoundsMargin = 2;

bool Drawable(const SDL_FRect& r) { return r.w > 0.f && r.h > 0.f; }

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The whole pixels a float rectangle can touch, within `limit`.
SDL_Rect Cover(const SDL_FRect& r, const SDL_Rect& limit) {
  if (!(r.w > 0.f && r.h > 0.f)) return {0, 0, 0, 0};  // also NaN
  // Wholly outside (a page just off the canvas's edge too): the margin below must not bring it in.
  if (!(r.x < static_cast<float>(limit.x + limit.w) && r.x + r.w > static_cast<float>(limit.x) &&
        r.y < static_cast<float>(limit.y + limit.h) && r.y + r.h > static_cast<float>(limit.y)))
    return {0, 0, 0, 0};
  const auto lo = [](float v, int min) { return std::isfinite(v) && v > static_cast<float>(min) ? static_cast<int>(std::floor(v)) : min; };
  const auto hi = [](float v, int max) { return std::isfinite(v) && v < static_cast<float>(max) ? static_cast<int>(std::ceil(v)) : max; };
  const int x0 = lo(r.x, limit.x) - kBoundsMargin;
  const int y0 = lo(r.y, limit.y) - kBoundsMargin;
  const int x1 = hi(r.x + r.w, limit.x + limit.w) + kBoundsMargin;
  const int y1 = hi(r.y + r.h, limit.y + limit.h) + kBoundsMargin;
  SDL_Rect out{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect clipped{0, 0, 0, 0};
  SDL_IntersectRect(&out, &limit, &clipped);
  return clipped;
}

bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// A rectangle of the canvas's layout (whole reference units) rather than one
// in motion between them.
bool OnUnitGrid(const Rect& r) {
  auto whole = [](float v) { return std::isfinite(v) && v == std::round(v); };
  return whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height, std::string fontDir, Screen screen,
                         SDL_Surface* surface)
    : renderer_(renderer),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      screen_(screen),
      window_(screen == Screen::Window),
      windowSurface_(screen == Screen::WindowSurface),
      offscreen_(window_),
      surface_(screen == Screen::Surface ? surface : nullptr),
      software_(IsSoftware(renderer)),
      textures_(renderer, software_),
      text_(renderer, std::move(fontDir)) {
  // Sprites are decoded on first draw; this backend decodes with SDL_image.
  SdlImageDecoder::Install();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  damage_.reserve(DrawList::kMaxDamageRects + 1);
  Layout();
  RefreshSurface();
}

void SdlRenderer::RefreshSurface() {
  if (windowSurface_) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    surface_ = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  ownBlend_ = surface_ && surface_->format->BytesPerPixel == 4 && surface_->format->Rmask == 0x00ff0000u &&
              surface_->format->Gmask == 0x0000ff00u && surface_->format->Bmask == 0x000000ffu &&
              !SDL_MUSTLOCK(surface_);
  // Other 32-bit layouts of 8-bit channels (the browser's XBGR8888): SDL
  // fills them translucent through a slow general routine, so we do.
  const auto byteMask = [](Uint32 mask, Uint8 shift) { return shift % 8 == 0 && mask == (0xffu << shift); };
  ownFill_ = surface_ && !ownBlend_ && surface_->format->BytesPerPixel == 4 && surface_->format->Amask == 0 &&
             byteMask(surface_->format->Rmask, surface_->format->Rshift) &&
             byteMask(surface_->format->Gmask, surface_->format->Gshift) &&
             byteMask(surface_->format->Bmask, surface_->format->Bshift) && !SDL_MUSTLOCK(surface_);
}

SdlRenderer::~SdlRenderer() {
  // Our textures go before the SDL renderer that made them.
  text_.Clear();
  textures_.ReleaseAll();
  DropBackdrop();
  if (target_) SDL_DestroyTexture(target_);
}

// [SECTION] Layout and the window

void SdlRenderer::Layout() {
  const Rect c = LetterboxCanvas({static_cast<float>(width_), static_cast<float>(height_)}, reservedBottom_);
  scale_ = c.w / kReferenceWidth;
  canvas_ = SDL_FRect{c.x, c.y, c.w, c.h};
  canvasPixels_ = {static_cast<int>(std::lround(canvas_.x)), static_cast<int>(std::lround(canvas_.y)),
                   static_cast<int>(std::lround(canvas_.w)), static_cast<int>(std::lround(canvas_.h))};
}

void SdlRenderer::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Relayout();
}

void SdlRenderer::Relayout() {
  const float oldScale = scale_;
  Layout();
  // Lines are rastered at the window scale; at another scale they would blur.
  // Pictures pre-scaled for the old scale would only fill the budget; their
  // decoded pixels stay a second, as a resize comes in many steps.
  if (scale_ != oldScale) {
    text_.Clear();
    textures_.ReleaseScaledCopies(kResizeHoldFrames);
  }
  DropCanvasTextures();
  RefreshSurface();
}

Rect SdlRenderer::CanvasOnScreen() const { return Rect{canvas_.x, canvas_.y, canvas_.w, canvas_.h}; }

// The canvas target and the backdrop are window-sized: made again at next use.
void SdlRenderer::DropCanvasTextures() {
  DropBackdrop();
  if (target_) {
    SDL_DestroyTexture(target_);
    target_ = nullptr;
  }
  drawn_ = false;
  Invalidate();
}

void SdlRenderer::DropTextures() {
  text_.Clear();
  textures_.ReleaseAll();
  DropCanvasTextures();
}

std::size_t SdlRenderer::textureCount() const { return textures_.count(); }

bool SdlRenderer::EnsureTarget() {
  if (!offscreen_) return true;
  if (!target_) {
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) {
      // Without one, frames go straight to the window and can be read back only before Present.
      Log(std::string("Renderer: no off-screen target, drawing to the window: ") + SDL_GetError());
      offscreen_ = false;
      return false;
    }
  }
  if (SDL_GetRenderTarget(renderer_) == target_) return true;
  clipKnown_ = false;  // a target switch resets the clip
  return SDL_SetRenderTarget(renderer_, target_) == 0;
}

SDL_FRect SdlRenderer::ToScreen(const Rect& r) const {
  return SDL_FRect{canvas_.x + r.x * scale_, canvas_.y + r.y * scale_, r.w * scale_, r.h * scale_};
}

SDL_Rect SdlRenderer::ClipFor(const SDL_Rect* damage, bool canvas, const SDL_Rect* own) const {
  SDL_Rect want = canvas ? canvasPixels_ : SDL_Rect{0, 0, width_, height_};
  for (const SDL_Rect* also : {damage, own}) {
    if (!also) continue;
    SDL_Rect both{0, 0, 0, 0};
    SDL_IntersectRect(&want, also, &both);
    want = both;
  }
  return want;
}

// Scene drawing stays on the canvas; a partial frame also stays in its
// damage, and a clipped call in its own clip.
void SdlRenderer::SetClip(const SDL_Rect* damage, bool canvas, const SDL_Rect* own) {
  const SDL_Rect want = ClipFor(damage, canvas, own);
  const bool on = canvas || damage || own;
  if (clipKnown_ && on == clipOn_ && (!on || SDL_RectEquals(&want, &clip_))) return;
  clipKnown_ = true;
  clipOn_ = on;
  clip_ = want;
  SDL_RenderSetClipRect(renderer_, on ? &clip_ : nullptr);
}

// [SECTION] Recording

void SdlRenderer::BeginFrame(Color clear) {
  // The strip kept free for a banner came or went: the canvas moves, as in a resize.
  if (Gui::ReservedBottom() != reservedBottom_) {
    reservedBottom_ = Gui::ReservedBottom();
    Relayout();
  }
  // The last frame, if it was drawn, becomes the reference this one is compared with.
  list_.Begin(clear, executed_);
  executed_ = false;
  begun_ = true;
  textures_.NextFrame();
}

void SdlRenderer::SceneLoaded() { releaseAfterFrame_ = true; }

SDL_Rect SdlRenderer::BoundsOf(const DrawList::Command& c, std::string_view text) {
  const SDL_Rect screen{0, 0, width_, height_};
  switch (c.kind) {
    case DrawList::Command::Kind::Sprite:
      return Cover(TextureCache::TrimmedRect(*c.sprite, ToScreen(c.rect)), c.clipped ? c.clip : canvasPixels_);
    case DrawList::Command::Kind::Screen:
      return Cover(TextureCache::TrimmedRect(*c.sprite, {c.rect.x, c.rect.y, c.rect.w, c.rect.h}), screen);
    case DrawList::Command::Kind::Fill: return Cover(ToScreen(c.rect), canvasPixels_);
    case DrawList::Command::Kind::Text: {
      const SdlText::Line& line = TextLine(text, c.style);
      if (!line.texture) return {0, 0, 0, 0};
      return Cover({canvas_.x + c.rect.x * scale_, canvas_.y + c.rect.y * scale_, DrawnWidth(line, c.style),
                    static_cast<float>(line.height)},
                   canvasPixels_);
    }
  }
  return {0, 0, 0, 0};
}

void SdlRenderer::Record(DrawList::Command c, std::string_view text) {
  c.bounds = BoundsOf(c, text);
  // Nothing of it reaches the screen (a page slid off the canvas): it is not drawn, decoded or kept.
  if (c.bounds.w <= 0 || c.bounds.h <= 0) return;
  textures_.Touch(c.sprite);
  list_.Add(c, text);
  // A scene's first frame decodes most of its pictures: a large one starts
  // on the cache's decoding thread now, while the frame's text is rendered.
  if (releaseAfterFrame_ && !executed_ && c.sprite &&
      (c.kind == DrawList::Command::Kind::Sprite || c.kind == DrawList::Command::Kind::Screen)) {
    const bool screen = c.kind == DrawList::Command::Kind::Screen;
    textures_.MakeAhead(c.sprite, WholeOf(c.rect, screen), !screen && OnUnitGrid(c.rect));
  }
  if (executed_) {
    // Drawing after a read-back: straight onto the canvas, and the next frame is drawn in full.
    dirty_ = true;
    presentAll_ = true;
    unchanged_ = false;
    Execute(list_.commands().back(), nullptr);
  }
}

namespace {

DrawList::Command SpriteCommand(const Sprite* sprite, const Rect& rect, Color color) {
  DrawList::Command c;
  c.kind = DrawList::Command::Kind::Sprite;
  c.sprite = sprite;
  c.rect = rect;
  c.color = color;
  return c;
}

}  // namespace

void SdlRenderer::DrawSprite(const Sprite* sprite, const Rect& rect, Color color) {
  if (!sprite || color.a == 0) return;
  Record(SpriteCommand(sprite, rect, color));
}

void SdlRenderer::DrawSpriteClipped(const Sprite* sprite, const Rect& rect, const Rect& clip, Color color) {
  if (!sprite || color.a == 0) return;
  DrawList::Command c = SpriteCommand(sprite, rect, color);
  // Whole screen pixels, on the canvas: a pixel is drawn when its centre lies inside.
  const SDL_FRect f = ToScreen(clip);
  if (!(f.w > 0.f && f.h > 0.f)) return;  // also NaN
  const auto edge = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
  const SDL_Rect own{edge(f.x), edge(f.y), edge(f.x + f.w) - edge(f.x), edge(f.y + f.h) - edge(f.y)};
  c.clipped = true;
  if (!SDL_IntersectRect(&own, &canvasPixels_, &c.clip)) return;
  Record(c);
}

void SdlRenderer::DrawRect(const Rect& rect, Color color) {
  if (color.a == 0) return;
  DrawList::Command c;
  c.kind = DrawList::Command::Kind::Fill;
  c.rect = rect;
  c.color = color;
  Record(c);
}

void SdlRenderer::DrawText(std::string_view utf8, float x, float y, const TextStyle& style) {
  if (style.color.a == 0 || utf8.empty()) return;
  // Past the canvas's right or bottom edge: not even rendered to find its size.
  if (!(x < kReferenceWidth && y < kReferenceHeight)) return;
  DrawList::Command c;
  c.kind = DrawList::Command::Kind::Text;
  c.rect = Rect{x, y, 0.f, 0.f};
  c.style = style;
  Record(c, utf8);
}

void SdlRenderer::DrawTextureScreen(const Sprite* sprite, const Rect& screenRect, Color color) {
  if (!sprite || color.a == 0) return;
  DrawList::Command c;
  c.kind = DrawList::Command::Kind::Screen;
  c.sprite = sprite;
  c.rect = screenRect;
  c.color = color;
  Record(c);
}

// [SECTION] Drawing a frame

bool SdlRenderer::SameAsPrevious() const { return !dirty_ && skipUnchanged_ && list_.SameAsPrevious(); }

void SdlRenderer::Flush() {
  if (!begun_ || executed_) return;
  executed_ = true;
  // The backdrop holds the first calls of the frame compared with; a change among them spoils it.
  const std::size_t sharedStart = list_.SharedStart();
  if (sharedStart < backdropCalls_) backdropCalls_ = 0;
  // A window drawn directly loses its back buffer at each Present, so it is always redrawn.
  const bool keepsPixels = !window_ || offscreen_;
  unchanged_ = keepsPixels && SameAsPrevious();
  if (unchanged_) return;  // the canvas already shows exactly this
  ++rasterised_;
  const bool wasDirty = dirty_;
  dirty_ = false;
  EnsureTarget();
  if (windowSurface_) RefreshSurface();
  // A surface of another size than the screen we laid out for cannot take the backdrop's rows.
  if (surface_ && (surface_->w != width_ || surface_->h != height_)) backdropCalls_ = 0;
  if (!wasDirty && skipUnchanged_ && keepsPixels && drawn_ && list_.Damage(width_, height_, damage_)) {
    // The second frame in a row changing from the same call is a steady
    // animation: it is drawn in full once more, keeping what lies under it.
    if (backdropCalls_ == 0 && sharedStart > 0 && sharedStart == lastChangeStart_ &&
        DrawKeepingBackdrop(sharedStart))
      return;
    lastChangeStart_ = sharedStart;
    // Only the rectangles that changed: everything else on the canvas is already this frame.
    ++partialFrames_;
    const std::vector<DrawList::Command>& calls = list_.commands();
    for (const SDL_Rect& d : damage_) {
      if (backdropCalls_ > 0) RestoreFromBackdrop(d);
      else ClearCurrent(list_.clear(), &d);
      for (std::size_t i = backdropCalls_; i < calls.size(); ++i)
        if (Overlaps(calls[i].bounds, d)) Execute(calls[i], &d);
    }
    return;
  }
  lastChangeStart_ = static_cast<std::size_t>(-1);
  presentAll_ = true;
  ClearCurrent(list_.clear(), nullptr);
  for (const DrawList::Command& c : list_.commands()) Execute(c, nullptr);
}

bool SdlRenderer::DrawKeepingBackdrop(std::size_t calls) {
  if (backdropRefused_) return false;
  if (surface_) {
    if (surface_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface_) || surface_->w != width_ ||
        surface_->h != height_)
      return false;
  } else {
    if (!offscreen_ || !target_) return false;
    if (!backdrop_) {
      backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
      if (!backdrop_) {
        Log(std::string("Renderer: no backdrop texture, animations redraw their layers: ") + SDL_GetError());
        backdropRefused_ = true;
        return false;
      }
      // Restoring is a plain copy of the very pixels drawn.
      SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
    }
  }
  const std::vector<DrawList::Command>& all = list_.commands();
  const std::size_t kept = std::min(calls, all.size());
  ClearCurrent(list_.clear(), nullptr);
  for (std::size_t i = 0; i < kept; ++i) Execute(all[i], nullptr);
  if (surface_) {
    SDL_RenderFlush(renderer_);
    backdropPitch_ = width_ * 4;
    backdropPixels_.resize(static_cast<std::size_t>(backdropPitch_) * static_cast<std::size_t>(height_));
    const auto* from = static_cast<const std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < height_; ++y)
      std::memcpy(backdropPixels_.data() + static_cast<std::ptrdiff_t>(y) * backdropPitch_,
                  from + static_cast<std::ptrdiff_t>(y) * surface_->pitch, static_cast<std::size_t>(backdropPitch_));
  } else {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(target_, &mode);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, backdrop_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetTextureBlendMode(target_, mode);
    clipKnown_ = false;  // a target switch resets the clip
  }
  for (std::size_t i = kept; i < all.size(); ++i) Execute(all[i], nullptr);
  presentAll_ = true;
  backdropCalls_ = kept;
  ++backdropsTaken_;
  return true;
}

void SdlRenderer::RestoreFromBackdrop(const SDL_Rect& damage) {
  if (!surface_) {
    SetClip(&damage, false);
    SDL_RenderCopy(renderer_, backdrop_, &damage, &damage);
    return;
  }
  // Our own row copies: SDL's blit copies with non-temporal stores, which are
  // slow for the small rectangles an effect leaves.
  SDL_RenderFlush(renderer_);
  auto* to = static_cast<std::uint8_t*>(surface_->pixels);
  for (int y = damage.y; y < damage.y + damage.h; ++y)
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * surface_->pitch + static_cast<std::ptrdiff_t>(damage.x) * 4,
                backdropPixels_.data() + static_cast<std::ptrdiff_t>(y) * backdropPitch_ +
                    static_cast<std::ptrdiff_t>(damage.x) * 4,
                static_cast<std::size_t>(damage.w) * 4);
}

void SdlRenderer::DropBackdrop() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  backdrop_ = nullptr;
  std::vector<std::uint8_t>().swap(backdropPixels_);
  backdropCalls_ = 0;
  lastChangeStart_ = static_cast<std::size_t>(-1);
}

void SdlRenderer::Execute(const DrawList::Command& c, const SDL_Rect* damage) {
  switch (c.kind) {
    case DrawList::Command::Kind::Sprite:
      ExecuteSprite(c.sprite, c.rect, c.color, false, damage, c.clipped ? &c.clip : nullptr);
      break;
    case DrawList::Command::Kind::Screen: ExecuteSprite(c.sprite, c.rect, c.color, true, damage); break;
    case DrawList::Command::Kind::Fill: ExecuteRect(c.rect, c.color, damage); break;
    case DrawList::Command::Kind::Text: ExecuteText(list_.TextOf(c), c.rect.x, c.rect.y, c.style, damage); break;
  }
}

void SdlRenderer::ClearCurrent(Color clear, const SDL_Rect* damage) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SetClip(damage, false);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
  const bool wholeCanvas = static_cast<float>(canvasPixels_.x) == canvas_.x &&
                           static_cast<float>(canvasPixels_.y) == canvas_.y &&
                           static_cast<float>(canvasPixels_.w) == canvas_.w &&
                           static_cast<float>(canvasPixels_.h) == canvas_.h;
  if (damage) {
    SDL_RenderFillRect(renderer_, damage);
  } else if (wholeCanvas) {
    // The canvas's own fill covers its pixels exactly: only the bars around it
    // (a phone's full-screen canvas would otherwise be filled twice).
    const SDL_Rect& c = canvasPixels_;
    const SDL_Rect bars[4] = {{0, 0, width_, c.y},
                              {0, c.y + c.h, width_, height_ - (c.y + c.h)},
                              {0, c.y, c.x, c.h},
                              {c.x + c.w, c.y, width_ - (c.x + c.w), c.h}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
  } else {
    SDL_RenderClear(renderer_);
  }
  SetClip(damage, true);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRectF(renderer_, &canvas_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawn_ = true;
}

SDL_Texture* SdlRenderer::TextureForDraw(const Sprite* sprite, SDL_FRect& dst) {
  TextureCache::Draw d;
  if (!textures_.Prepare(sprite, dst, d)) return nullptr;
  dst = d.dst;
  return d.texture;
}

SDL_FRect SdlRenderer::WholeOf(const Rect& rect, bool screen) const {
  return screen ? SDL_FRect{rect.x, rect.y, rect.w, rect.h} : ToScreen(rect);
}

void SdlRenderer::ExecuteSprite(const Sprite* sprite, const Rect& rect, Color color, bool screen,
                                const SDL_Rect* damage, const SDL_Rect* clip) {
  const SDL_FRect whole = WholeOf(rect, screen);
  if (!Drawable(whole)) return;
  TextureCache::Draw d;
  if (!textures_.Prepare(sprite, whole, d, !screen && OnUnitGrid(rect))) return;
  if (d.pixels && !(color == Color::White()) && BlendOurselves(d, color, damage, !screen, clip)) return;
  SetClip(damage, !screen, clip);
  SDL_SetTextureColorMod(d.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(d.texture, color.a);
  SDL_RenderCopyF(renderer_, d.texture, nullptr, &d.dst);
}

bool SdlRenderer::BlendOurselves(const TextureCache::Draw& d, Color color, const SDL_Rect* damage, bool canvas,
                                 const SDL_Rect* own) {
  if (!ownBlend_) return false;
  const SDL_Rect dst{static_cast<int>(d.dst.x), static_cast<int>(d.dst.y), static_cast<int>(d.dst.w),
                     static_cast<int>(d.dst.h)};
  // Whole pixels only: a copy is made at the drawn size and place.
  if (static_cast<float>(dst.x) != d.dst.x || static_cast<float>(dst.y) != d.dst.y ||
      static_cast<float>(dst.w) != d.dst.w || static_cast<float>(dst.h) != d.dst.h)
    return false;
  SDL_Rect area{0, 0, 0, 0};
  std::uint8_t* to = OwnDrawArea(dst, damage, canvas, own, area);
  if (!to) return true;
  BlendTinted(d.pixels + static_cast<std::ptrdiff_t>(area.y - dst.y) * d.pitch + (area.x - dst.x), d.pitch, area.w,
              area.h, to, surface_->pitch, color);
  return true;
}

std::uint8_t* SdlRenderer::OwnDrawArea(const SDL_Rect& dst, const SDL_Rect* damage, bool canvas, const SDL_Rect* own,
                                       SDL_Rect& area) {
  SDL_Rect clip = ClipFor(damage, canvas, own);
  const SDL_Rect surface{0, 0, surface_->w, surface_->h};
  if (!SDL_IntersectRect(&clip, &surface, &clip) || !SDL_IntersectRect(&dst, &clip, &area)) return nullptr;
  SDL_RenderFlush(renderer_);  // what SDL has queued lands first
  return static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(area.y) * surface_->pitch +
         static_cast<std::ptrdiff_t>(area.x) * 4;
}

void SdlRenderer::ExecuteRect(const Rect& rect, Color color, const SDL_Rect* damage) {
  const SDL_FRect dst = ToScreen(rect);
  if (!Drawable(dst)) return;
  // Snapped as sprites are: SDL's software fill would cut both the place and
  // the size down, leaving a line between a fill and the picture beside it.
  if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.w) || !std::isfinite(dst.h)) return;
  // Only the screen matters; a fill far past it is cut to it before rounding.
  const float x0 = std::clamp(dst.x, -1.f, static_cast<float>(width_) + 1.f);
  const float y0 = std::clamp(dst.y, -1.f, static_cast<float>(height_) + 1.f);
  const float x1 = std::clamp(dst.x + dst.w, -1.f, static_cast<float>(width_) + 1.f);
  const float y1 = std::clamp(dst.y + dst.h, -1.f, static_cast<float>(height_) + 1.f);
  const SDL_Rect pixels = TextureCache::SnapToPixels({x0, y0, x1 - x0, y1 - y0});
  if (pixels.w <= 0 || pixels.h <= 0) return;
  if (ownFill_ && color.a < 255) {
    SDL_Rect area{0, 0, 0, 0};
    if (std::uint8_t* to = OwnDrawArea(pixels, damage, true, nullptr, area)) {
      const SDL_PixelFormat& f = *surface_->format;
      BlendFill(to, surface_->pitch, area.w, area.h, f.Rshift, f.Gshift, f.Bshift, color);
    }
    return;
  }
  SetClip(damage, true);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &pixels);
}

int SdlRenderer::TextPixels(float size) const {
  const float px = size * scale_;
  if (!(px >= 0.5f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(px, static_cast<float>(kMaxTextPixels))));
}

const SdlText::Line& SdlRenderer::TextLine(std::string_view utf8, const TextStyle& style) {
  int px = TextPixels(style.size);
  const SdlText::Line* line = &text_.Render(utf8, style, px);
  // Hinted wider than its layout: a pixel or two smaller draws clean letters
  // where squeezing the picture would drop columns of them.
  const float laidOut = style.width * scale_;
  for (int smaller = 0; style.width > 0.f && line->texture && static_cast<float>(line->width) > laidOut + 0.5f &&
                        px > 1 && smaller < kMaxSmallerPixels;
       ++smaller)
    line = &text_.Render(utf8, style, --px);
  return *line;
}

float SdlRenderer::DrawnWidth(const SdlText::Line& line, const TextStyle& style) const {
  const float rendered = static_cast<float>(line.width);
  const float laidOut = style.width * scale_;
  return style.width > 0.f && rendered > laidOut ? laidOut : rendered;
}

void SdlRenderer::ExecuteText(std::string_view utf8, float x, float y, const TextStyle& style,
                              const SDL_Rect* damage) {
  const SdlText::Line& line = TextLine(utf8, style);
  if (!line.texture) return;
  const SDL_FRect dst{canvas_.x + x * scale_, canvas_.y + y * scale_, DrawnWidth(line, style),
                      static_cast<float>(line.height)};
  SetClip(damage, true);
  SDL_SetTextureColorMod(line.texture, style.color.r, style.color.g, style.color.b);
  SDL_SetTextureAlphaMod(line.texture, style.color.a);
  SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
}

void SdlRenderer::Present() {
  Flush();
  begun_ = false;
  textures_.EndFrame();
  if (releaseAfterFrame_) {
    // The new scene has drawn its first frame: the old scene's pictures go.
    releaseAfterFrame_ = false;
    textures_.ReleaseNotDrawnSince(textures_.frame());
    if (backdropCalls_ == 0) DropBackdrop();  // the old scene's; the new one takes its own if it animates
  }
  // Nothing changed and nothing covered the window: what it shows is still right.
  if (unchanged_ && !needPresent_) return;
  if (windowSurface_) {
    // The window's surface keeps the frame: only what changed is sent to the
    // screen, once SDL has run the draws it batched.
    SDL_RenderFlush(renderer_);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const bool all = presentAll_ || needPresent_ || damage_.empty();
    const bool hostShowed =
        presenter_ && surface_ &&
        presenter_(*surface_, all ? nullptr : damage_.data(), all ? 0 : static_cast<int>(damage_.size()));
    if (!hostShowed) {
      if (all) SDL_UpdateWindowSurface(window);
      else SDL_UpdateWindowSurfaceRects(window, damage_.data(), static_cast<int>(damage_.size()));
    }
    if (all) ++fullPresents_;
    else ++partialPresents_;
    presentAll_ = false;
    needPresent_ = false;
    return;
  }
  needPresent_ = false;
  if (offscreen_ && target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipKnown_ = false;
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Back to the target so a read between frames sees the frame just shown.
    SDL_SetRenderTarget(renderer_, target_);
    return;
  }
  SDL_RenderPresent(renderer_);
  // A window's back buffer is undefined once shown; a surface keeps its pixels.
  if (window_) drawn_ = false;
}

// [SECTION] Read-back, input mapping and text measure

Vec2 SdlRenderer::ScreenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

bool SdlRenderer::ReadPixels(RgbImage& out) {
  Flush();
  if (!drawn_) return false;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  // Our size, not the renderer's: SDL clips it to what it has, so the buffer is never overrun.
  const SDL_Rect all{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB24, out.pixels.data(), width_ * 3) != 0) {
    Log(std::string("Renderer: cannot read the frame back: ") + SDL_GetError());
    out = RgbImage{};
    return false;
  }
  return true;
}

Vec2 SdlRenderer::ScreenToReference(Vec2 screen) const {
  return {(screen.x - canvas_.x) / scale_, (screen.y - canvas_.y) / scale_};
}

float SdlRenderer::Width(std::string_view utf8, const TextStyle& style) {
  // Measured at the reference size, so layout does not depend on the window size.
  const float px = std::min(style.size, static_cast<float>(kMaxTextPixels));
  int width = 0;
  if (px >= 0.5f && text_.Measure(utf8, style, static_cast<int>(std::lround(px)), width))
    return static_cast<float>(width) * (style.size / std::round(px));
  return fallbackMeasure_.Width(utf8, style);
}

float SdlRenderer::LineHeight(const TextStyle& style) {
  const float px = std::min(style.size, static_cast<float>(kMaxTextPixels));
  const int skip = px >= 0.5f ? text_.LineSkip(style, static_cast<int>(std::lround(px))) : 0;
  return skip > 0 ? static_cast<float>(skip) * (style.size / std::round(px)) : fallbackMeasure_.LineHeight(style);
}

}  // namespace eng
