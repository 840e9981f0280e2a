// SdlRenderer: the engine's Renderer on an SDL_Renderer.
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
#include <string>
#include <vector>

#include "platform/desktop/SdlText.h"
#include "platform/desktop/TextureCache.h"
#include "platform/render/Renderer.h"

namespace eng {

class SdlRenderer final : public Renderer {
 public:
  static constexpr Color kBarColor{14, 12, 18, 255};

  // What the SDL renderer draws on: a software surface keeps its pixels after
  // Present; a window gets its frame through an off-screen target.
  enum class Screen { Surface, Window };

  // Draws with `renderer` on a screen of width x height pixels. The SDL
  // renderer stays owned by the caller and must outlive this.
  SdlRenderer(SDL_Renderer* renderer, int width, int height, std::string fontDir, Screen screen);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SceneLoaded() override;
  void BeginFrame(Color clear) override;
  void DrawSprite(const Sprite* sprite, const Rect& rect, Color color) override;
  void DrawRect(const Rect& rect, Color color) override;
  void DrawText(std::string_view utf8, float x, float y, const TextStyle& style) override;
  void DrawTextureScreen(const Sprite* sprite, const Rect& screenRect, Color color) override;
  void Present() override;
  Vec2 ScreenSize() const override;
  bool ReadPixels(RgbImage& out) override;
  Vec2 ScreenToReference(Vec2 screen) const override;
  float Width(std::string_view utf8, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override;

  // Draw calls are recorded and drawn at Present (or at a read-back); a frame
  // whose calls equal the previous frame's is not drawn again, so an idle
  // scene costs next to nothing. Benchmarks of drawing switch that off.
  void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  // Frames actually drawn, as opposed to found unchanged.
  std::uint64_t rasterisedFrames() const { return rasterised_; }
  // The window was uncovered or its pixels lost: draw and show the next frame in full.
  void Invalidate() {
    dirty_ = true;
    needPresent_ = true;
    baseCount_ = 0;
  }
  // Frames drawn on top of the cached still backdrop (see Flush).
  std::uint64_t backdropFrames() const { return backdropFrames_; }

  // The window changed size; text is dropped when its raster scale changes.
  void Resize(int width, int height);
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
  // The cached line of text the renderer would draw for this style.
  const SdlText::Line& TextLine(std::string_view utf8, const TextStyle& style);

  SDL_Renderer* sdl() const { return renderer_; }
  // Window pixels per reference pixel, and the canvas rectangle in window pixels.
  float scale() const { return scale_; }
  const SDL_FRect& canvas() const { return canvas_; }
  SdlText& text() { return text_; }
  std::size_t textureCount() const;

 private:
  struct Command {
    enum class Kind : std::uint8_t { Sprite, Screen, Fill, Text };
    Kind kind = Kind::Fill;
    const Sprite* sprite = nullptr;
    Rect rect;  // reference pixels; window pixels for Screen; x, y for Text
    Color color;
    TextStyle style;
    std::size_t textStart = 0;  // into texts_
    std::size_t textLength = 0;
  };
  void Record(const Command& c);
  bool SameAsPrevious() const;
  // Draws this frame's commands unless they repeat the last frame's.
  void Flush();
  void Clear(Color clear);
  void ClearCurrent(Color clear);
  void Execute(const Command& c, const std::string& texts);
  // Leading commands this frame shares with `other` (text compared by content).
  std::size_t CommonPrefix(const std::vector<Command>& other, const std::string& otherTexts,
                           std::size_t limit) const;
  // Puts the cached backdrop on the canvas if it still fits this frame, or
  // makes a new one from the leading commands that repeated the last frame;
  // returns how many commands it covers (0: draw everything).
  std::size_t DrawBackdrop();
  void UseCanvasTarget();
  void DropCanvasTextures();
  void ExecuteSprite(const Sprite* sprite, const Rect& rect, Color color, bool screen);
  void ExecuteRect(const Rect& rect, Color color);
  void ExecuteText(std::string_view utf8, float x, float y, const TextStyle& style);
  void Layout();
  SDL_FRect ToScreen(const Rect& r) const;
  void ClipToCanvas(bool on);
  bool EnsureTarget();
  int TextPixels(float size) const;

  SDL_Renderer* renderer_;
  int width_;
  int height_;
  bool window_;
  bool offscreen_;  // drawing into target_; false once a window renderer refused one
  SDL_Texture* target_ = nullptr;
  float scale_ = 1.f;
  SDL_FRect canvas_{};
  bool clipped_ = false;
  bool drawn_ = false;  // a frame has been drawn since the last resize
  std::vector<Command> commands_, previous_;
  std::string texts_, previousTexts_;  // the text of Text commands, end to end
  Color clear_, previousClear_;
  bool begun_ = false;      // BeginFrame ran, Present not yet
  bool executed_ = false;   // this frame's commands are on the canvas
  bool unchanged_ = false;  // ... because they repeat the last frame's
  bool dirty_ = true;       // the canvas no longer shows the last frame
  bool needPresent_ = false;
  bool skipUnchanged_ = true;
  bool releaseAfterFrame_ = false;  // a scene was loaded: release what its first frame does not draw
  // The still backdrop: clear colour plus the first baseCount_ commands, rastered.
  SDL_Texture* base_ = nullptr;
  std::vector<Command> baseCommands_;
  std::string baseTexts_;
  Color baseClear_;
  std::size_t baseCount_ = 0;
  std::uint64_t backdropFrames_ = 0;
  std::uint64_t rasterised_ = 0;
  bool software_ = false;
  TextureCache textures_;
  SdlText text_;
  FixedTextMeasure fallbackMeasure_;
};

}  // namespace eng
