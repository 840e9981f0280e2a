// Small cairo helpers shared by the character drawings: colours, outlines,
// gradients, limbs built from a chain of nodes, and a few stock shapes.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "palette.h"

namespace artgen::paint {

using palette::Rgb;

void Set(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Light(Rgb c, double t);  // towards white
Rgb Dark(Rgb c, double t);   // towards the outline brown

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Heart(cairo_t* cr, double cx, double cy, double size);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Fill the current path (kept) with a vertical gradient between y0 and y1.
void FillV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
void FillH(cairo_t* cr, Rgb left, Rgb right, double x0, double x1, double alpha = 1.0);
// Radial gradient from (cx, cy): inner colour at the centre to outer at r.
void FillR(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double a_in = 1.0,
           double a_out = 1.0);
// Stroke the current path and clear it.
void Stroke(cairo_t* cr, double lw, Rgb c = palette::kOutline, double alpha = 1.0);
void StrokeKeep(cairo_t* cr, double lw, Rgb c = palette::kOutline, double alpha = 1.0);

// A soft white shine spot.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// A limb: a chain of nodes with a width at each; t runs 0..1 along the chain.
struct Node {
  double x, y, w;
};
struct Limb {
  std::vector<Node> nodes;
  Node At(double t) const;
};
// Outline path of the part of the limb between t0 and t1, widened by `extra`
// on each side. Round ends where asked.
void LimbPath(cairo_t* cr, const Limb& limb, double t0, double t1, double extra, bool round0,
              bool round1);
// Outline path of the same part with the width scaled along t by flare(t)
// (1 keeps the limb's own width).
void LimbPathFlared(cairo_t* cr, const Limb& limb, double t0, double t1,
                    const std::function<double(double)>& width);

// A closed path through the points, smoothed with Catmull-Rom curves.
struct Pt {
  double x, y;
};
void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);

// Draws several pieces as one shape: strokes all of them wide first, then
// fills all of them, so the outline runs only around the union.
void Union(cairo_t* cr, const std::vector<std::function<void()>>& paths, double lw,
           const std::function<void()>& fill);

}  // namespace artgen::paint
