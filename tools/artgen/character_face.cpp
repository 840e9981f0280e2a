/*
 * Draws the close-up head with cairo, and the makeup, brows, irises and eyelids as separate layers
 * to be laid over it. Most layers take an index into a table of looks, return silently when it is
 * out of range, and turn the chosen entry into paths, gradients and strokes. Eye and cheek layers
 * are written once in local coordinates with +x pointing outwards, and a helper runs them again
 * mirrored for the other side. The four points of the upper lid are shared by the eye, eyeshadow,
 * lashes and lids, so moving one shifts them all. Random details come from generators with fixed
 * seeds, so the order of draws decides the picture.
 */
#include "character_face.h"

#include <array>
#include <cmath>
#include <vector>

#include "character_paint.h"
#include "palette.h"

namespace artgen::face {

using namespace palette;
using namespace paint;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A tiny deterministic generator so that glitter and freckles are the same
// on every build.
struct Rng {
  // The state wraps around on overflow, which is well defined for unsigned and part of how the
  // sequence works.
  unsigned s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    // Takes 16 bits from above the lowest eight and maps them to 0 to 1, both ends included. Seed
    // 99 first becomes 1178692198, whose bits give 16746, so the result is about 0.2555.
    return static_cast<double>((s >> 8) & 0xFFFF) / 65535.0;
  }
};

// Runs fn once per eye with the origin at the eye's centre and +x pointing
// to its outer corner.
template <class F>
void EachEye(cairo_t* cr, F fn) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, kCx + side * kEyeDx, kEyeY);
    // A scale of -1 flips the left-hand eye, so x = 66 is the outer corner on both sides.
    // Everything fn draws is mirrored with it, highlights included.
    cairo_scale(cr, side, 1);
    fn();
    cairo_restore(cr);
  }
}

// The same mirroring as EachEye, about the cheek centre. Since fn runs twice, a generator created
// inside it restarts and the second cheek is an exact mirror image of the first.
template <class F>
void EachCheek(cairo_t* cr, F fn) {
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, kCx + side * kCheekDx, kCheekY);
    cairo_scale(cr, side, 1);
    fn();
    cairo_restore(cr);
  }
}

// The upper lid curve of an eye in eye coordinates.
constexpr Pt kLid0{-58, 6}, kLid1{-44, -52}, kLid2{42, -60}, kLid3{66, -8};

// Evaluates the same cubic Bezier that UpperLidPath hands to cairo, so lashes placed by t sit on
// the drawn lid. At t = 0.5 it gives (0.25, -42.25).
Pt LidAt(double t) {
  const double u = 1 - t;
  return {u * u * u * kLid0.x + 3 * u * u * t * kLid1.x + 3 * u * t * t * kLid2.x + t * t * t * kLid3.x,
          u * u * u * kLid0.y + 3 * u * u * t * kLid1.y + 3 * u * t * t * kLid2.y + t * t * t * kLid3.y};
}

// Runs along the upper lid to the outer corner and back under the eye. It is closed, so it can
// serve as a fill, a clip or an outline.
void EyePath(cairo_t* cr) {
  cairo_move_to(cr, kLid0.x, kLid0.y);
  cairo_curve_to(cr, kLid1.x, kLid1.y, kLid2.x, kLid2.y, kLid3.x, kLid3.y);
  cairo_curve_to(cr, 54, 38, -28, 50, kLid0.x, kLid0.y);
  cairo_close_path(cr);
}

// Left open on purpose of stroking: closing it would add a straight line across the eye between
// the corners.
void UpperLidPath(cairo_t* cr) {
  cairo_move_to(cr, kLid0.x, kLid0.y);
  cairo_curve_to(cr, kLid1.x, kLid1.y, kLid2.x, kLid2.y, kLid3.x, kLid3.y);
}

// A lash or a hair: a tapered curve from base to tip.
void Taper(cairo_t* cr, Pt base, Pt ctrl, Pt tip, double w) {
  double dx = ctrl.x - base.x, dy = ctrl.y - base.y;
  const double len = std::hypot(dx, dy);
  // A base and control point that coincide give no direction to divide by. Nothing is added to the
  // path then, and the caller's fill has nothing to paint.
  if (len < 1e-6) return;
  dx /= len;
  dy /= len;
  // Half the width at right angles to the starting direction. For a hair going straight up with w
  // = 6 this is (3, 0), so the base spans 3 units to either side.
  const double nx = -dy * w / 2, ny = dx * w / 2;
  cairo_move_to(cr, base.x + nx, base.y + ny);
  // The tip doubles as the last control point, which brings both sides together in a sharp point.
  // The path is only built here; the caller fills it.
  cairo_curve_to(cr, ctrl.x + nx * 0.6, ctrl.y + ny * 0.6, tip.x, tip.y, tip.x, tip.y);
  cairo_curve_to(cr, tip.x, tip.y, ctrl.x - nx * 0.6, ctrl.y - ny * 0.6, base.x - nx, base.y - ny);
  cairo_close_path(cr);
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Head

void FacePath(cairo_t* cr) {
  // Starts at the top of the forehead. The two halves mirror each other about x = 450, with left
  // and right x values adding up to 900, so a change on one side needs its partner on the other.
  cairo_move_to(cr, 450, 225);
  cairo_curve_to(cr, 592, 225, 672, 322, 670, 470);
  cairo_curve_to(cr, 668, 612, 560, 766, 450, 772);
  cairo_curve_to(cr, 340, 766, 232, 612, 230, 470);
  cairo_curve_to(cr, 228, 322, 308, 225, 450, 225);
  cairo_close_path(cr);
}

// The top edge at y 660 lies inside the face shape, whose chin reaches 772, so the neck has to be
// painted before the head for the join to stay hidden.
void NeckPath(cairo_t* cr) {
  cairo_move_to(cr, 396, 660);
  cairo_line_to(cr, 396, 820);
  cairo_curve_to(cr, 396, 850, 384, 866, 356, 878);
  cairo_line_to(cr, 544, 878);
  cairo_curve_to(cr, 516, 866, 504, 850, 504, 820);
  cairo_line_to(cr, 504, 660);
  cairo_close_path(cr);
}

void DrawHead(cairo_t* cr, double lw) {
  // Ears first, so the face overlaps their inner edge.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, kCx + side * 218, 520);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, -10, -48);
    cairo_curve_to(cr, 30, -62, 52, -20, 40, 14);
    cairo_curve_to(cr, 32, 40, 10, 56, -12, 50);
    cairo_close_path(cr);
    // The Fill helpers keep the current path, and the Stroke after them relies on that to outline
    // the same shape.
    FillR(cr, 0, 0, 60, kSkin, kSkinShade);
    Stroke(cr, lw);
    cairo_move_to(cr, 4, -30);
    cairo_curve_to(cr, 26, -30, 32, 0, 20, 22);
    Stroke(cr, lw * 0.6, Dark(kSkinShade, 0.3));
    cairo_restore(cr);
  }
  FacePath(cr);
  FillR(cr, 450, 430, 420, kSkinLight, kSkin);
  // A warm shade towards the edge gives the face some roundness.
  cairo_pattern_t* p = cairo_pattern_create_radial(450, 460, 200, 450, 460, 340);
  // Transparent out to radius 200, then rising to 0.55 at 340. The chin, 312 from the centre, gets
  // 0.55 * 112 / 140 = 0.44, while the sides, about 220 away, get only 0.08.
  cairo_pattern_add_color_stop_rgba(p, 0, kSkinShade.r, kSkinShade.g, kSkinShade.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kSkinShade.r, kSkinShade.g, kSkinShade.b, 0.55);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so this only gives up the local
  // one. Each pattern created here needs such a call, or it leaks.
  cairo_pattern_destroy(p);
  Stroke(cr, lw);
  // Nose: a small curve and a shine.
  cairo_move_to(cr, 440, 598);
  cairo_curve_to(cr, 446, 618, 464, 620, 468, 608);
  Stroke(cr, lw * 0.7, Dark(kSkinShade, 0.45));
  Shine(cr, 452, 592, 8, 6, 0.8);
}

// ---------------------------------------------------------------------------
// [SECTION] Lips

void DrawLips(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const LipLook& l = kLips[static_cast<size_t>(index)];
  // Lipstick is drawn a touch fuller than the bare lip: the mouth is only
  // about 60 real pixels wide in the studio, and the finishes need room to
  // read. The bare lip keeps its size so the plain face stays as it was.
  const double full = index == 0 ? 1.0 : 1.1;
  // Measures around the mouth's centre: half width, height of the upper lip, depth of the lower
  // lip and lift of the corners. As y grows downwards, the corners sit at -s. A table width of 50
  // becomes 55 for lipstick.
  const double w = l.width * full, h = l.upper * full, d = l.lower * full, s = l.smile * full;
  cairo_save(cr);
  cairo_translate(cr, kCx, kMouthY);
  // Two peaks at 0.3 w either side of a dip to 0.7 h form the bow. The lambda only appends to the
  // path, which lets the glitter clip join both lips.
  auto upper = [&] {
    cairo_move_to(cr, -w, -s);
    cairo_curve_to(cr, -0.75 * w, -0.4 * h - s, -0.5 * w, -h, -0.3 * w, -h);
    cairo_curve_to(cr, -0.15 * w, -h, -0.06 * w, -0.8 * h, 0, -0.7 * h);
    cairo_curve_to(cr, 0.06 * w, -0.8 * h, 0.15 * w, -h, 0.3 * w, -h);
    cairo_curve_to(cr, 0.5 * w, -h, 0.75 * w, -0.4 * h - s, w, -s);
    cairo_curve_to(cr, 0.5 * w, 0.2 * h, -0.5 * w, 0.2 * h, -w, -s);
    cairo_close_path(cr);
  };
  // Begins with the same curve that ends the upper lip, run the other way, so no gap opens between
  // them. That curve is written out three times, here, in upper and in the line between the lips;
  // change all three together.
  auto lower = [&] {
    cairo_move_to(cr, -w, -s);
    cairo_curve_to(cr, -0.5 * w, 0.2 * h, 0.5 * w, 0.2 * h, w, -s);
    cairo_curve_to(cr, 0.8 * w, 0.8 * d, 0.4 * w, 1.15 * d, 0, 1.15 * d);
    cairo_curve_to(cr, -0.4 * w, 1.15 * d, -0.8 * w, 0.8 * d, -w, -s);
    cairo_close_path(cr);
  };
  const Rgb base = l.color;
  const Rgb edge = Dark(base, 0.45);
  // Clears the path, builds one lip, fills it by finish and outlines it. y0 and y1 bound the
  // vertical gradients only; Ombre ignores them. The outline colour comes from the base colour,
  // even on a lower lip in the second colour.
  auto fill = [&](auto path, Rgb c, double y0, double y1) {
    cairo_new_path(cr);
    path();
    switch (l.finish) {
      case LipFinish::Ombre: {
        // A wide light centre fading to a deep edge, stretched to the mouth's
        // shape so the fade shows on both lips and both corners.
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w);
        cairo_pattern_add_color_stop_rgb(p, 0, l.color2.r, l.color2.g, l.color2.b);
        cairo_pattern_add_color_stop_rgb(p, 0.3, l.color2.r, l.color2.g, l.color2.b);
        cairo_pattern_add_color_stop_rgb(p, 0.95, c.r, c.g, c.b);
        cairo_matrix_t m;
        // The matrix maps drawing coordinates to pattern coordinates, so a factor above 1 squashes
        // the gradient. With w = 50 and h + d = 40 the factor is 2.5, and y = 20 already lands on
        // the outer radius of 50.
        cairo_matrix_init_scale(&m, 1, 2 * w / (h + d));
        cairo_pattern_set_matrix(p, &m);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        break;
      }
      case LipFinish::Matte:
        FillV(cr, c, Dark(c, 0.12), y0, y1);
        break;
      // The remaining finishes share a soft vertical gradient and get their character from the
      // second colour or from the glitter and shine steps further down.
      default:
        FillV(cr, Light(c, 0.12), Dark(c, 0.08), y0, y1);
        break;
    }
    Stroke(cr, lw * 0.7, edge);
  };
  fill(upper, base, -h, 0);
  fill(lower, l.finish == LipFinish::TwoTone ? l.color2 : base, 0, d);
  // The line between the lips.
  cairo_move_to(cr, -w, -s);
  cairo_curve_to(cr, -0.5 * w, 0.2 * h, 0.5 * w, 0.2 * h, w, -s);
  Stroke(cr, lw * 0.8, Dark(base, 0.6));
  // Little upturned corners keep her smiling whatever the lipstick.
  for (int side : {-1, 1}) {
    // These offsets are fixed units, not shares of w: the stroke starts 3 inside the corner and
    // ends 10 outside it and 9 higher, whatever the size of the mouth.
    cairo_move_to(cr, side * (w - 3), -s);
    cairo_curve_to(cr, side * (w + 4), -s - 1, side * (w + 8), -s - 4, side * (w + 10), -s - 9);
    Stroke(cr, lw * 0.6, kOutline, 0.7);
  }
  if (l.finish == LipFinish::Glitter) {
    // The index is part of the seed, so each glitter look has its own scatter. The flecks and
    // glints share this generator, and an extra Next() call would move everything drawn after it.
    Rng rng{static_cast<unsigned>(index) * 7919u + 17u};
    cairo_save(cr);
    // Both lips form one clip region, so flecks that land beyond the curved edges are cut off. The
    // surrounding save and restore confine the clip to the glitter.
    upper();
    lower();
    cairo_clip(cr);
    // Flecks big enough to survive the half-size display, then a few
    // four-point glints on top.
    for (int i = 0; i < 90; ++i) {
      // Covers the full width and runs from the top of the upper lip to 1.2 d, just past the lower
      // lip's deepest point at 1.15 d, so no edge is left bare by the range.
      const double x = (rng.Next() * 2 - 1) * w, y = -h + rng.Next() * (h + d * 1.2);
      const double r = 2.0 + rng.Next() * 3.0;
      Ellipse(cr, x, y, r, r);
      Set(cr, i % 3 == 0 ? kWhite : l.color2, 0.95);
      cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
      const double x = (rng.Next() * 1.6 - 0.8) * w, y = -0.6 * h + rng.Next() * (0.6 * h + d);
      Star(cr, x, y, 6 + rng.Next() * 4, 1.6, 4);
      Set(cr, kWhite);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  if (l.finish == LipFinish::Glossy || l.finish == LipFinish::Ombre ||
      l.finish == LipFinish::Natural) {
    // The upper lip's highlight is weaker by a factor of 0.7: 0.595 against 0.85 for glossy lips,
    // and 0.245 against 0.35 for natural ones.
    const double a = l.finish == LipFinish::Natural ? 0.35 : 0.85;
    Shine(cr, -0.2 * w, 0.55 * d, 0.28 * w, 0.22 * d, a);
    Shine(cr, 0.3 * w, -0.55 * h, 0.12 * w, 0.18 * h, a * 0.7);
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// [SECTION] Blush

namespace {

// Fills a unit circle under a scaled transform, which stretches the round gradient into an ellipse
// of radii rx and ry. Any path still pending is discarded. With a = 0.75 and rx = 62, opacity is
// 0.6 about 34 units out and fades to nothing at the edge.
void SoftSpot(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  // Keep most of the colour out to the middle so the spot reads as blush,
  // not as a shadow, at the studio's display size.
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, a * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace

void DrawBlush(cairo_t* cr, double lw, int index) {
  // Index 0 means no blush, so it returns without drawing, unlike the lips, where 0 is the bare
  // lip.
  if (index < 1 || index >= kItems) return;
  const BlushLook& b = kBlush[static_cast<size_t>(index)];
  EachCheek(cr, [&] {
    // Created inside the lambda, so it starts afresh for each cheek and freckles and sparkles come
    // out mirrored.
    Rng rng{static_cast<unsigned>(index) * 104729u + 3u};
    switch (b.shape) {
      case BlushShape::Round:
        SoftSpot(cr, 0, 0, 62, 44, b.color, 0.75);
        break;
      case BlushShape::Sweep:
      case BlushShape::High:
      case BlushShape::Sunset: {
        cairo_save(cr);
        // High differs from Sweep only in this offset, which places the same spot further out and
        // 32 units higher.
        const bool high = b.shape == BlushShape::High;
        cairo_translate(cr, high ? 30 : 14, high ? -40 : -8);
        // With y pointing down, a negative angle lifts the outer end, here by about 26 degrees.
        // The mirroring makes both cheeks sweep up towards the ears.
        cairo_rotate(cr, -0.45);
        if (b.shape == BlushShape::Sunset) {
          cairo_new_path(cr);
          Ellipse(cr, 0, 0, 85, 34);
          // Runs from the inner to the outer end of the 85-unit ellipse, changing from the first
          // colour to the second. Both ends are transparent, so no hard edge shows.
          cairo_pattern_t* p = cairo_pattern_create_linear(-85, 0, 85, 0);
          cairo_pattern_add_color_stop_rgba(p, 0, b.color.r, b.color.g, b.color.b, 0);
          cairo_pattern_add_color_stop_rgba(p, 0.3, b.color.r, b.color.g, b.color.b, 0.7);
          cairo_pattern_add_color_stop_rgba(p, 0.75, b.color2.r, b.color2.g, b.color2.b, 0.7);
          cairo_pattern_add_color_stop_rgba(p, 1, b.color2.r, b.color2.g, b.color2.b, 0);
          cairo_set_source(cr, p);
          cairo_fill(cr);
          cairo_pattern_destroy(p);
        } else {
          SoftSpot(cr, 0, 0, 88, 32, b.color, 0.85);
        }
        cairo_restore(cr);
        break;
      }
      case BlushShape::Heart:
        SoftSpot(cr, 0, 0, 58, 42, b.color, 0.35);
        Heart(cr, 0, 2, 30);
        Set(cr, b.color, 0.75);
        cairo_fill(cr);
        Shine(cr, -10, -8, 8, 5, 0.7);
        break;
      case BlushShape::Freckles:
        SoftSpot(cr, 0, 0, 58, 40, b.color, 0.6);
        for (int i = 0; i < 12; ++i) {
          // Freckle centres fall in x -50 to 40 and y -26 to 14. x is drawn before y, and swapping
          // the two would rearrange them all.
          const double x = -50 + rng.Next() * 90, y = -26 + rng.Next() * 40;
          Ellipse(cr, x, y, 4.4, 3.8);
          Set(cr, b.color2, 0.85);
          cairo_fill(cr);
        }
        break;
      case BlushShape::Lines:
        SoftSpot(cr, 0, 0, 56, 38, b.color, 0.55);
        for (int i = 0; i < 3; ++i) {
          cairo_move_to(cr, -28 + i * 20, 14);
          cairo_line_to(cr, -16 + i * 20, -14);
          Stroke(cr, lw * 1.1, Dark(b.color, 0.2));
        }
        break;
      case BlushShape::Stars:
        SoftSpot(cr, 0, 0, 58, 40, b.color, 0.65);
        Star(cr, 16, -6, 24, 9.5, 5);
        Star(cr, -24, 14, 15, 6, 5, 0.3);
        Set(cr, b.color2, 0.95);
        // Both stars are in one path, and preserving it lets the next stroke outline them too.
        cairo_fill_preserve(cr);
        Stroke(cr, lw * 0.5, Dark(b.color2, 0.3));
        break;
      case BlushShape::Big:
        SoftSpot(cr, 0, 0, 84, 60, b.color, 0.7);
        break;
      case BlushShape::Hearts:
        SoftSpot(cr, 0, 0, 54, 38, b.color, 0.3);
        Heart(cr, -22, 6, 13);
        Heart(cr, 6, -10, 16);
        Heart(cr, 28, 12, 11);
        Set(cr, b.color, 0.85);
        cairo_fill(cr);
        break;
      case BlushShape::Flower:
        SoftSpot(cr, 0, 0, 58, 40, b.color, 0.45);
        for (int i = 0; i < 5; ++i) {
          // Petals are 72 degrees apart, and the -90 degree start puts the first at the top, at
          // (0, -13). They overlap, so they are filled as one path; separate fills would darken
          // the overlaps.
          const double a = i * 2 * kPi / 5 - kPi / 2;
          Ellipse(cr, 13 * std::cos(a), 13 * std::sin(a), 11, 11);
        }
        Set(cr, b.color, 0.85);
        cairo_fill(cr);
        Ellipse(cr, 0, 0, 7, 7);
        Set(cr, b.color2);
        cairo_fill(cr);
        break;
      case BlushShape::Sparkle:
        SoftSpot(cr, 0, 0, 62, 42, b.color, 0.65);
        for (int i = 0; i < 5; ++i) {
          const double x = -40 + rng.Next() * 80, y = -24 + rng.Next() * 44;
          const double r = 11 + rng.Next() * 6;
          Star(cr, x, y, r, r * 0.34, 4);
          Set(cr, b.color2);
          cairo_fill(cr);
          Ellipse(cr, x, y, r * 0.22, r * 0.22);
          Set(cr, kWhite);
          cairo_fill(cr);
        }
        break;
    }
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Eyeshadow

void DrawEyeshadow(cairo_t* cr, double /*lw*/, int index) {
  if (index < 1 || index >= kItems) return;
  const ShadowLook& e = kShadow[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    const bool wing = e.style == ShadowStyle::Winged;
    const bool smoky = e.style == ShadowStyle::Smoky;
    cairo_new_path(cr);
    // The lower edge retraces the upper lid curve exactly, so the colour meets the eye without a
    // gap; the rest of the outline arches back above it.
    cairo_move_to(cr, -62, 10);
    cairo_line_to(cr, kLid0.x, kLid0.y);
    cairo_curve_to(cr, kLid1.x, kLid1.y, kLid2.x, kLid2.y, kLid3.x, kLid3.y);
    if (wing) {
      cairo_line_to(cr, 108, -44);
      cairo_curve_to(cr, 80, -60, 60, -78, 20, -82);
    } else {
      cairo_curve_to(cr, 82, smoky ? 8 : -14, 86, -44, 40, -76);
      cairo_curve_to(cr, 20, -84, 0, -84, -10, -84);
    }
    cairo_curve_to(cr, -40, -84, -68, -50, -62, 10);
    cairo_close_path(cr);
    if (smoky) {
      // Smoky wraps a little under the outer corner too.
      cairo_move_to(cr, 10, 40);
      cairo_curve_to(cr, 40, 42, 66, 20, 72, -6);
      cairo_curve_to(cr, 70, 30, 40, 54, 10, 48);
      cairo_close_path(cr);
    }
    // Each case, the default included, creates a pattern, so p is set by the time it is used. A
    // new style must either do the same or fall through to the default.
    cairo_pattern_t* p = nullptr;
    switch (e.style) {
      case ShadowStyle::TwoTone:
        p = cairo_pattern_create_linear(-60, 0, 80, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, e.c2.r, e.c2.g, e.c2.b, 0.85);
        // The colours meet in a narrow band: on this 140-unit line, 0.45 is x = 3 and 0.6 is x =
        // 24, so the change falls just outside the eye's centre.
        cairo_pattern_add_color_stop_rgba(p, 0.45, e.c2.r, e.c2.g, e.c2.b, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 0.6, e.c1.r, e.c1.g, e.c1.b, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, e.c1.r, e.c1.g, e.c1.b, 0.9);
        break;
      case ShadowStyle::Rainbow:
        p = cairo_pattern_create_linear(-60, 0, 90, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, e.c1.r, e.c1.g, e.c1.b, 0.85);
        // The middle colour is fixed here; a look can choose only the two ends.
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.85, 0.3, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, e.c2.r, e.c2.g, e.c2.b, 0.85);
        break;
      case ShadowStyle::Smoky:
        // The gradient starts near the outer corner, so the colour is strongest there and thins
        // out towards the nose.
        p = cairo_pattern_create_radial(40, -10, 10, 30, -20, 100);
        cairo_pattern_add_color_stop_rgba(p, 0, e.c1.r, e.c1.g, e.c1.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.6, e.c2.r, e.c2.g, e.c2.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, e.c2.r, e.c2.g, e.c2.b, 0.15);
        break;
      default:
        p = cairo_pattern_create_linear(0, -10, 0, -86);
        cairo_pattern_add_color_stop_rgba(p, 0, e.c1.r, e.c1.g, e.c1.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.6, e.c2.r, e.c2.g, e.c2.b, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, e.c2.r, e.c2.g, e.c2.b, 0.05);
        break;
    }
    cairo_set_source(cr, p);
    // The shape is kept because Shimmer turns it into a clip right after.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (e.style == ShadowStyle::Shimmer) {
      cairo_save(cr);
      cairo_clip(cr);
      Rng rng{static_cast<unsigned>(index) * 31u + 5u};
      for (int i = 0; i < 40; ++i) {
        const double x = -60 + rng.Next() * 140, y = -80 + rng.Next() * 80;
        const double r = 1.2 + rng.Next() * 2.5;
        Ellipse(cr, x, y, r, r);
        Set(cr, kWhite, 0.9);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
    // For styles other than Shimmer the shadow's path is still pending here, and the highlight
    // would otherwise be added to it.
    cairo_new_path(cr);
    Shine(cr, 10, -48, 30, 10, 0.35);
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Lashes

// How a row of lashes grows from a lid edge: which part of the edge it
// covers, how long and bent the lashes are against the set's own numbers,
// and which way they point.
struct LashRowStyle {
  double from, span;  // along the edge, 0 = inner corner
  double length;      // times the set's length
  // The tip moves along the lid by length * curl * (bendBase + u) * bend, so outer lashes sweep
  // more. With curl 0.5, base 0.4 and bend 0.6, that is 0.12 of the length at the first lash and
  // 0.42 at the last.
  double bendBase, bend;
  double droop;       // tips pulled down by this share of the length
  double thick;       // times the set's width
  bool down;          // hanging below the edge (a closed lid) instead of above
};

// Works for any edge given as a function of t, which is how the open and the closed lid share it.
// The edge must be callable slightly to either side of each lash. A count of zero draws nothing.
template <class EdgeAt>
void LashRow(cairo_t* cr, const LashLook& l, EdgeAt at, const LashRowStyle& s) {
  const int n = l.count;
  for (int i = 0; i < n; ++i) {
    // A single lash goes to the outer end of the row, which also avoids dividing by n - 1 = 0.
    const double u = n == 1 ? 1.0 : static_cast<double>(i) / (n - 1);
    const double t = s.from + s.span * u;
    const Pt b = at(t);
    // Two nearby points give the direction of the edge. They must not coincide, since their
    // distance is the divisor below.
    const Pt a = at(t - 0.01), c = at(t + 0.01);
    double tx = c.x - a.x, ty = c.y - a.y;
    const double tl = std::hypot(tx, ty);
    tx /= tl;
    ty /= tl;
    const double nx = s.down ? -ty : ty, ny = s.down ? tx : -tx;  // away from the eye
    // Lashes lengthen outwards from 0.65 to 1.1 times the nominal length: a set of length 30 at
    // style length 1 runs from 19.5 to 33.
    const double len = l.length * s.length * (0.65 + 0.45 * u);
    const double bend = l.curl * (s.bendBase + u);
    const Pt ctrl{b.x + nx * len * 0.6, b.y + ny * len * 0.6};
    // The control point stays straight out from the lid while only the tip is shifted, so a lash
    // leaves the edge upright and bends towards its end. Droop adds to y, which is downwards.
    const Pt tip{b.x + nx * len + tx * len * bend * s.bend, b.y + ny * len + ty * len * bend * s.bend + len * s.droop};
    Taper(cr, b, ctrl, tip, l.thick * s.thick);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x, b.y, tip.x, tip.y);
    cairo_pattern_add_color_stop_rgb(p, 0, l.color.r, l.color.g, l.color.b);
    // Coloured tips take the outer two thirds, or they vanish at display size.
    cairo_pattern_add_color_stop_rgb(p, 0.3, l.color.r, l.color.g, l.color.b);
    cairo_pattern_add_color_stop_rgb(p, 1, l.tip.r, l.tip.g, l.tip.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void DrawLashes(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const LashLook& l = kLashes[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    // The lash line: the eyes are drawn above this layer and cover its inner
    // half, so it is drawn twice as thick as it should look.
    UpperLidPath(cr);
    Stroke(cr, lw * (l.wing > 0 ? 3.4 : 2.4), l.color);
    if (l.wing > 0) {
      // A triangle over the outer corner whose point lies wing units out and 0.6 of that up. For
      // wing = 20 the corner (66, -8) leads to a point at (86, -20).
      cairo_move_to(cr, kLid3.x - 18, kLid3.y - 12);
      cairo_line_to(cr, kLid3.x + l.wing, kLid3.y - l.wing * 0.6);
      cairo_line_to(cr, kLid3.x - 6, kLid3.y + 4);
      cairo_close_path(cr);
      Set(cr, l.color);
      cairo_fill(cr);
    }
    // Covers t from 0.35 to 0.97, leaving the inner third of the lid without lashes.
    LashRow(cr, l, LidAt, {0.35, 0.62, 1.0, 0.4, 0.6, 0.1, 1.0, false});
    if (l.lower) {
      // Lower lashes grow with the upper ones so long sets look long below too.
      const double k = l.length / 30;
      for (int i = 0; i < 4; ++i) {
        // The roots step along the lower lid from (8, 44) to (50, 17). A set of length 30 gives k
        // = 1, which puts the first tip at (14, 56).
        const double x = 8 + i * 14;
        const double y = 44 - i * 9;
        const Pt b{x, y};
        const Pt tip{x + (6 + i * 2) * k, y + (12 + i) * k};
        Taper(cr, b, {x + 3 * k, y + 7 * k}, tip, l.thick * 0.75);
        Set(cr, l.tip);
        cairo_fill(cr);
      }
    }
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Brows

void DrawBrows(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const BrowLook& b = kBrows[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    // The brow line sits 98 units above the eye's centre. A larger arch is subtracted and so lifts
    // the brow, while a larger tail value lowers its outer end.
    const double y = -98, a = b.arch, th = b.thick;
    Limb brow;
    switch (b.style) {
      case BrowStyle::Straight:
        brow.nodes = {{-52, y, th}, {0, y - a * 0.8, th}, {40, y - a, th * 0.9},
                      {76, y - a + b.tail + 6, th * 0.45}};
        break;
      case BrowStyle::Rounded:
        brow.nodes = {{-50, y + 4, th * 0.9}, {-10, y - a * 0.9, th}, {30, y - a, th * 0.85},
                      {70, y - a * 0.3 + b.tail, th * 0.45}};
        break;
      // Feathered uses this shape too; it differs only in the fainter fill and the hair strokes
      // added afterwards.
      default:
        brow.nodes = {{-52, y, th}, {-5, y - a * 0.7, th * 0.95}, {38, y - a, th * 0.75},
                      {76, y - a + b.tail + 10, th * 0.3}};
        break;
    }
    cairo_new_path(cr);
    LimbPath(cr, brow, 0, 1, 0, true, true);
    const bool feather = b.style == BrowStyle::Feathered;
    FillH(cr, Light(b.color, 0.15), b.color, -52, 40, feather ? 0.55 : 1.0);
    Stroke(cr, lw * 0.45, Dark(b.color, 0.5), 0.6);
    if (feather) {
      for (int i = 0; i < 14; ++i) {
        // Dividing by 13 spreads the 14 strokes from one end of the brow to the other. Each takes
        // its position and width from the brow there, so the hairs shorten as it thins.
        const double t = i / 13.0;
        const Node n = brow.At(t);
        cairo_move_to(cr, n.x - 4, n.y + n.w * 0.45);
        cairo_line_to(cr, n.x + 6, n.y - n.w * 0.55);
        Stroke(cr, lw * 0.55, Dark(b.color, 0.15));
      }
    }
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Eyes

void DrawEyes(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const IrisLook& e = kIris[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    EyePath(cr);
    FillV(cr, Hex(0xDCD6EA), kWhite, -50, -10);
    cairo_save(cr);
    cairo_clip(cr);
    // The iris spans y -46 to 38, but near the middle the eye is open only from about -42 to 33.
    // The clip therefore crops it at top and bottom, as lids do.
    const double ix = 2, iy = -4, ir = 42;
    // Iris.
    Ellipse(cr, ix, iy, ir, ir);
    if (e.pattern == IrisPattern::TwoTone) {
      // Two clear rings; a plain blend of the two muddies into grey.
      cairo_pattern_t* p = cairo_pattern_create_radial(ix, iy, 0, ix, iy, ir);
      cairo_pattern_add_color_stop_rgb(p, 0.3, e.iris.r, e.iris.g, e.iris.b);
      cairo_pattern_add_color_stop_rgb(p, 0.64, e.iris.r, e.iris.g, e.iris.b);
      // The change from inner to outer ring takes place between radius 27 and 31 of the 42-unit
      // iris, which keeps the boundary crisp.
      cairo_pattern_add_color_stop_rgb(p, 0.74, e.iris2.r, e.iris2.g, e.iris2.b);
      const Rgb rim = Dark(e.iris2, 0.3);
      cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
    } else {
      // The inner circle is 12 units lower than the outer one, so the lightest part of the iris
      // lies below the pupil's centre.
      cairo_pattern_t* p = cairo_pattern_create_radial(ix, iy + 12, 4, ix, iy, ir);
      const Rgb in = Light(e.iris, 0.35);
      cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
      cairo_pattern_add_color_stop_rgb(p, 0.6, e.iris.r, e.iris.g, e.iris.b);
      cairo_pattern_add_color_stop_rgb(p, 1, e.iris2.r, e.iris2.g, e.iris2.b);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
    }
    Stroke(cr, lw * 0.8, Dark(e.iris2, 0.4));
    const Rgb pupil = Dark(e.iris2, 0.7);
    switch (e.pattern) {
      case IrisPattern::HeartPupil:
        Heart(cr, ix, iy + 2, 18);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
      case IrisPattern::StarPupil:
        Star(cr, ix, iy, 22, 9, 5);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
      case IrisPattern::Cat:
        Ellipse(cr, ix, iy, 6, 30);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
      case IrisPattern::Ring:
        Ellipse(cr, ix, iy, 28, 28);
        Stroke(cr, lw * 1.4, Light(e.iris, 0.6), 0.8);
        Ellipse(cr, ix, iy, 15, 15);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
      case IrisPattern::Flower:
        for (int i = 0; i < 6; ++i) {
          // Six petals, 60 degrees apart, reach 30 units from the centre. The pupil is painted
          // afterwards and covers the middle where they meet.
          const double a = i * kPi / 3;
          Ellipse(cr, ix + 20 * std::cos(a), iy + 20 * std::sin(a), 10, 10);
        }
        Set(cr, Light(e.iris, 0.5), 0.85);
        cairo_fill(cr);
        Ellipse(cr, ix, iy, 13, 13);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
      case IrisPattern::Galaxy: {
        Ellipse(cr, ix, iy, 16, 16);
        Set(cr, pupil);
        cairo_fill(cr);
        Rng rng{99u};
        for (int i = 0; i < 14; ++i) {
          // Distances of 18 to 38 keep the stars' centres outside the 16-unit pupil and within the
          // iris. The fixed seed gives both eyes the same, mirrored pattern.
          const double a = rng.Next() * 2 * kPi, r = 18 + rng.Next() * 20;
          Star(cr, ix + r * std::cos(a), iy + r * std::sin(a), 2 + rng.Next() * 3, 0.8, 4);
          Set(cr, i % 2 ? kWhite : Hex(0xFFB8F0), 0.95);
          cairo_fill(cr);
        }
        break;
      }
      default:
        Ellipse(cr, ix, iy, 17, 17);
        Set(cr, pupil);
        cairo_fill(cr);
        break;
    }
    // Shade under the upper lid, then the catch lights.
    cairo_new_path(cr);
    // The ellipse reaches down to y -36 at the centre and the clip removes what lies above the
    // lid, so only a thin band of shade remains.
    Ellipse(cr, 0, -70, 90, 34);
    Set(cr, Hex(0x3A2040), 0.18);
    cairo_fill(cr);
    Ellipse(cr, ix - 14, iy - 16, 11, 12);
    Set(cr, kWhite, 0.95);
    cairo_fill(cr);
    Ellipse(cr, ix + 16, iy + 16, 5, 5);
    Set(cr, kWhite, 0.85);
    cairo_fill(cr);
    // Dropping the clip first matters: with it in force, the outer half of the outline strokes
    // would be cut away.
    cairo_restore(cr);
    EyePath(cr);
    Stroke(cr, lw * 0.7, Dark(kSkinShade, 0.55));
    UpperLidPath(cr);
    Stroke(cr, lw * 1.3);
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Eyelids for the blink

void DrawLids(cairo_t* cr, double lw, bool closed, bool lashes) {
  // When closed, EyePath stays current and the whole eye is filled with skin. When half closed, it
  // becomes the clip and a new path describes just the area above the lid's edge, so the widening
  // stroke cannot spill outside the eye.
  EachEye(cr, [&] {
    cairo_save(cr);
    cairo_new_path(cr);
    EyePath(cr);
    if (!closed) {
      // Only the part above the lid's edge.
      cairo_clip(cr);
      cairo_move_to(cr, -90, -90);
      cairo_line_to(cr, 100, -90);
      cairo_line_to(cr, 100, -8);
      cairo_curve_to(cr, 30, -14, -30, -12, -90, 8);
      cairo_close_path(cr);
    }
    FillV(cr, kSkin, kSkinShade, -60, 10);
    // Widen the lid a little so it also hides the eye's outline.
    StrokeKeep(cr, lw * 3.2, kSkin);
    // The path is not part of what save and restore cover, so the one kept by StrokeKeep must be
    // cleared by hand before the edge is drawn.
    cairo_new_path(cr);
    cairo_restore(cr);
    if (closed) {
      // This closed edge appears again in ClosedLidAt and DrawClosedLashes. Keep the control
      // points (-24, 30) and (34, 30) the same in all three, or lashes will float off the lid.
      cairo_move_to(cr, kLid0.x, kLid0.y);
      cairo_curve_to(cr, -24, 30, 34, 30, kLid3.x, kLid3.y);
      Stroke(cr, lw * 1.5);
      for (int i = 0; i < (lashes ? 3 : 0); ++i) {
        const double x = 20 + i * 16, y = 20 - i * 8;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6, y + 12);
        Stroke(cr, lw * 0.9);
      }
    } else {
      cairo_move_to(cr, kLid0.x + 2, kLid0.y - 2);
      cairo_curve_to(cr, -30, -12, 30, -16, kLid3.x, kLid3.y);
      Stroke(cr, lw * 1.5);
      // A faint crease above the lid's edge, drawn only while the eye is half open.
      cairo_move_to(cr, -40, -40);
      cairo_curve_to(cr, -10, -56, 30, -56, 56, -36);
      Stroke(cr, lw * 0.6, Dark(kSkinShade, 0.3));
    }
  });
}

// The closed lid's edge, from the inner to the outer corner.
namespace {
// The counterpart of LidAt for the closed eye, in the form LashRow expects. At t = 0.5 it gives
// (4.75, 22.25), below the eye's centre where the open lid is above it.
Pt ClosedLidAt(double t) {
  const Pt a = kLid0, b{-24, 30}, c{34, 30}, d = kLid3;
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}
}  // namespace

void DrawClosedLidShadow(cairo_t* cr, double /*lw*/, int index) {
  // Index 0 is no eyeshadow, matching DrawEyeshadow, so the lid stays bare skin.
  if (index < 1 || index >= kItems) return;
  const ShadowLook& e = kShadow[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    // The lid is the eye's shape above the closed edge; the eyeshadow on it
    // runs from its own colour at the lashes to the lighter one at the crease.
    cairo_save(cr);
    EyePath(cr);
    cairo_clip(cr);
    // Reaches 4 units past each corner, with control points 2 units below the lid's edge, so the
    // colour runs in under the lash line. The eye clip trims the rest, including the generous
    // upper corners at y -90.
    cairo_move_to(cr, kLid0.x - 4, kLid0.y);
    cairo_curve_to(cr, -24, 32, 34, 32, kLid3.x + 4, kLid3.y);
    cairo_line_to(cr, 90, -90);
    cairo_line_to(cr, -90, -90);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 28, 0, -60);
    cairo_pattern_add_color_stop_rgba(p, 0, e.c1.r, e.c1.g, e.c1.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, e.c2.r, e.c2.g, e.c2.b, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  });
}

void DrawClosedLashes(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const LashLook& l = kLashes[static_cast<size_t>(index)];
  EachEye(cr, [&] {
    cairo_move_to(cr, kLid0.x, kLid0.y);
    cairo_curve_to(cr, -24, 30, 34, 30, kLid3.x, kLid3.y);
    // Thinner than the open eye's lash line, 1.6 against 2.4 times lw, or 2.2 against 3.4 with a
    // wing.
    Stroke(cr, lw * (l.wing > 0 ? 2.2 : 1.6), l.color);
    if (l.wing > 0) {
      // The wing extends 0.8 of its nominal length outwards and 0.5 upwards, so it is shorter than
      // on the open eye while still pointing up.
      cairo_move_to(cr, kLid3.x - 14, kLid3.y + 6);
      cairo_line_to(cr, kLid3.x + l.wing * 0.8, kLid3.y - l.wing * 0.5);
      cairo_line_to(cr, kLid3.x - 4, kLid3.y - 2);
      cairo_close_path(cr);
      Set(cr, l.color);
      cairo_fill(cr);
    }
    // The same set as on the open eye, hanging down from the closed edge and
    // a little shorter, as lashes look from above.
    LashRow(cr, l, ClosedLidAt, {0.3, 0.65, 0.6, 0.3, 0.5, 0.0, 0.85, true});
  });
}

}  // namespace artgen::face
