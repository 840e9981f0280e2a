// Renderer: what the engine needs from a drawing backend.
//
// Scene drawing works in reference pixels (1080 x 1920 portrait canvas); the
// backend scales and letterboxes that into the window. Immediate-mode GUI
// drawing (OnGUI) works in window pixels, top-left origin.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/services/RgbImage.h"

namespace eng {

struct Sprite;

struct TextStyle {
  float size = 40.f;
  Color color{40, 40, 40, 255};
  bool bold = false;
  bool italic = false;
  // The width the layout gave this run, in the units of the draw call (0: none).
  // Fonts hinted at a few pixels come out wider than their reference-size
  // measure; a backend draws such a line squeezed to this width, so a small
  // window never pushes a text past its box.
  float width = 0.f;
};

// Text measurement for layout and link hit-testing; the backend measures with
// its real font, tests and headless runs without a window use an estimate.
class TextMeasure {
 public:
  // One that goes away stops being the GUI's measure.
  virtual ~TextMeasure();
  virtual float Width(std::string_view utf8, const TextStyle& style) = 0;
  virtual float LineHeight(const TextStyle& style) = 0;
};

// Width from a fixed advance per character: deterministic, no font needed.
class FixedTextMeasure : public TextMeasure {
 public:
  float Width(std::string_view utf8, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override { return style.size * 1.25f; }
};

class Renderer : public TextMeasure {
 public:
  // One that goes away stops being the GUI's renderer.
  ~Renderer() override;
  // A new scene is about to draw its first frame: what it does not draw in
  // it may be let go (the renderer's caches are scene-scoped).
  virtual void SceneLoaded() {}
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawSprite(const Sprite* sprite, const Rect& rect, Color color) = 0;
  // The same, but only the part that falls inside `clip` (reference pixels)
  // is drawn: a picture cut at the edge of its frame.
  virtual void DrawSpriteClipped(const Sprite* sprite, const Rect& rect, const Rect& clip, Color color) = 0;
  virtual void DrawRect(const Rect& rect, Color color) = 0;
  // One run of text with its top-left corner at (x, y).
  virtual void DrawText(std::string_view utf8, float x, float y, const TextStyle& style) = 0;
  virtual void DrawTextureScreen(const Sprite* sprite, const Rect& screenRect, Color color) = 0;
  virtual void Present() = 0;
  // Window size in pixels.
  virtual Vec2 ScreenSize() const = 0;
  // The last drawn frame as 24-bit RGB at the current screen size.
  virtual bool ReadPixels(RgbImage& out) = 0;
  // Reference-canvas point for a window pixel (pointer input).
  virtual Vec2 ScreenToReference(Vec2 screen) const = 0;
  // Where the reference canvas lies on the screen, in window pixels: the
  // window letterboxed above the strip `Gui::ReservedBottom()` keeps free.
  virtual Rect CanvasOnScreen() const;
  // A reference rectangle in window pixels.
  Rect ReferenceToScreen(const Rect& reference) const;
};

// The canvas rectangle for a screen, keeping `reservedBottom` pixels free at its
// bottom: as large as fits, centred across, centred down while that leaves the
// strip free, else just above it.
Rect LetterboxCanvas(Vec2 screen, float reservedBottom);

// The renderer the current frame draws with; nullptr when nothing is drawn.
class Gui {
 public:
  static Renderer* renderer;
  static TextMeasure& Measure();
  static void SetMeasure(TextMeasure* measure);

  // Immediate-mode: a texture stretched over a window rectangle.
  static void DrawTexture(const Rect& screenRect, const Sprite* sprite, Color color = Color::White());
  static Vec2 ScreenSize();

  // Window pixels at the bottom of the screen the canvas keeps clear (an ad
  // banner's strip); 0 for none. Takes effect from the next frame drawn.
  static void SetReservedBottom(float pixels);
  static float ReservedBottom();
};

}  // namespace eng
