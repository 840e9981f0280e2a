// SdlRenderer: the engine's Renderer on an SDL_Renderer (the SDL backend).
// What to draw and what changed is the DrawList's; decoded pictures are the
// TextureCache's; this class turns both into SDL calls.
//
// The 1080 x 1920 reference canvas is scaled uniformly into the screen and
// centred; the bars around it are dark, and scene drawing is clipped to the
// canvas. Sprite textures live in a TextureCache (decoded once, trimmed,
// pre-scaled on software renderers). The frame can be read back at any time after it was
// drawn: a software renderer's surface keeps it, and a window renderer draws
// into an off-screen target that Present copies to the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/SdlText.h"
#include "platform/desktop/TextureCache.h"
#include "platform/render/Renderer.h"

namespace eng {

class SdlRenderer final : public Renderer {
 public:
  static constexpr Color kBarColor{14, 12, 18, 255};

  // What the SDL renderer draws on: a software surface keeps its pixels after
  // Present (Surface: a plain one; WindowSurface: the window's own, of which
  // Present shows only the rectangles that changed); a GPU window gets its
  // frame through an off-screen target (Window).
  enum class Screen { Surface, Window, WindowSurface };

  // Draws with `renderer` on a screen of width x height pixels: `surface`,
  // the software renderer's own surface, for Screen::Surface (null
  // otherwise; WindowSurface asks the window for its surface). The SDL
  // renderer and the surface stay owned by the caller and must outlive this.
  SdlRenderer(SDL_Renderer* renderer, int width, int height, std::string fontDir, Screen screen,
              SDL_Surface* surface);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SceneLoaded() override;
  void BeginFrame(Color clear) override;
  void DrawSprite(const Sprite* sprite, const Rect& rect, Color color) override;
  void DrawSpriteClipped(const Sprite* sprite, const Rect& rect, const Rect& clip, Color color) override;
  void DrawRect(const Rect& rect, Color color) override;
  void DrawText(std::string_view utf8, float x, float y, const TextStyle& style) override;
  void DrawTextureScreen(const Sprite* sprite, const Rect& screenRect, Color color) override;
  void Present() override;
  Vec2 ScreenSize() const override;
  bool ReadPixels(RgbImage& out) override;
  Vec2 ScreenToReference(Vec2 screen) const override;
  float Width(std::string_view utf8, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override;

  // Draw calls are recorded (DrawList) and drawn at Present or at a
  // read-back: a frame equal to the last is not drawn again, and one whose
  // only change is small redraws just the rectangles that changed, so an idle
  // scene costs next to nothing and a sparkle costs about its own size.
  // Benchmarks of drawing switch that off.
  void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  // Frames actually drawn, as opposed to found unchanged.
  std::uint64_t rasterisedFrames() const { return rasterised_; }
  // Window surface updates: of the whole window, and of only the damage.
  std::uint64_t fullPresents() const { return fullPresents_; }
  std::uint64_t partialPresents() const { return partialPresents_; }
  Screen screen() const { return screen_; }
  // Of those, frames that redrew only their changed rectangles.
  std::uint64_t partialFrames() const { return partialFrames_; }
  // The rectangles the last partial frame redrew (screen pixels).
  const std::vector<SDL_Rect>& lastDamage() const { return damage_; }
  // A steady animation over still layers restores its rectangles from a
  // backdrop: the screen as it was after the still calls under the first
  // changed one, kept while those calls stay the same. Only the calls from
  // there up are drawn again.
  // Backdrops taken so far, and how many calls the current one holds (0: none).
  std::uint64_t backdropsTaken() const { return backdropsTaken_; }
  std::size_t backdropCalls() const { return backdropCalls_; }
  // The window was uncovered or its pixels lost: draw and show the next frame in full.
  void Invalidate() {
    dirty_ = true;
    needPresent_ = true;
    presentAll_ = true;
    backdropCalls_ = 0;  // a lost target may have taken the backdrop with it
  }

  // Shows a WindowSurface frame instead of SDL's window update: the window's
  // surface and the rectangles that changed (none: all of it). False: it
  // cannot show this surface, and SDL does.
  using Presenter = std::function<bool(SDL_Surface& surface, const SDL_Rect* rects, int count)>;
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // The window changed size; text and pre-scaled pictures are dropped when the scale changes.
  void Resize(int width, int height);
  Rect CanvasOnScreen() const override;
  static constexpr int kResizeHoldFrames = 24;
  // The GPU lost its textures: every texture is made again on next use.
  void DropTextures();

  static constexpr std::size_t kDefaultTextureBudget = TextureCache::kDefaultBudget;

  // The sprite's stored pixels as one texture, decoded on first use; null for null or unreadable sprites.
  SDL_Texture* TextureFor(const Sprite* sprite) { return textures_.TextureFor(sprite); }
  // The texture a draw of the sprite over dst (screen pixels, the whole
  // picture) copies, and dst set to the rectangle it is copied to.
  SDL_Texture* TextureForDraw(const Sprite* sprite, SDL_FRect& dst);
  // Bytes of decoded and pre-scaled textures held, and the most to hold.
  std::size_t textureBytes() const { return textures_.bytes(); }
  void SetTextureBudget(std::size_t bytes) { textures_.SetBudget(bytes); }
  TextureCache& textures() { return textures_; }
  // The cached line of text the renderer would draw for this style: at the
  // style's size, or up to kMaxSmallerPixels smaller when that came out wider
  // than the layout's width (small pixel sizes round glyphs up).
  const SdlText::Line& TextLine(std::string_view utf8, const TextStyle& style);
  static constexpr int kMaxSmallerPixels = 3;
  // The line's width on screen: as rendered, or the layout's width when even
  // the smaller line came out wider (then it is drawn squeezed).
  float DrawnWidth(const SdlText::Line& line, const TextStyle& style) const;

  SDL_Renderer* sdl() const { return renderer_; }
  // Window pixels per reference pixel, and the canvas rectangle in window pixels.
  float scale() const { return scale_; }
  const SDL_FRect& canvas() const { return canvas_; }
  SdlText& text() { return text_; }
  std::size_t textureCount() const;

 private:
  // The screen pixels a call can touch (scene calls stay on the canvas).
  SDL_Rect BoundsOf(const DrawList::Command& c, std::string_view text);
  void Record(DrawList::Command c, std::string_view text = {});
  bool SameAsPrevious() const;
  // Draws this frame's calls: nothing when they repeat the last frame's,
  // only the damage when little changed, else everything.
  void Flush();
  // Bars and clear colour over the whole screen, or over one damage rectangle.
  void ClearCurrent(Color clear, const SDL_Rect* damage);
  // Draws the frame in full, keeping the screen as it is after its first
  // `calls` calls as the backdrop; false (nothing drawn) when it cannot.
  bool DrawKeepingBackdrop(std::size_t calls);
  void RestoreFromBackdrop(const SDL_Rect& damage);
  void DropBackdrop();
  // The window's surface now (it is made again after a resize).
  void RefreshSurface();
  void Execute(const DrawList::Command& c, const SDL_Rect* damage);
  void DropCanvasTextures();
  // `clip`: the call's own clip (screen pixels), or null.
  void ExecuteSprite(const Sprite* sprite, const Rect& rect, Color color, bool screen, const SDL_Rect* damage,
                     const SDL_Rect* clip = nullptr);
  void ExecuteRect(const Rect& rect, Color color, const SDL_Rect* damage);
  void ExecuteText(std::string_view utf8, float x, float y, const TextStyle& style, const SDL_Rect* damage);
  void Layout();
  void Relayout();  // after a change of size or of the kept strip
  SDL_FRect ToScreen(const Rect& r) const;
  // Where a sprite call's whole picture lands (screen: `rect` is in screen pixels already).
  SDL_FRect WholeOf(const Rect& rect, bool screen) const;
  void SetClip(const SDL_Rect* damage, bool canvas, const SDL_Rect* own = nullptr);
  // The rectangle SetClip would clip to (the whole screen when nothing clips).
  SDL_Rect ClipFor(const SDL_Rect* damage, bool canvas, const SDL_Rect* own = nullptr) const;
  // A faded or tinted draw of kept pixels onto the software surface; false when SDL must draw it.
  bool BlendOurselves(const TextureCache::Draw& d, Color color, const SDL_Rect* damage, bool canvas,
                      const SDL_Rect* own);
  // Where a draw of ours over `dst` lands on the software surface, after what
  // SDL has queued: the clipped `area` and its first pixel, or null when
  // nothing of it shows.
  std::uint8_t* OwnDrawArea(const SDL_Rect& dst, const SDL_Rect* damage, bool canvas, const SDL_Rect* own,
                            SDL_Rect& area);
  bool EnsureTarget();
  int TextPixels(float size) const;

  SDL_Renderer* renderer_;
  int width_;
  int height_;
  Screen screen_;
  bool window_;      // a GPU window (Screen::Window)
  bool windowSurface_;
  bool offscreen_;  // drawing into target_; false once a window renderer refused one
  SDL_Texture* target_ = nullptr;
  SDL_Surface* surface_;
  bool ownBlend_;  // surface_ is XRGB8888: faded and tinted draws are ours (SoftwareBlend)
  bool ownFill_ = false;  // surface_ is another 32-bit layout: translucent fills are ours
  // The backdrop: a copy of the surface's rows (software), or a texture (GPU).
  std::vector<std::uint8_t> backdropPixels_;
  int backdropPitch_ = 0;
  SDL_Texture* backdrop_ = nullptr;
  std::size_t backdropCalls_ = 0;  // the first calls it holds; 0 when it holds nothing valid
  bool backdropRefused_ = false;   // the renderer cannot make one: not asked again
  std::uint64_t backdropsTaken_ = 0;
  // Where the last partial frame's change began (npos after a full frame).
  std::size_t lastChangeStart_ = static_cast<std::size_t>(-1);
  float scale_ = 1.f;
  float reservedBottom_ = 0.f;  // the strip below the canvas this layout keeps free
  SDL_FRect canvas_{};
  SDL_Rect canvasPixels_{};
  // The clip rectangle SDL has now (clipKnown_ false after a target switch).
  SDL_Rect clip_{};
  bool clipOn_ = false;
  bool clipKnown_ = false;
  bool drawn_ = false;  // a frame has been drawn since the last resize
  DrawList list_;
  std::vector<SDL_Rect> damage_;
  bool begun_ = false;      // BeginFrame ran, Present not yet
  bool executed_ = false;   // this frame's commands are on the canvas
  bool unchanged_ = false;  // ... because they repeat the last frame's
  bool dirty_ = true;       // the canvas no longer shows the last frame
  bool needPresent_ = false;
  bool presentAll_ = true;  // something outside the damage was drawn since the last Present
  std::uint64_t fullPresents_ = 0;
  std::uint64_t partialPresents_ = 0;
  bool skipUnchanged_ = true;
  Presenter presenter_;
  bool releaseAfterFrame_ = false;  // a scene was loaded: release what its first frame does not draw
  std::uint64_t partialFrames_ = 0;
  std::uint64_t rasterised_ = 0;
  bool software_ = false;
  TextureCache textures_;
  SdlText text_;
  FixedTextMeasure fallbackMeasure_;
};

}  // namespace eng
