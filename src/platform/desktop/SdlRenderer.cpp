#include "platform/desktop/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
// Text larger than this many pixels is a mistake in a scene, not a headline.
constexpr int kMaxTextPixels = 1024;

bool Drawable(const SDL_FRect& r) { return r.w > 0.f && r.h > 0.f; }

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height, std::string fontDir, Screen screen)
    : renderer_(renderer),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      window_(screen == Screen::Window),
      offscreen_(window_),
      software_(IsSoftware(renderer)),
      textures_(renderer, software_),
      text_(renderer, std::move(fontDir)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Layout();
}

SdlRenderer::~SdlRenderer() {
  // Our textures go before the SDL renderer that made them.
  text_.Clear();
  textures_.ReleaseAll();
  if (target_) SDL_DestroyTexture(target_);
  if (base_) SDL_DestroyTexture(base_);
}

void SdlRenderer::Layout() {
  scale_ = std::min(static_cast<float>(width_) / kReferenceWidth, static_cast<float>(height_) / kReferenceHeight);
  canvas_.w = kReferenceWidth * scale_;
  canvas_.h = kReferenceHeight * scale_;
  canvas_.x = (static_cast<float>(width_) - canvas_.w) * 0.5f;
  canvas_.y = (static_cast<float>(height_) - canvas_.h) * 0.5f;
}

void SdlRenderer::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  const float oldScale = scale_;
  width_ = width;
  height_ = height;
  Layout();
  // Lines are rastered at the window scale; at another scale they would blur.
  if (scale_ != oldScale) text_.Clear();
  DropCanvasTextures();
}

// The canvas target and the backdrop are window-sized: made again at next use.
void SdlRenderer::DropCanvasTextures() {
  if (target_) {
    SDL_DestroyTexture(target_);
    target_ = nullptr;
  }
  if (base_) {
    SDL_DestroyTexture(base_);
    base_ = nullptr;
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
  return SDL_SetRenderTarget(renderer_, target_) == 0;
}

SDL_FRect SdlRenderer::ToScreen(const Rect& r) const {
  return SDL_FRect{canvas_.x + r.x * scale_, canvas_.y + r.y * scale_, r.w * scale_, r.h * scale_};
}

void SdlRenderer::ClipToCanvas(bool on) {
  if (on == clipped_) return;
  clipped_ = on;
  if (on) {
    const SDL_Rect clip{static_cast<int>(std::lround(canvas_.x)), static_cast<int>(std::lround(canvas_.y)),
                        static_cast<int>(std::lround(canvas_.w)), static_cast<int>(std::lround(canvas_.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void SdlRenderer::BeginFrame(Color clear) {
  // This frame's commands become the reference the next one is compared with.
  if (executed_) {
    commands_.swap(previous_);
    texts_.swap(previousTexts_);
    previousClear_ = clear_;
  }
  commands_.clear();
  texts_.clear();
  clear_ = clear;
  executed_ = false;
  begun_ = true;
  textures_.NextFrame();
}

void SdlRenderer::SceneLoaded() { releaseAfterFrame_ = true; }

bool SdlRenderer::SameAsPrevious() const {
  if (dirty_ || !skipUnchanged_ || !(clear_ == previousClear_) || commands_.size() != previous_.size()) return false;
  return CommonPrefix(previous_, previousTexts_, commands_.size()) == commands_.size();
}

void SdlRenderer::Flush() {
  if (!begun_ || executed_) return;
  executed_ = true;
  // A window drawn directly loses its back buffer at each Present, so it is always redrawn.
  unchanged_ = (!window_ || offscreen_) && SameAsPrevious();
  if (unchanged_) return;  // the canvas already shows exactly this
  ++rasterised_;
  const bool wasDirty = dirty_;
  dirty_ = false;
  std::size_t from = 0;
  if (!wasDirty && skipUnchanged_) from = DrawBackdrop();
  if (from == 0) Clear(clear_);
  for (std::size_t i = from; i < commands_.size(); ++i) Execute(commands_[i], texts_);
}

void SdlRenderer::Execute(const Command& c, const std::string& texts) {
  switch (c.kind) {
    case Command::Kind::Sprite: ExecuteSprite(c.sprite, c.rect, c.color, false); break;
    case Command::Kind::Screen: ExecuteSprite(c.sprite, c.rect, c.color, true); break;
    case Command::Kind::Fill: ExecuteRect(c.rect, c.color); break;
    case Command::Kind::Text:
      ExecuteText(std::string_view(texts).substr(c.textStart, c.textLength), c.rect.x, c.rect.y, c.style);
      break;
  }
}

std::size_t SdlRenderer::CommonPrefix(const std::vector<Command>& other, const std::string& otherTexts,
                                      std::size_t limit) const {
  const std::size_t n = std::min({commands_.size(), other.size(), limit});
  std::size_t i = 0;
  for (; i < n; ++i) {
    const Command& a = commands_[i];
    const Command& b = other[i];
    if (a.kind != b.kind || a.sprite != b.sprite || !(a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
        a.rect.w == b.rect.w && a.rect.h == b.rect.h) || !(a.color == b.color))
      break;
    if (a.kind == Command::Kind::Text &&
        (!(a.style.size == b.style.size && a.style.color == b.style.color && a.style.bold == b.style.bold &&
           a.style.italic == b.style.italic) ||
         std::string_view(texts_).substr(a.textStart, a.textLength) !=
             std::string_view(otherTexts).substr(b.textStart, b.textLength)))
      break;
  }
  return i;
}

// An animation over a still scene (sparkles over the studio, a counter over
// a post) changes only the last few draw calls. The calls before the first
// change are rastered once into a backdrop texture; later frames copy it and
// draw only what follows, instead of blending every layer again.
std::size_t SdlRenderer::DrawBackdrop() {
  constexpr std::size_t kMinBackdrop = 3;  // below this, copying costs about what drawing does
  std::size_t count = 0;
  if (baseCount_ > 0 && base_ && clear_ == baseClear_ && commands_.size() > baseCount_ &&
      CommonPrefix(baseCommands_, baseTexts_, baseCount_) == baseCount_) {
    count = baseCount_;
  } else {
    baseCount_ = 0;
    if (!(clear_ == previousClear_)) return 0;
    const std::size_t shared = CommonPrefix(previous_, previousTexts_, commands_.size());
    if (shared < kMinBackdrop || shared >= commands_.size()) return 0;
    if (!base_) base_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!base_ || SDL_SetRenderTarget(renderer_, base_) != 0) {
      UseCanvasTarget();
      return 0;
    }
    ClearCurrent(clear_);
    for (std::size_t i = 0; i < shared; ++i) Execute(commands_[i], texts_);
    baseCommands_.assign(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(shared));
    baseTexts_ = texts_;
    baseClear_ = clear_;
    baseCount_ = shared;
    count = shared;
  }
  UseCanvasTarget();
  clipped_ = true;
  ClipToCanvas(false);
  SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, base_, nullptr, nullptr);
  drawn_ = true;
  ++backdropFrames_;
  return count;
}

void SdlRenderer::UseCanvasTarget() {
  if (offscreen_ && EnsureTarget()) return;
  SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::Clear(Color clear) {
  EnsureTarget();
  ClearCurrent(clear);
}

void SdlRenderer::ClearCurrent(Color clear) {
  clipped_ = true;  // force the reset below
  ClipToCanvas(false);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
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

void SdlRenderer::Record(const Command& c) {
  if (executed_) {
    // Drawing after a read-back: straight onto the canvas, and the next frame is drawn in full.
    dirty_ = true;
    unchanged_ = false;
  }
  commands_.push_back(c);
  textures_.Touch(c.sprite);
  if (executed_) Execute(c, texts_);
}

void SdlRenderer::DrawSprite(const Sprite* sprite, const Rect& rect, Color color) {
  if (!sprite || color.a == 0) return;
  Command c;
  c.kind = Command::Kind::Sprite;
  c.sprite = sprite;
  c.rect = rect;
  c.color = color;
  Record(c);
}

void SdlRenderer::DrawRect(const Rect& rect, Color color) {
  if (color.a == 0) return;
  Command c;
  c.kind = Command::Kind::Fill;
  c.rect = rect;
  c.color = color;
  Record(c);
}

void SdlRenderer::DrawText(std::string_view utf8, float x, float y, const TextStyle& style) {
  if (style.color.a == 0 || utf8.empty()) return;
  Command c;
  c.kind = Command::Kind::Text;
  c.rect = Rect{x, y, 0.f, 0.f};
  c.style = style;
  c.textStart = texts_.size();
  c.textLength = utf8.size();
  texts_ += utf8;
  Record(c);
}

void SdlRenderer::DrawTextureScreen(const Sprite* sprite, const Rect& screenRect, Color color) {
  if (!sprite || color.a == 0) return;
  Command c;
  c.kind = Command::Kind::Screen;
  c.sprite = sprite;
  c.rect = screenRect;
  c.color = color;
  Record(c);
}

void SdlRenderer::ExecuteSprite(const Sprite* sprite, const Rect& rect, Color color, bool screen) {
  SDL_FRect dst = screen ? SDL_FRect{rect.x, rect.y, rect.w, rect.h} : ToScreen(rect);
  if (!Drawable(dst)) return;
  SDL_Texture* texture = TextureForDraw(sprite, dst);
  if (!texture) return;
  ClipToCanvas(!screen);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlRenderer::ExecuteRect(const Rect& rect, Color color) {
  const SDL_FRect dst = ToScreen(rect);
  if (!Drawable(dst)) return;
  ClipToCanvas(true);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &dst);
}

int SdlRenderer::TextPixels(float size) const {
  const float px = size * scale_;
  if (!(px >= 0.5f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(px, static_cast<float>(kMaxTextPixels))));
}

const SdlText::Line& SdlRenderer::TextLine(std::string_view utf8, const TextStyle& style) {
  return text_.Render(utf8, style, TextPixels(style.size));
}

void SdlRenderer::ExecuteText(std::string_view utf8, float x, float y, const TextStyle& style) {
  const SdlText::Line& line = TextLine(utf8, style);
  if (!line.texture) return;
  const SDL_FRect dst{canvas_.x + x * scale_, canvas_.y + y * scale_, static_cast<float>(line.width),
                      static_cast<float>(line.height)};
  ClipToCanvas(true);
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
  }
  // Nothing changed and nothing covered the window: what it shows is still right.
  if (unchanged_ && !needPresent_) return;
  needPresent_ = false;
  if (offscreen_ && target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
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

Vec2 SdlRenderer::ScreenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

bool SdlRenderer::ReadPixels(RgbImage& out) {
  Flush();
  if (!drawn_) return false;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.pixels.data(), width_ * 3) != 0) {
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
