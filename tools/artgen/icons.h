// Icons shared by the tabs and the round buttons. Each one draws itself in a
// 100 x 100 box at the origin; callers translate and scale.
#pragma once

#include <cairo.h>

#include "draw.h"

namespace artgen::icons {

// Two-tone ink: the shape in `main`, its inner details (seams, gems, holes)
// in `detail`, which is usually the colour behind the icon.
struct Ink {
  gfx::Rgba main;
  gfx::Rgba detail;
};

using IconFn = void (*)(cairo_t*, const Ink&);

// Clothes and accessories (dress-up tabs).
void Hair(cairo_t* cr, const Ink& ink);
void Blouse(cairo_t* cr, const Ink& ink);
void Skirt(cairo_t* cr, const Ink& ink);
void Trousers(cairo_t* cr, const Ink& ink);
void Necklace(cairo_t* cr, const Ink& ink);
void Tiara(cairo_t* cr, const Ink& ink);
void Purse(cairo_t* cr, const Ink& ink);
void Shoe(cairo_t* cr, const Ink& ink);
void Dress(cairo_t* cr, const Ink& ink);
void Jacket(cairo_t* cr, const Ink& ink);
void Tights(cairo_t* cr, const Ink& ink);

// Interface actions (round buttons).
void Home(cairo_t* cr, const Ink& ink);
void Next(cairo_t* cr, const Ink& ink);
void Prev(cairo_t* cr, const Ink& ink);
void Lipstick(cairo_t* cr, const Ink& ink);
void Camera(cairo_t* cr, const Ink& ink);
void Gear(cairo_t* cr, const Ink& ink);
void Close(cairo_t* cr, const Ink& ink);
void Album(cairo_t* cr, const Ink& ink);
void Trash(cairo_t* cr, const Ink& ink);
void Send(cairo_t* cr, const Ink& ink);
void Music(cairo_t* cr, const Ink& ink);
void Speaker(cairo_t* cr, const Ink& ink);

// Full-colour makeup icons (the makeup studio's tabs); `ink.main` is the
// accent that ties them to the tab frame.
void BlushBrush(cairo_t* cr, const Ink& ink);
void EyeshadowPalette(cairo_t* cr, const Ink& ink);
void LipstickColour(cairo_t* cr, const Ink& ink);
void Mascara(cairo_t* cr, const Ink& ink);
void Brow(cairo_t* cr, const Ink& ink);
void Eye(cairo_t* cr, const Ink& ink);
void HairColour(cairo_t* cr, const Ink& ink);

// Draws `fn` into the square (x, y, size).
void DrawIcon(cairo_t* cr, IconFn fn, const Ink& ink, double x, double y, double size);

}  // namespace artgen::icons
