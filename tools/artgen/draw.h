// Small drawing kit shared by the interface pictures: colours, shapes,
// gradients and soft shadows, so every picture gets the same soft look.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace artgen::gfx {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(uint32_t rgb, double a = 1.0);
Rgba Mix(Rgba x, Rgba y, double t);
Rgba WithAlpha(Rgba c, double a);
Rgba Lighter(Rgba c, double t);  // towards white
Rgba Darker(Rgba c, double t);   // towards black

void Set(cairo_t* cr, Rgba c);

// The game's palette.
namespace pal {
inline const Rgba kPink = Hex(0xff7eb6);
inline const Rgba kHotPink = Hex(0xf2559b);
inline const Rgba kDeepPink = Hex(0xd8407f);
inline const Rgba kBlush = Hex(0xffd1e3);
inline const Rgba kLilac = Hex(0xc9a7f2);
inline const Rgba kDeepLilac = Hex(0x9d78d6);
inline const Rgba kMint = Hex(0xa8ead2);
inline const Rgba kDeepMint = Hex(0x5cc7a4);
inline const Rgba kPeach = Hex(0xffc9a8);
inline const Rgba kSky = Hex(0xa9d8ff);
inline const Rgba kGold = Hex(0xffd36b);
inline const Rgba kDeepGold = Hex(0xe8a93a);
inline const Rgba kCream = Hex(0xfff7f0);
inline const Rgba kWhite = Hex(0xffffff);
inline const Rgba kInk = Hex(0x6b3a5b);  // soft plum for outlines and text
}  // namespace pal

// Paths (no fill or stroke).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Star4(cairo_t* cr, double cx, double cy, double outer, double inner);
void Star5(cairo_t* cr, double cx, double cy, double outer, double inner);
void Heart(cairo_t* cr, double cx, double cy, double size);  // size = width

// Fills the current path with a vertical or any linear gradient, keeping it.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba c0,
                Rgba c1, bool preserve = false);
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer,
                bool preserve = false);

// Paints a blurred copy of `shape` (a path-building callback, filled with
// `colour`) on cr, shifted by dx,dy. The canvas size bounds the blur buffer.
// Cairo has no blur of its own, so this blurs an A8 mask on the CPU.
void SoftShadow(cairo_t* cr, int canvas_w, int canvas_h,
                const std::function<void(cairo_t*)>& shape, double blur, double dx,
                double dy, Rgba colour);

// Three box blurs in a row look close to a gaussian and cost O(pixels).
// The radius is in the surface's units (see SurfaceLike).
void BlurA8(cairo_surface_t* a8, int radius);
// A picture stored smaller than it is drawn (drawn_size.h) is drawn on a
// surface with a device scale: its drawing keeps its own units. The mean of
// that scale, 1 for a plain surface.
double DeviceScale(cairo_surface_t* surface);
// A new w x h surface (in `like`'s units) at `like`'s resolution.
cairo_surface_t* SurfaceLike(cairo_surface_t* like, cairo_format_t format, int w, int h);
// Blurs the alpha of an ARGB32 surface into a new A8 mask (caller destroys).
cairo_surface_t* BlurredAlpha(cairo_surface_t* argb, int radius);

// A soft glowing four-pointed sparkle.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgba core, double glow_alpha);

// A round bokeh dot.
void Bokeh(cairo_t* cr, double cx, double cy, double r, Rgba c);

// Text helpers on cairo's toy font API.
void SelectFont(cairo_t* cr, double size, bool bold);
// Adds `text` centred on cx, baseline-centred around cy to the path.
void CenteredTextPath(cairo_t* cr, const char* text, double cx, double cy);

// Small deterministic random numbers, so every run draws the same pictures.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {
    if (state_ == 0) state_ = 1;
  }
  double Uniform(double lo, double hi);
  int Int(int lo, int hi_inclusive);

 private:
  uint32_t Next();
  uint32_t state_;
};

}  // namespace artgen::gfx
