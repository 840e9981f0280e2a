/*
 * Draws the wearable items of the full-body figure, twelve designs of each kind, straight onto a
 * cairo context. Most clothes follow one route: a table row picks cloth and cut, the cut becomes a
 * list of path closures measured from the body, Wear fills, prints and outlines them as one piece,
 * and details chosen by index go on top. Tables are read at index - 1 while the detail switches
 * use the index itself, so moving a row means moving its cases as well. Later strokes cover
 * earlier ones, so the order of calls is the order of layers. Trousers, skirts, dresses and
 * jackets finish by handing their outlines to body::ArmsOver.
 */
#include "character_garments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "character_body.h"
#include "character_paint.h"
#include "palette.h"

namespace artgen::garments {

using namespace palette;
using namespace paint;
using body::kCx;
using body::kLine;
using Path = std::function<void()>;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A linear congruential generator that gives the prints their scatter. It has no hidden state
// beyond `s`, so the same seed yields the same sequence and a cloth looks alike each time it is
// drawn.
struct Rng {
  unsigned s;
  double Next() {
    // Unsigned arithmetic wraps round by definition, and that wrap is the modulus of the
    // generator.
    s = s * 1664525u + 1013904223u;
    // Bits 8 to 23 are used because the lowest bits of such a generator repeat after very few
    // steps. The result runs from 0 to 1 with both ends possible: 0xFFFF gives exactly 1.
    return static_cast<double>((s >> 8) & 0xFFFF) / 65535.0;
  }
};

// Guards the table lookups: 1 to 12 become subscripts 0 to 11. Index 0 counts as wearing nothing,
// so the callers return without drawing.
bool Valid(int index) { return index >= 1 && index <= 12; }

// ---------------------------------------------------------------------------
// [SECTION] Cloth: fills, prints and outlines

enum class Print { None, Dots, Stripes, VStripes, Plaid, Hearts, Stars, Flowers, Glitter, Mesh,
                   Quilt, Knit };

// Colour and print of one garment. The defaults let a row name just a colour, as in
// {Hex(0x2C2630)}, and get plain cloth. Quilt and Knit draw in a darker shade of `color` and take
// no colour from `second`.
struct Cloth {
  Rgb color;
  Rgb second = {1, 1, 1};
  Print print = Print::None;
  // Multiplies the spacing and the size of the marks. It must stay above zero, since the print
  // loops step by multiples of it and would not end otherwise.
  double scale = 1;
};

// Draws the print over the whole box into a group, builds a silhouette of the pieces in a second
// group, and paints the first through the second. The box sets where the pattern starts and stops,
// so cloth outside it stays unprinted.
void PrintInside(cairo_t* cr, const std::vector<Path>& paths, const Cloth& c, double x0, double y0,
                 double x1, double y1) {
  if (c.print == Print::None) return;
  // The print is masked by the pieces filled one by one rather than clipped
  // to all of them at once, for the same reason as in Union: overlapping
  // pieces of opposite winding would cut a hole in the clip.
  cairo_save(cr);
  cairo_push_group(cr);
  cairo_new_path(cr);
  const double s = c.scale;
  // The seed comes from the colours, so two garments in different colours usually scatter
  // differently. Red 1 with a second green of 1 gives 1000 + 100 + 7 = 1107.
  Rng rng{static_cast<unsigned>(c.color.r * 1000 + c.second.g * 100 + 7)};
  switch (c.print) {
    case Print::Dots:
      // Odd rows start half a step in, which staggers the dots. At scale 1 the row at offset 0
      // gets no shift and the row at 34 gets 17. Hearts, stars and flowers use the same scheme
      // with their own steps.
      for (double y = y0; y < y1; y += 34 * s)
        for (double x = x0 + (static_cast<int>((y - y0) / (34 * s)) % 2) * 17 * s; x < x1; x += 34 * s)
          Ellipse(cr, x, y, 7 * s, 7 * s);
      Set(cr, c.second);
      cairo_fill(cr);
      break;
    case Print::Stripes:
      for (double y = y0; y < y1; y += 28 * s) cairo_rectangle(cr, x0, y, x1 - x0, 13 * s);
      Set(cr, c.second);
      cairo_fill(cr);
      break;
    case Print::VStripes:
      for (double x = x0; x < x1; x += 24 * s) cairo_rectangle(cr, x, y0, 9 * s, y1 - y0);
      Set(cr, c.second);
      cairo_fill(cr);
      break;
    case Print::Plaid:
      // Both sets of bands go into one path and one fill, so the crossings are no denser than the
      // bands at alpha 0.45.
      for (double x = x0; x < x1; x += 40 * s) cairo_rectangle(cr, x, y0, 12 * s, y1 - y0);
      for (double y = y0; y < y1; y += 40 * s) cairo_rectangle(cr, x0, y, x1 - x0, 12 * s);
      Set(cr, c.second, 0.45);
      cairo_fill(cr);
      // The thin lines run at 26 because the band takes 0 to 12 of each 40, and 26 is the middle
      // of the gap that is left.
      for (double x = x0 + 26 * s; x < x1; x += 40 * s) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
      }
      for (double y = y0 + 26 * s; y < y1; y += 40 * s) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
      }
      Stroke(cr, 2, Light(c.second, 0.5), 0.8);
      break;
    case Print::Hearts:
      for (double y = y0; y < y1; y += 44 * s)
        for (double x = x0 + (static_cast<int>((y - y0) / (44 * s)) % 2) * 22 * s; x < x1; x += 44 * s)
          Heart(cr, x, y, 8 * s);
      Set(cr, c.second);
      cairo_fill(cr);
      break;
    case Print::Stars:
      for (double y = y0; y < y1; y += 46 * s)
        for (double x = x0 + (static_cast<int>((y - y0) / (46 * s)) % 2) * 23 * s; x < x1; x += 46 * s)
          Star(cr, x, y, 9 * s, 4 * s, 5, rng.Next());
      Set(cr, c.second);
      cairo_fill(cr);
      break;
    case Print::Flowers:
      for (double y = y0; y < y1; y += 52 * s)
        for (double x = x0 + (static_cast<int>((y - y0) / (52 * s)) % 2) * 26 * s; x < x1; x += 52 * s) {
          // Petals of radius 5.5 sit 7 out, which leaves a hole of about 1.5 in the middle; the
          // yellow disc of 3.5 covers it and so must be filled afterwards. Two colours per flower
          // are also why this print fills inside the loop.
          for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            Ellipse(cr, x + 7 * s * std::cos(a), y + 7 * s * std::sin(a), 5.5 * s, 5.5 * s);
          }
          Set(cr, c.second);
          cairo_fill(cr);
          Ellipse(cr, x, y, 3.5 * s, 3.5 * s);
          Set(cr, Hex(0xFFE066));
          cairo_fill(cr);
        }
      break;
    case Print::Glitter:
      // The number of specks is fixed, so a larger box looks sparser, and `scale` changes only
      // their size. Each third one is white.
      for (int i = 0; i < 260; ++i) {
        const double x = x0 + rng.Next() * (x1 - x0), y = y0 + rng.Next() * (y1 - y0);
        const double r = (1 + rng.Next() * 2.5) * s;
        Ellipse(cr, x, y, r, r);
        Set(cr, i % 3 == 0 ? kWhite : c.second, 0.9);
        cairo_fill(cr);
      }
      break;
    case Print::Mesh:
      // Every line runs as far across as it runs down. Starting at minus the box height catches
      // the ones that enter through the side: with a height of 100, the line that starts 100 left
      // of the box reaches its lower left corner.
      for (double d = -(y1 - y0); d < x1 - x0; d += 16 * s) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + (y1 - y0), y1);
        cairo_move_to(cr, x1 - d, y0);
        cairo_line_to(cr, x1 - d - (y1 - y0), y1);
      }
      Stroke(cr, 2.2 * s, c.second);
      break;
    case Print::Quilt:
      for (double y = y0; y < y1; y += 36 * s) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
      }
      Stroke(cr, 2, Dark(c.color, 0.35), 0.7);
      break;
    case Print::Knit:
      // Each stitch is a small V, 10 wide in a step of 22. All of them are collected in one path
      // and stroked once after the loops.
      for (double x = x0; x < x1; x += 22 * s)
        for (double y = y0; y < y1; y += 14 * s) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + 5 * s, y + 8 * s);
          cairo_line_to(cr, x + 10 * s, y);
        }
      Stroke(cr, 1.6, Dark(c.color, 0.25), 0.6);
      break;
    case Print::None:
      break;
  }
  // Nothing has reached the canvas yet; the print waits in this pattern until the silhouette is
  // ready.
  cairo_pattern_t* print = cairo_pop_group(cr);
  cairo_push_group(cr);
  // White is arbitrary here, as cairo_mask reads only the alpha. Filling piece by piece lets
  // overlaps simply add up to opaque.
  for (const auto& p : paths) {
    cairo_new_path(cr);
    p();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source(cr, print);
  cairo_mask(cr, mask);
  // cairo_pop_group hands over ownership, so both patterns have to be released here. The context
  // keeps its own reference to the print while it is the source.
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(print);
  cairo_restore(cr);
}

// Fills the pieces as one garment with a soft side light, prints on it and
// outlines the union.
void Wear(cairo_t* cr, const std::vector<Path>& paths, const Cloth& c, double x0 = 60,
          double y0 = 300, double x1 = 580, double y1 = 1450, double alpha = 1.0) {
  // Sheer cloth is first put together opaque in a group and then faded once. Fading each piece on
  // its own would make the overlaps and the outline show through one another.
  if (alpha < 1.0) cairo_push_group(cr);
  Union(cr, paths, kLine, [&] {
    // The light runs across the box, not across each piece, so the caller's x0 and x1 decide where
    // the highlight falls. With the defaults 60 to 580 it peaks at 60 + 0.4 * 520 = 268; with 200
    // to 440 it peaks at 296.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Rgb l = Light(c.color, 0.22), d = Dark(c.color, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.4, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, c.color.r, c.color.g, c.color.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  });
  // The print has to follow the fill, which would otherwise hide it.
  PrintInside(cr, paths, c, x0, y0, x1, y1);
  if (alpha < 1.0) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

void Line(cairo_t* cr, std::vector<Pt> pts, double w, Rgb c, double a = 1) {
  Smooth(cr, pts, false);
  Stroke(cr, w, c, a);
}

// A dashed seam.
void Seam(cairo_t* cr, std::vector<Pt> pts, Rgb c) {
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  Smooth(cr, pts, false);
  Stroke(cr, 1.6, c, 0.9);
  // The dash pattern stays on the context until it is changed, so without this reset the next
  // outline would come out dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void Button(cairo_t* cr, double x, double y, double r, Rgb c) {
  Ellipse(cr, x, y, r, r);
  // The light spot sits up and to the left by 0.3 of the radius, as on the gems, so the small
  // parts seem lit from one side.
  FillR(cr, x - r * 0.3, y - r * 0.3, r, Light(c, 0.5), c);
  Stroke(cr, 1.4);
}

// A diamond shape: `r` is half the height, and the width is 0.8 of that. The glint comes last so
// that neither the fill nor the outline covers it.
void Gem(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r * 0.8, y);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r * 0.8, y);
  cairo_close_path(cr);
  FillR(cr, x - r * 0.3, y - r * 0.4, r * 1.2, Light(c, 0.6), c);
  Stroke(cr, 1.4);
  Shine(cr, x - r * 0.25, y - r * 0.3, r * 0.3, r * 0.25, 0.9);
}

// Draws two mirrored loops that both start and end at x, y, then the knot over the point where
// they meet. Everything scales with `s`: at 10 the loops reach points 12 out on either side.
void Bow(cairo_t* cr, double x, double y, double s, Rgb c) {
  for (int side : {-1, 1}) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * s * 0.6, y - s * 0.9, x + side * s * 1.3, y - s * 0.5,
                   x + side * s * 1.2, y + s * 0.1);
    cairo_curve_to(cr, x + side * s * 1.1, y + s * 0.6, x + side * s * 0.5, y + s * 0.5, x, y);
    cairo_close_path(cr);
    FillR(cr, x + side * s * 0.6, y - s * 0.2, s, Light(c, 0.45), c);
    Stroke(cr, kLine * 0.7);
  }
  Ellipse(cr, x, y, s * 0.25, s * 0.3);
  FillR(cr, x, y, s * 0.3, Light(c, 0.3), Dark(c, 0.2));
  Stroke(cr, kLine * 0.7);
}

// ---------------------------------------------------------------------------
// [SECTION] Shapes cut to the figure

enum class Neck { Round, V, Square, Boat, Sweetheart, Halter, Strapless, High, OffShoulder, Straps };

// The outline of a top or bodice from the neckline down to `hem`, `extra`
// wider than the torso, flaring by `flare` at the hem.
std::vector<Pt> TopShell(Neck neck, double hem, double extra, double flare = 0, double depth = 30) {
  std::vector<Pt> left;  // hem to armpit, girl's right side
  // Half the width of the garment at height y. Below 744 the torso width is frozen at its 744
  // value. The flare grows in a straight line from nothing at the waist to its full amount at the
  // hem; testing the hem as well keeps the divisor above zero.
  auto half = [&](double y) {
    double h = body::TorsoHalf(std::min(y, 744.0)) + extra;
    if (y > body::kWaistY && hem > body::kWaistY) h += flare * (y - body::kWaistY) / (hem - body::kWaistY);
    return h;
  };
  // Climbs from the hem in steps of 40 and then adds 430 itself, so each neckline starts from the
  // same armpit height. A hem of 610 gives 610, 570, 530, 490, 450 and then 430.
  for (double y = hem; y > 430; y -= 40) left.push_back({kCx - half(y), y});
  left.push_back({kCx - half(430), 430});
  std::vector<Pt> top;  // across from the girl's right shoulder to the middle
  // Each case lists only the girl's right half, and its last point has to lie on kCx, because the
  // mirroring below leaves exactly that one out.
  switch (neck) {
    case Neck::Strapless:
      top = {{kCx - half(430) + 4, 404}, {kCx - 50, 410}, {kCx, 418}};
      break;
    case Neck::Sweetheart:
      top = {{kCx - half(430) + 4, 404}, {kCx - 60, 392}, {kCx - 24, 404}, {kCx, 422}};
      break;
    case Neck::OffShoulder:
      // Starts 18 further out than the armpit, so the edge lies across the upper arm and not on
      // the torso.
      top = {{kCx - half(430) - 18, 398}, {kCx - 60, 394}, {kCx, 398}};
      break;
    case Neck::Halter:
      top = {{kCx - 60, 400}, {kCx - 28, 350}, {kCx, 372}};
      break;
    // The outline climbs to 350 and comes back down, which makes a strap 58 - 46 = 12 wide at the
    // top.
    case Neck::Straps:
      top = {{kCx - 84, 418}, {kCx - 64, 410}, {kCx - 58, 350}, {kCx - 46, 350}, {kCx - 48, 404},
             {kCx, 425}};
      break;
    default: {
      // The remaining necklines cover the shoulder, so they share its two points, pushed out by
      // the ease, and differ only from there to the middle.
      const Pt tip = body::Shoulder(-1, 1.0), mid = body::Shoulder(-1, 0.6);
      top.push_back({tip.x - extra, tip.y + 4});
      top.push_back({mid.x - extra * 0.5, mid.y - 3});
      switch (neck) {
        case Neck::Boat:
          top.push_back({kCx - 50, 346});
          top.push_back({kCx, 354});
          break;
        case Neck::V:
          top.push_back({kCx - 30, 344});
          // The default depth of 30 puts the tip of the V at 344 + 30 + 50 = 424. The same depth
          // gives 372 for the round neck and 397 for the square one.
          top.push_back({kCx, 344 + depth + 50});
          break;
        case Neck::Square:
          top.push_back({kCx - 42, 348});
          top.push_back({kCx - 40, 345 + depth + 20});
          top.push_back({kCx, 345 + depth + 22});
          break;
        case Neck::High:
          // These points rise above the shoulder line to 306, which turns the neckline into a
          // collar round the neck.
          top.push_back({kCx - 26, 338});
          top.push_back({kCx - 25, 308});
          top.push_back({kCx, 306});
          break;
        default:
          top.push_back({kCx - 30, 342});
          top.push_back({kCx - 18, 342 + depth * 0.7});
          top.push_back({kCx, 342 + depth});
          break;
      }
      break;
    }
  }
  std::vector<Pt> pts = left;
  for (const Pt& p : top) pts.push_back(p);
  // Mirror to the other side, skipping the middle point.
  for (auto it = top.rbegin() + 1; it != top.rend(); ++it) pts.push_back({2 * kCx - it->x, it->y});
  // The side points are walked backwards here, so the outline goes on from armpit to hem and does
  // not cross itself. The reflection is 2 * kCx - x.
  for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({2 * kCx - it->x, it->y});
  return pts;
}

enum class Hem { Straight, Scallop, Zigzag, Slant, Round };

// A skirt from `top` to `hem` with the hem `wide` from the middle.
std::vector<Pt> SkirtShell(double top, double hem, double wide, Hem style) {
  std::vector<Pt> pts;
  // Half the waist width, 5 looser than the torso.
  const double t = body::TorsoHalf(top) + 5;
  pts.push_back({kCx - t, top});
  // The hip point is added only when the hem lies more than 30 below the hips; on a shorter skirt
  // it would fall at or under the hem. The same test guards the mirrored point further down.
  if (hem > body::kHipY + 30) {
    const double hip = body::TorsoHalf(body::kHipY) + 8;
    // A narrow skirt follows the hips, and a wide one is already a third of the way out there.
    // With t at 60 and `wide` at 200 the second term gives 60 + 140 * 0.35 = 109.
    pts.push_back({kCx - std::max(hip, t + (wide - t) * 0.35), body::kHipY});
  }
  pts.push_back({kCx - wide, hem});
  // Twelve steps give eleven inner points, so the first and the last are both odd and a scalloped
  // or zigzag edge comes out the same on both sides.
  const int n = 12;
  for (int i = 1; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    const double x = kCx - wide + 2 * wide * u;
    // Each style starts from a slight sag, 0 at the corners and 12 in the middle, which makes the
    // skirt look round. The style then adds its own offset to it.
    double y = hem + 12 * std::sin(u * kPi);
    switch (style) {
      case Hem::Scallop: y += (i % 2) ? 14 : -6; break;
      case Hem::Zigzag: y += (i % 2) ? 16 : 0; break;
      case Hem::Slant: y += 220 * u; break;
      case Hem::Round: y += 18 * std::sin(u * kPi); break;
      case Hem::Straight: break;
    }
    pts.push_back({x, y});
  }
  // On a slanted hem the inner points drop by 220 * u, so this corner needs the full 220 to carry
  // on the line. Callers leave 230 below the hem in their print box for it.
  pts.push_back({kCx + wide, hem + (style == Hem::Slant ? 220 : 0)});
  if (hem > body::kHipY + 30) {
    const double hip = body::TorsoHalf(body::kHipY) + 8;
    pts.push_back({kCx + std::max(hip, t + (wide - t) * 0.35), body::kHipY});
  }
  pts.push_back({kCx + t, top});
  pts.push_back({kCx, top + 4});
  return pts;
}

// Pleats or folds: lines from the waist fanning down to the hem.
void Folds(cairo_t* cr, const std::vector<Pt>& shell, double top, double hem, double wide, int n,
           Rgb c) {
  // The lines end 30 below the hem and the clip cuts them along the real edge. 30 matches the
  // deepest point of a round hem, 12 + 18. The save and restore keep the clip from reaching later
  // drawing.
  cairo_save(cr);
  Smooth(cr, shell);
  cairo_clip(cr);
  // Draws n - 1 lines, so 0 or 1 draws none. With n at 4 they stand at a quarter, half and three
  // quarters of the width.
  for (int i = 1; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    const double xt = kCx - body::TorsoHalf(top) + 2 * body::TorsoHalf(top) * u;
    const double xb = kCx - wide + 2 * wide * u;
    cairo_move_to(cr, xt, top + 10);
    // Each pair of control points shares its x with the nearer end, so a fold leaves the waist
    // straight down and is vertical again at the hem.
    cairo_curve_to(cr, xt, top + (hem - top) * 0.4, xb, hem - (hem - top) * 0.3, xb, hem + 30);
  }
  Stroke(cr, 2, c, 0.55);
  cairo_restore(cr);
}

// The seat of trousers and tights: waist to crotch.
void SeatPath(cairo_t* cr, double top, double extra) {
  std::vector<Pt> pts;
  for (double y = top; y <= 720; y += 30) pts.push_back({kCx - body::TorsoHalf(y) - extra, y});
  pts.push_back({kCx - 70 - extra, 752});
  // The middle drops 18 plus the ease below the two neighbouring points, so the seat reaches down
  // between the tops of the legs.
  pts.push_back({kCx, 770 + extra});
  pts.push_back({kCx + 70 + extra, 752});
  for (double y = 720; y >= top; y -= 30) pts.push_back({kCx + body::TorsoHalf(y) + extra, y});
  pts.push_back({kCx, top - 2});
  Smooth(cr, pts);
}

// A band 14 high at its ends, measured from the torso at `y` so that it fits wherever it is put.
// The control points lie 8 lower, which makes the middle sag by 0.75 * 8 = 6: a band at 560 passes
// 566 in the middle.
void Waistband(cairo_t* cr, double y, double extra, Rgb c) {
  const double h = body::TorsoHalf(y) + extra + 1;
  cairo_move_to(cr, kCx - h, y);
  cairo_curve_to(cr, kCx - h * 0.5, y + 8, kCx + h * 0.5, y + 8, kCx + h, y);
  cairo_line_to(cr, kCx + h + 1, y + 14);
  cairo_curve_to(cr, kCx + h * 0.5, y + 22, kCx - h * 0.5, y + 22, kCx - h - 1, y + 14);
  cairo_close_path(cr);
  Set(cr, c);
  cairo_fill_preserve(cr);
  Stroke(cr, kLine * 0.8);
}

// A sleeve along the arm from the shoulder to `end`, `extra` wider.
Path Sleeve(cairo_t* cr, int side, double end, double extra) {
  // Captures by value, so the closure may be kept and run several times after this function has
  // returned. It also holds `cr`, which has to outlive it.
  return [=] { LimbPath(cr, body::Arm(side), 0, end, extra, true, false); };
}

// A short sleeve that swells between its ends, joined to a round cap over the shoulder. `end` must
// be above zero because it is a divisor; the callers build sleeves only when the table value is
// positive.
Path Puff(cairo_t* cr, int side, double end, double puff) {
  return [=] {
    const Limb arm = body::Arm(side);
    LimbPathFlared(cr, arm, 0, end, [&](double t) {
      // The sine is 0 at both ends and 1 halfway. With `end` 0.2 and `puff` 16 the sleeve is 10
      // wider than the arm at 0 and 0.2, and 26 wider at 0.1. The min stops the sine from turning
      // negative past the end.
      return arm.At(t).w + 10 + puff * std::sin(std::min(1.0, t / end) * kPi);
    });
    // The cap over the shoulder runs the same way round as the limb
    // outline; the other way the overlap of the two would fill as a hole.
    const Node n = arm.At(0);
    // The scale turns a unit circle into an ellipse. Restoring afterwards does not move the points
    // already in the path, and it keeps the stretched pen away from later outlines.
    cairo_save(cr);
    cairo_translate(cr, n.x, n.y + 4);
    cairo_scale(cr, n.w / 2 + 6 + puff * 0.2, n.w / 2 + 4);
    // Without a new sub-path cairo would draw a line from the limb outline to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
}

void Cuff(cairo_t* cr, int side, double t, double extra, Rgb c) {
  cairo_new_path(cr);
  // The cuff covers the last 0.05 of the sleeve, so for a sleeve ending at 0.93 it starts at 0.88.
  // The extra 1 makes it stand out past a sleeve of the same ease and hide its end.
  LimbPath(cr, body::Arm(side), t - 0.05, t, extra + 1, false, false);
  Set(cr, c);
  cairo_fill_preserve(cr);
  Stroke(cr, kLine * 0.8);
}

// A trouser leg from the hip to leg parameter `end`. The ease `add(u)` (u runs
// 0..1 down the trouser) goes on the outside only: eased on both sides the
// two legs would merge below the crotch and read as a long skirt.
Limb TrouserLeg(int side, double end, const std::function<double(double)>& add) {
  const Limb leg = body::Leg(side);
  Limb out;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const double u = static_cast<double>(i) / kSteps;
    // Sampling at end * u rescales the leg, so the new limb runs from 0 to 1 over the trouser,
    // whatever its length. To find leg parameter p on it, callers use p / end.
    const Node k = leg.At(end * u);
    // Multiplying by the side makes the distance positive outwards for both legs, so the lines
    // below need no left and right versions.
    const double off = side * (k.x - kCx);  // distance of the leg's middle from the body's
    // Below the crotch the inner edge stays at least 3 from the middle, which keeps a gap of 6
    // between the legs. Above it the legs may overlap under the seat.
    const double inner = k.y > body::kCrotchY ? std::max(off - k.w / 2, 3.0) : off - k.w / 2;
    const double outer = off + k.w / 2 + 0.75 * add(u);
    // Turns the two edges back into a centre and a width. With a leg 40 out and 50 wide and an
    // ease of 20, the edges are 15 and 65 + 15 = 80, so the centre moves to 47.5 and the width
    // grows to 65.
    out.nodes.push_back({kCx + side * (inner + outer) / 2, k.y, outer - inner});
  }
  return out;
}

// Wraps one outline as the parts list that Wear expects. The points are copied into the closure,
// so the caller's list may go away first.
std::vector<Path> SmoothPath(cairo_t* cr, std::vector<Pt> pts) {
  return {[cr, pts] { Smooth(cr, pts); }};
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Tights

void DrawTights(cairo_t* cr, int index) {
  // Returning here covers index 0 and keeps the table subscript below within its twelve rows.
  if (!Valid(index)) return;
  // Not all of them reach the waist: some are socks, one pair stops short
  // of the feet, so the twelve differ in cut as well as colour.
  enum class Cut { Tights, OverKnee, KneeSocks, Footless };
  struct Look {
    Cloth cloth;
    double alpha;
    Cut cut;
  };
  const std::array<Look, 12> looks = {{
      {{Hex(0x2C2630)}, 1.0, Cut::Tights},
      {{Hex(0xFF9CC8)}, 1.0, Cut::Tights},
      {{Hex(0xFFFFFF), Hex(0xFF6F9F), Print::Hearts, 0.8}, 1.0, Cut::Tights},
      {{Hex(0xFCE0CF), Hex(0x1E1A20), Print::Mesh, 1.0}, 1.0, Cut::Tights},
      {{Hex(0xFFFFFF), Hex(0xE8384F), Print::Stripes, 0.9}, 1.0, Cut::OverKnee},
      {{Hex(0xC89A86)}, 0.45, Cut::Tights},
      {{Hex(0x24336E), Hex(0xFFFFFF), Print::Dots, 0.6}, 1.0, Cut::Tights},
      {{Hex(0x8E5BD0)}, 1.0, Cut::Footless},
      {{Hex(0xFF6B6B), Hex(0xFFD93D), Print::Stripes, 1.2}, 1.0, Cut::KneeSocks},
      {{Hex(0x8FE3C8), Hex(0xFFFFFF), Print::Stars, 0.7}, 1.0, Cut::Footless},
      {{Hex(0x9AA0AA), Hex(0xD8DCE4), Print::Plaid, 0.7}, 1.0, Cut::OverKnee},
      {{Hex(0xE8B84A), Hex(0xFFF4C0), Print::Glitter, 0.8}, 1.0, Cut::Tights},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // Where the cloth starts along the leg: 0 is the hip, 0.3 is used for over-knee socks and 0.52
  // for knee socks. The value also decides below whether a seat or a ribbed top is drawn.
  const double top = l.cut == Cut::OverKnee ? 0.3 : l.cut == Cut::KneeSocks ? 0.52 : 0;
  const double end = l.cut == Cut::Footless ? 0.9 : 1;
  std::vector<Path> parts;
  // Only pairs that start at the hip have a seat. The exact comparison works because `top` is set
  // from the plain constant 0.
  if (top == 0) parts.push_back([=] { SeatPath(cr, 572, 1); });
  for (int side : {-1, 1}) {
    // The cloth is 1.5 wider than the leg so that it covers the skin. Footless pairs end at 0.9
    // and skip the foot piece below.
    parts.push_back([=] { LimbPath(cr, body::Leg(side), top, end, 1.5, false, false); });
    if (l.cut != Cut::Footless) parts.push_back([=] { body::FootPath(cr, side, 1.5); });
  }
  if (index == 9) {
    // Rainbow stripes: one band per colour, masked by the pieces one by one
    // (a clip to all of them at once would cut holes where they overlap).
    const std::array<Rgb, 6> rainbow = {Hex(0xFF6B6B), Hex(0xFFA94D), Hex(0xFFE066),
                                        Hex(0x69DB7C), Hex(0x4DABF7), Hex(0xB197FC)};
    // The first colour fills the whole shape and Union draws the outline; the bands then go over
    // that fill.
    Union(cr, parts, kLine, [&] { Set(cr, rainbow[0]); cairo_fill_preserve(cr); });
    cairo_push_group(cr);
    // Thirty bands of 30 run from 560 to 1460, past the soles. The six colours repeat every 180.
    for (int i = 0; i * 30 < 900; ++i) {
      cairo_rectangle(cr, 0, 560 + i * 30, 640, 30);
      Set(cr, rainbow[static_cast<size_t>(i) % rainbow.size()]);
      cairo_fill(cr);
    }
    cairo_pattern_t* bands = cairo_pop_group(cr);
    // Same masking as in PrintInside: the bands wait in one pattern while the pieces are filled
    // into another, whose alpha then lets the bands through.
    cairo_push_group(cr);
    for (const auto& p : parts) {
      cairo_new_path(cr);
      p();
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
    }
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, bands);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(bands);
  } else {
    // The box is close to the legs, so the highlight falls at 200 + 0.4 * 240 = 296 and the
    // shading stays visible on them.
    Wear(cr, parts, l.cloth, 200, 560, 440, 1440, l.alpha);
  }
  if (top > 0) {
    // A ribbed band round the top of each sock.
    for (int side : {-1, 1}) {
      // The band is 1 wider than the sock and 0.03 of the leg long, so it stands out a little and
      // covers the sock's upper edge.
      cairo_new_path(cr);
      LimbPath(cr, body::Leg(side), top, top + 0.03, 2.5, false, false);
      Set(cr, index == 9 ? kWhite : Dark(l.cloth.color, 0.12));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.8);
    }
  }
  if (index == 6) {
    // Sheer: a shine down the shins.
    for (int side : {-1, 1}) {
      Line(cr, {{kCx + side * 36, 900}, {kCx + side * 34, 1100}, {kCx + side * 30, 1280}}, 6, kWhite, 0.4);
    }
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Trousers

void DrawTrousers(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Cloth cloth;
    double end;    // leg parameter of the hem
    double extra;  // ease around the leg
    double flare;  // added width at the hem
  };
  // `end` sets the kind of trouser: 0.2 makes short shorts, 0.5 and 0.7 stop partway down, and
  // values near 1 reach the foot.
  const std::array<Look, 12> looks = {{
      {{Hex(0x4A78C0)}, 0.98, 5, 0},
      {{Hex(0xF8F4EE)}, 1.0, 14, 90},
      {{Hex(0xFF8CC6)}, 1.0, 6, 60},
      {{Hex(0x6E9BD8)}, 0.2, 12, 8},
      {{Hex(0xFFD447)}, 0.7, 8, 6},
      {{Hex(0x8A8F5A)}, 0.98, 14, 10},
      {{Hex(0xA6A8B0)}, 0.97, 12, 0},
      {{Hex(0x2A2530)}, 1.0, 2, 0},
      {{Hex(0xC0303A), Hex(0x2A1A40), Print::Plaid, 0.8}, 0.98, 9, 10},
      {{Hex(0xC3A6F0)}, 0.5, 16, 40},
      {{Hex(0x203A78), Hex(0xFFFFFF), Print::VStripes, 0.8}, 0.98, 12, 40},
      {{Hex(0x8FE3C8)}, 0.38, 12, 10},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // The seat takes 0.6 of the leg's ease. The waistband below uses the same figure, so a change to
  // one needs the other changed too.
  std::vector<Path> parts = {[=] { SeatPath(cr, 560, l.extra * 0.6); }};
  std::array<Limb, 2> legs;
  for (int side : {-1, 1}) {
    // Slot 0 holds the side -1 leg and slot 1 the other. They are kept because the hem and pocket
    // details below need the fitted shape, not the bare leg.
    Limb& leg = legs[side < 0 ? 0 : 1];
    leg = TrouserLeg(side, l.end, [&](double u) {
      // Zero down to u 0.45, then rising to 1 at the hem; squaring it makes the flare begin
      // gently.
      const double knee = std::max(0.0, (u - 0.45) / 0.55);
      // For design 2 the result is 28 at the top, 28 + 90 * 0.25 = 50.5 at u 0.725 and 118 at the
      // hem, of which TrouserLeg applies three quarters. Design 7 loses 6 over the last tenth,
      // which draws the leg in at its cuff.
      return 2 * l.extra + l.flare * knee * knee + (index == 7 && u > 0.9 ? -6 : 0);
    });
    // `leg` is a reference, but capturing it by value copies the limb itself, so the closure does
    // not depend on the array.
    parts.push_back([=] { LimbPath(cr, leg, 0, 1, 0, false, false); });
  }
  Wear(cr, parts, l.cloth, 200, 560, 440, 1440);
  // Designs 1 and 4 get contrasting stitches; the others use a darker shade of their own cloth.
  const Rgb seam = index == 1 || index == 4 ? Hex(0xF0B040) : Dark(l.cloth.color, 0.4);
  Waistband(cr, 560, l.extra * 0.6, Dark(l.cloth.color, 0.12));
  // Fly and pockets.
  Line(cr, {{kCx, 578}, {kCx + 2, 640}, {kCx - 8, 680}}, 1.8, Dark(l.cloth.color, 0.45));
  for (int side : {-1, 1}) {
    Seam(cr, {{kCx + side * 70, 578}, {kCx + side * 82, 615}, {kCx + side * 100, 620}}, seam);
    // Inseam and outseam folds.
    const Limb& leg = legs[side < 0 ? 0 : 1];
    // Parameter 1 is the end of the fitted trouser, wherever that lies on the leg, so the details
    // follow a change of length.
    const Node hem = leg.At(1);
    Line(cr, {{kCx + side * 48, 760}, {hem.x, hem.y - 10}}, 1.6, Dark(l.cloth.color, 0.3), 0.4);
    if (index == 6) {
      // Cargo pockets.
      const Node k = leg.At(0.3 / l.end);
      cairo_rectangle(cr, k.x - 22, k.y - 30, 44, 56);
      Set(cr, Dark(l.cloth.color, 0.08));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.7);
      // The flap is 4 wider than the pocket and starts 4 higher, and it goes on afterwards to
      // cover the pocket's upper edge.
      cairo_rectangle(cr, k.x - 24, k.y - 34, 48, 14);
      Set(cr, Dark(l.cloth.color, 0.15));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.7);
    }
    if (index == 4) {
      // Frayed hem.
      for (int i = -3; i <= 3; ++i) Line(cr, {{hem.x + i * 9, hem.y - 2}, {hem.x + i * 9 + 2, hem.y + 8}}, 2, kWhite, 0.8);
    }
    if (index == 7 || index == 12) {
      cairo_new_path(cr);
      // Dividing by `end` keeps the cuff at 0.05 of the real leg. On design 12, which ends at
      // 0.38, that is about 0.13 of the trouser.
      LimbPath(cr, leg, 1 - 0.05 / l.end, 1, 1, false, false);
      Set(cr, Dark(l.cloth.color, 0.15));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.8);
    }
    if (index == 11) {
      Button(cr, kCx + side * 40, 600, 6, Hex(0xF0C040));
      Button(cr, kCx + side * 40, 630, 6, Hex(0xF0C040));
    }
  }
  if (index == 8) {
    for (int side : {-1, 1})
      Line(cr, {{kCx + side * 56, 800}, {kCx + side * 46, 1000}, {kCx + side * 36, 1250}}, 7, kWhite, 0.3);
  }
  if (index == 7) {
    Line(cr, {{kCx - 8, 570}, {kCx - 14, 610}}, 2.5, kWhite);
    Line(cr, {{kCx + 8, 570}, {kCx + 14, 610}}, 2.5, kWhite);
  }
  // Comes last so that whatever it paints lies over the finished trousers, details included.
  body::ArmsOver(cr, parts);
}

// ---------------------------------------------------------------------------
// [SECTION] Shoes

void DrawShoes(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Rgb color;
    Rgb trim;
    double shaft;  // leg parameter where a boot starts; 1 for shoes
    bool heel;
  };
  const std::array<Look, 12> looks = {{
      {Hex(0xFF8CC6), Hex(0xFFFFFF), 1.0, false},
      {Hex(0xE02840), Hex(0x8A1020), 1.0, true},
      {Hex(0x2A2530), Hex(0x5A5060), 0.86, true},
      {Hex(0xF3D2B3), Hex(0xFF8CA8), 1.0, false},
      {Hex(0x1E1A22), Hex(0xFFFFFF), 1.0, false},
      {Hex(0x8A5434), Hex(0x5A3420), 0.5, false},
      {Hex(0xF0C050), Hex(0xB07820), 1.0, true},
      {Hex(0xFFD83A), Hex(0xE0A020), 0.72, false},
      {Hex(0xBFE8FF), Hex(0xFFFFFF), 1.0, true},
      {Hex(0xFFFFFF), Hex(0xB99AF0), 1.0, false},
      {Hex(0x9B5CE0), Hex(0xF4D0FF), 1.0, true},
      {Hex(0xC98A50), Hex(0x7A4A24), 0.68, true},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // Each shoe is finished, sole and trim included, before the other one is started.
  for (int side : {-1, 1}) {
    const Limb leg = body::Leg(side);
    // The shoe is the foot outline grown by 4. Boots add a shaft as a second piece, and Wear joins
    // the two under one outline.
    std::vector<Path> parts = {[=] { body::FootPath(cr, side, 4); }};
    if (l.shaft < 1.0) {
      parts.push_back([=] {
        LimbPathFlared(cr, leg, l.shaft, 1.0, [&](double t) {
          // The shaft is 10 wider than the leg. Design 12 also opens out by 14 at the top,
          // shrinking to nothing at the ankle: with a shaft from 0.68, it adds 7 at 0.84.
          return leg.At(t).w + 10 + (index == 12 ? 14 * (1 - (t - l.shaft) / (1 - l.shaft)) : 0);
        });
      });
    }
    const double fx = kCx + side * 36;
    if (index == 7) {
      // Sandals: straps only, the foot shows through. A T-strap ties the
      // ankle, instep and toe straps together so they read as one shoe.
      cairo_move_to(cr, fx, 1346);
      cairo_line_to(cr, fx, 1420);
      Stroke(cr, 9, kOutline);
      cairo_move_to(cr, fx, 1346);
      cairo_line_to(cr, fx, 1420);
      Stroke(cr, 5, l.color);
      for (double y : {1340.0, 1386.0, 1414.0}) {
        cairo_move_to(cr, fx - 22, y);
        cairo_curve_to(cr, fx - 8, y + 8, fx + 8, y + 8, fx + 22, y);
        Stroke(cr, 9, kOutline);
        cairo_move_to(cr, fx - 22, y);
        cairo_curve_to(cr, fx - 8, y + 8, fx + 8, y + 8, fx + 22, y);
        Stroke(cr, 5, l.color);
      }
      Gem(cr, fx, 1392, 6, Hex(0xFF6FA8));
    } else {
      // Design 9 is painted at 0.75, so the foot shows through the shoe.
      const double alpha = index == 9 ? 0.75 : 1.0;
      // The box is centred on this foot, so each shoe gets a highlight of its own, at fx - 40 + 32
      // = fx - 8.
      Wear(cr, parts, {l.color}, fx - 40, 1100, fx + 40, 1440, alpha);
    }
    // The sole.
    cairo_move_to(cr, fx - 28, 1430);
    cairo_curve_to(cr, fx - 12, 1446, fx + 14, 1446, fx + 30, 1428);
    cairo_line_to(cr, fx + 30, 1436);
    cairo_curve_to(cr, fx + 12, 1454, fx - 12, 1454, fx - 28, 1438);
    cairo_close_path(cr);
    Set(cr, index == 10 ? Hex(0xFFFFFF) : l.trim);
    cairo_fill_preserve(cr);
    Stroke(cr, kLine * 0.7);
    if (index == 10) {
      // Platform sole.
      cairo_rectangle(cr, fx - 30, 1430, 60, 18);
      Set(cr, l.trim);
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.7);
    }
    if (l.heel) {
      // The heel shows beside the foot.
      cairo_move_to(cr, fx + side * 22, 1404);
      cairo_line_to(cr, fx + side * 30, 1404);
      cairo_line_to(cr, fx + side * 28, 1452);
      cairo_line_to(cr, fx + side * 24, 1452);
      cairo_close_path(cr);
      Set(cr, l.trim);
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.6);
    }
    switch (index) {
      case 1:
      case 10:
        // The factor is written 12.0 because the braces build a Pt: a whole-number expression
        // there would be a narrowing conversion, which the language rejects.
        for (int i = 0; i < 3; ++i) Line(cr, {{fx - 10, 1360 + i * 12.0}, {fx + 10, 1366 + i * 12.0}}, 2.4, l.trim);
        Line(cr, {{fx - 26, 1418}, {fx, 1424}, {fx + 28, 1416}}, 5, l.trim);
        break;
      case 4:
        Bow(cr, fx, 1392, 10, l.trim);
        break;
      case 5:
        Line(cr, {{fx - 24, 1366}, {fx, 1372}, {fx + 24, 1366}}, 5, l.color);
        Button(cr, fx + side * 18, 1368, 4, l.trim);
        break;
      case 9:
        Shine(cr, fx - 6, 1392, 8, 18, 0.9);
        Star(cr, fx + 8, 1410, 6, 2, 4);
        Set(cr, kWhite);
        cairo_fill(cr);
        break;
      case 11:
        Line(cr, {{fx - 20, 1340}, {fx + 20, 1340}}, 6, l.trim);
        Gem(cr, fx, 1398, 7, l.trim);
        break;
      case 2:
        Shine(cr, fx - 8, 1396, 6, 14, 0.7);
        break;
      case 3:
      case 6:
      case 8:
      case 12: {
        // These four designs are the ones with a shaft below 1. Their trim is placed from the
        // upper end of the shaft, so it moves along when the table value changes. A new boot needs
        // a case here as well.
        const Node top = leg.At(l.shaft);
        Line(cr, {{top.x - top.w / 2 - 5, top.y + 8}, {top.x + top.w / 2 + 5, top.y + 8}}, 3, l.trim);
        if (index == 12) {
          Seam(cr, {{top.x - 10, top.y + 40}, {top.x, top.y + 90}, {top.x + 10, top.y + 40}}, Hex(0xFFF0D0));
        }
        if (index == 8) Shine(cr, top.x - 10, top.y + 80, 6, 40, 0.6);
        if (index == 6) {
          Line(cr, {{top.x - 12, top.y + 30}, {top.x + 12, top.y + 30}}, 4, l.trim);
          Button(cr, top.x + side * 14, top.y + 30, 4, Hex(0xF0C050));
        }
        break;
      }
      // Only the sandals of design 7 get here; their straps and gem were drawn above.
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Skirts

void DrawSkirt(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Cloth cloth;
    double hem, wide;
    Hem style;
    int folds;
  };
  // With `folds` at 0 no fold lines are drawn. The hem is the height at the corners; the style
  // lowers the points between them.
  const std::array<Look, 12> looks = {{
      {{Hex(0xFF9CC8)}, 770, 150, Hem::Round, 4},
      {{Hex(0x5A8FE0)}, 860, 168, Hem::Zigzag, 12},
      {{Hex(0xD9B8FF), Hex(0xFFFFFF), Print::Glitter, 0.7}, 800, 215, Hem::Scallop, 0},
      {{Hex(0x2A2530)}, 990, 96, Hem::Straight, 0},
      {{Hex(0xFFE07A), Hex(0xFF8FB8), Print::Flowers, 0.9}, 1310, 190, Hem::Round, 6},
      {{Hex(0xE0303F), Hex(0xFFFFFF), Print::Dots, 1.0}, 910, 205, Hem::Round, 7},
      {{Hex(0x6E9BD8)}, 745, 128, Hem::Straight, 0},
      {{Hex(0x2F7A4A), Hex(0xFFD84A), Print::Plaid, 1.0}, 850, 160, Hem::Zigzag, 8},
      {{Hex(0xFFB899)}, 1010, 190, Hem::Scallop, 0},
      {{Hex(0x8FE3C8)}, 780, 170, Hem::Slant, 5},
      {{Hex(0xE8B84A), Hex(0xFFF4C0), Print::Glitter, 1.0}, 745, 132, Hem::Straight, 0},
      {{Hex(0x203A78), Hex(0xFFFFFF), Print::Stripes, 1.0}, 1080, 172, Hem::Round, 0},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  const double top = 556;
  const auto shell = SkirtShell(top, l.hem, l.wide, l.style);
  // The full outline is kept as `parts` even for the layered designs, because ArmsOver needs it at
  // the end.
  std::vector<Path> parts = SmoothPath(cr, shell);
  if (index == 3) {
    // Tutu: layers of tulle, the lower ones paler.
    for (int k = 2; k >= 0; --k) {
      // k runs from 2 to 0, giving hems of 720, 760 and 800 and half widths of 179, 197 and 215.
      // The longest is painted last, and the alpha of 0.92 lets a trace of the others through.
      const auto layer = SkirtShell(top, l.hem - k * 40, l.wide - k * 18, Hem::Scallop);
      Wear(cr, SmoothPath(cr, layer), {Light(l.cloth.color, 0.15 * k), kWhite, Print::Glitter, 0.6}, 100, 550, 540,
           850, 0.92);
    }
  } else if (index == 9) {
    // Three ruffled tiers.
    for (int k = 0; k < 3; ++k) {
      const double hem = l.hem - (2 - k) * 150;
      const auto tier = SkirtShell(top, hem, l.wide - (2 - k) * 35, Hem::Scallop);
      Wear(cr, SmoothPath(cr, tier), {Mix(l.cloth.color, Hex(0xFF9CC8), 0.2 * k)}, 120, 550, 520, 1100);
    }
  } else {
    // The box spans the skirt's own width, so the highlight scales with it. The 230 below the hem
    // leaves room for a slanted hem, which drops by 220 on one side.
    Wear(cr, parts, l.cloth, kCx - l.wide, top, kCx + l.wide, l.hem + 230);
    // The folds go over the print and use the same shell that was filled, so they stop at its
    // edge.
    if (l.folds > 0) Folds(cr, shell, top, l.hem, l.wide, l.folds, Dark(l.cloth.color, 0.4));
  }
  // The band starts 4 above the skirt and goes on after the cloth, which hides the cut upper edge.
  Waistband(cr, top - 4, 5, Dark(l.cloth.color, 0.15));
  switch (index) {
    case 1: Bow(cr, kCx + 40, top + 6, 14, Hex(0xFFFFFF)); break;
    case 4:
      Line(cr, {{kCx + 50, l.hem + 6}, {kCx + 46, l.hem - 80}}, 2.4, kOutline);
      Button(cr, kCx - 40, top + 10, 5, Hex(0xD0D0D8));
      break;
    case 7:
      // A seam down the front and two pocket seams in the same thread colour as the pale trousers
      // of design 4.
      Seam(cr, {{kCx, top + 16}, {kCx, l.hem}}, Hex(0xF0B040));
      for (int side : {-1, 1}) Seam(cr, {{kCx + side * 40, top + 20}, {kCx + side * 50, top + 60}, {kCx + side * 90, top + 62}}, Hex(0xF0B040));
      break;
    case 11:
      Shine(cr, kCx - 40, 650, 20, 50, 0.5);
      break;
    default: break;
  }
  // Runs after the trim, so that bows and buttons also end up beneath whatever it paints.
  body::ArmsOver(cr, parts);
}

// ---------------------------------------------------------------------------
// [SECTION] Dresses

void DrawDress(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Cloth cloth;
    Neck neck;
    double waist, hem, wide;
    Hem style;
    double sleeve;  // arm parameter where sleeves end, 0 for none
    bool puff;
  };
  // `waist` is where bodice and skirt meet: 566 on all rows but the fifth, which is cut high at
  // 480.
  const std::array<Look, 12> looks = {{
      {{Hex(0xFFA8D0), Hex(0xFFFFFF), Print::Glitter, 0.6}, Neck::Sweetheart, 566, 1390, 265, Hem::Scallop, 0, false},
      {{Hex(0x26222C)}, Neck::Straps, 566, 880, 150, Hem::Round, 0, false},
      {{Hex(0x7EC8F8), Hex(0xFFFFFF), Print::Dots, 0.8}, Neck::Square, 566, 960, 190, Hem::Round, 0.16, true},
      {{Hex(0xD8203A)}, Neck::OffShoulder, 566, 1400, 120, Hem::Round, 0, false},
      {{Hex(0xFFE07A)}, Neck::Round, 480, 830, 175, Hem::Round, 0.18, true},
      {{Hex(0xC8A8F8), Hex(0xF4E8FF), Print::Stripes, 2.6}, Neck::V, 566, 1300, 205, Hem::Scallop, 0, false},
      {{Hex(0x9FE8D0)}, Neck::Straps, 566, 1080, 150, Hem::Slant, 0, false},
      {{Hex(0xFFFFFF), Hex(0xFF7A6A), Print::Stripes, 0.9}, Neck::Boat, 566, 880, 130, Hem::Straight, 0.22, false},
      {{Hex(0x4A2A8A), Hex(0xFFF4A0), Print::Stars, 0.9}, Neck::Halter, 566, 1000, 200, Hem::Zigzag, 0, false},
      {{Hex(0xFF9A50), Hex(0xFFFFFF), Print::Flowers, 0.9}, Neck::V, 566, 980, 180, Hem::Slant, 0.14, false},
      {{Hex(0xE8B84A), Hex(0xFFF4C0), Print::Glitter, 1.0}, Neck::Strapless, 566, 760, 140, Hem::Zigzag, 0, false},
      {{Hex(0x1F7F86)}, Neck::High, 566, 1150, 175, Hem::Round, 0.95, false},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // The bodice reaches 10 below the waist, so it overlaps the skirt and no skin shows between
  // them.
  std::vector<Pt> bodice = TopShell(l.neck, l.waist + 10, 3);
  std::vector<Pt> skirt;
  if (index == 4) {
    // Mermaid: tight to the knee, then a flounce.
    skirt = {{kCx - body::TorsoHalf(l.waist) - 4, l.waist}, {kCx - 108, body::kHipY}, {kCx - 92, 960},
             {kCx - 150, 1260}, {kCx - l.wide - 60, 1400}, {kCx - 60, 1418}, {kCx, 1412}, {kCx + 60, 1418},
             {kCx + l.wide + 60, 1400}, {kCx + 150, 1260}, {kCx + 92, 960}, {kCx + 108, body::kHipY},
             {kCx + body::TorsoHalf(l.waist) + 4, l.waist}};
  } else {
    skirt = SkirtShell(l.waist, l.hem, l.wide, l.style);
  }
  // The order is fixed: bodice, skirt, then any sleeves. The end of the function takes everything
  // from the third entry on as sleeves.
  std::vector<Path> parts = {[=] { Smooth(cr, bodice); }, [=] { Smooth(cr, skirt); }};
  for (int side : {-1, 1}) {
    if (l.sleeve > 0) parts.push_back(l.puff ? Puff(cr, side, l.sleeve, 14) : Sleeve(cr, side, l.sleeve, 6));
  }
  Wear(cr, parts, l.cloth, 60, 330, 580, l.hem + 230);
  // Only the skirt gets folds. Nine gives eight lines for the ball gown of design 1, and six gives
  // five for the others.
  Folds(cr, skirt, l.waist, l.hem, l.wide, index == 1 ? 9 : 6, Dark(l.cloth.color, 0.4));
  // A sash or seam at the waist.
  const Rgb sash = index == 1 ? Hex(0xFFFFFF) : index == 5 ? Hex(0xFF8FB8) : Dark(l.cloth.color, 0.2);
  // Starting 6 above the waist, the band covers the join of bodice and skirt at the sides.
  Waistband(cr, l.waist - 6, 4, sash);
  switch (index) {
    case 1:
      Bow(cr, kCx, l.waist + 2, 22, Hex(0xFFFFFF));
      break;
    case 5:
      Bow(cr, kCx, l.waist + 2, 18, Hex(0xFF8FB8));
      break;
    case 7:
      Shine(cr, kCx - 30, 800, 18, 120, 0.4);
      break;
    case 10:
      Line(cr, {{kCx - 40, 380}, {kCx + 30, 560}}, 2, Dark(l.cloth.color, 0.4));
      Bow(cr, kCx + 60, l.waist + 4, 12, Hex(0xFF9A50));
      break;
    case 12:
      // Design 12 is the one dress with sleeves down to the wrist. The cuff's ease of 8 is more
      // than the sleeve's 6, so it stands out.
      for (int side : {-1, 1}) Cuff(cr, side, l.sleeve, 8, Dark(l.cloth.color, 0.15));
      break;
    default: break;
  }
  // Skips the bodice and the skirt. On a sleeveless dress the range is empty, which gives an empty
  // list.
  std::vector<Path> sleeves(parts.begin() + 2, parts.end());
  // The skirt and the sleeves go in as separate arguments, and the bodice is left out.
  body::ArmsOver(cr, {[=] { Smooth(cr, skirt); }}, sleeves);
}

// ---------------------------------------------------------------------------
// [SECTION] Purses

void DrawPurse(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  // Everything below is measured from the centre of this hand, so the purse moves along if the arm
  // is posed differently.
  const Pt h = body::HandCentre(1);
  const double x = h.x + 4, top = h.y + 42;
  const std::array<Rgb, 12> colors = {Hex(0xFF8CC6), Hex(0x26222C), Hex(0xE02840), Hex(0xE0C080),
                                      Hex(0x5A8FE0), Hex(0xFFFFFF), Hex(0x9B5CE0), Hex(0x8FE3C8),
                                      Hex(0xF0A040), Hex(0xE8B84A), Hex(0xFFB8D8), Hex(0xC3A6F0)};
  const Rgb c = colors[static_cast<size_t>(index - 1)];
  // The handle or chain, from the hand to the bag.
  cairo_move_to(cr, x - 26, top + 6);
  // The curve's middle lies at a quarter of top + 6 plus three quarters of h.y - 30, which comes
  // to h.y - 10.5, so the handle passes just above the centre of the hand. Its ends reach 6 into
  // most bags and are covered by them.
  cairo_curve_to(cr, x - 26, h.y - 30, x + 26, h.y - 30, x + 26, top + 6);
  if (index == 2 || index == 10) {
    const double dash[] = {5, 4};
    // The dashes make the handle look like chain links. They are switched off again below, before
    // the bag is outlined.
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, 5, Hex(0xF0C040));
    cairo_set_dash(cr, nullptr, 0, 0);
  } else {
    // The path is kept after the wide dark stroke so that the narrower coloured one can follow the
    // same line.
    StrokeKeep(cr, 8, kOutline);
    Stroke(cr, 4, Dark(c, 0.2));
  }
  std::vector<Path> bag;
  switch (index) {
    case 3:
      bag = {[=] { Heart(cr, x, top + 46, 50); }};
      break;
    case 5:
      bag = {[=] { Star(cr, x, top + 52, 62, 30, 5); }};
      break;
    case 7:
      bag = {[=] {
        cairo_move_to(cr, x - 40, top);
        cairo_line_to(cr, x + 40, top);
        cairo_curve_to(cr, x + 52, top + 60, x + 50, top + 110, x, top + 112);
        cairo_curve_to(cr, x - 50, top + 110, x - 52, top + 60, x - 40, top);
        cairo_close_path(cr);
      }};
      break;
    case 8:
      bag = {[=] {
        cairo_move_to(cr, x - 56, top + 80);
        cairo_curve_to(cr, x - 56, top - 10, x + 56, top - 10, x + 56, top + 80);
        cairo_close_path(cr);
      }};
      break;
    case 11:
      bag = {[=] {
        Ellipse(cr, x, top + 52, 50, 48);
        Ellipse(cr, x - 34, top + 10, 14, 14);
        Ellipse(cr, x + 34, top + 10, 14, 14);
      }};
      break;
    case 2:
    case 10:
      bag = {[=] {
        cairo_rectangle(cr, x - 58, top + 10, 116, 62);
      }};
      break;
    default: {
      // Shared by designs 1, 4, 6, 9 and 12. Most widen from 40 at the top to 56 below, while
      // design 6 stays at 50 throughout.
      const double tw = index == 6 ? 50 : 40, bw = index == 6 ? 50 : 56, hgt = index == 4 ? 86 : 80;
      bag = {[=] {
        cairo_move_to(cr, x - tw, top);
        cairo_line_to(cr, x + tw, top);
        cairo_curve_to(cr, x + bw, top + hgt * 0.5, x + bw + 4, top + hgt, x + bw - 8, top + hgt);
        cairo_line_to(cr, x - bw + 8, top + hgt);
        cairo_curve_to(cr, x - bw - 4, top + hgt, x - bw, top + hgt * 0.5, x - tw, top);
        cairo_close_path(cr);
      }};
      break;
    }
  }
  // Plain cloth unless one of the lines below replaces it. The print scales are mostly small
  // because the bag is small too.
  Cloth cloth{c};
  if (index == 2) cloth = {c, Hex(0x4A4450), Print::Mesh, 1.2};
  if (index == 4) cloth = {c, Hex(0xB08850), Print::Plaid, 0.4};
  if (index == 9) cloth = {c, Hex(0x5A3420), Print::Dots, 0.5};
  if (index == 10) cloth = {c, Hex(0xFFF4C0), Print::Glitter, 0.5};
  if (index == 12) cloth = {c, Hex(0xFFFFFF), Print::Hearts, 0.7};
  Wear(cr, bag, cloth, x - 60, top - 20, x + 60, top + 130);
  switch (index) {
    case 1:
    case 6:
    case 12:
      Line(cr, {{x - 40, top + 16}, {x, top + 26}, {x + 40, top + 16}}, 2, Dark(c, 0.35));
      Button(cr, x, top + 26, 6, Hex(0xF0C040));
      break;
    case 3:
      Shine(cr, x - 18, top + 28, 10, 8, 0.8);
      break;
    case 7:
      Line(cr, {{x - 40, top + 10}, {x + 40, top + 10}}, 3, Hex(0xF4D0FF));
      break;
    case 8:
      Line(cr, {{x - 56, top + 80}, {x, top + 20}, {x + 56, top + 80}}, 1.6, Dark(c, 0.3));
      break;
    case 11:
      // Two eyes and a small heart form a face. They go on after Wear, which would paint over
      // them.
      Ellipse(cr, x - 16, top + 46, 4, 5);
      Ellipse(cr, x + 16, top + 46, 4, 5);
      Set(cr, kOutline);
      cairo_fill(cr);
      Heart(cr, x, top + 60, 6);
      Set(cr, Hex(0xFF6FA8));
      cairo_fill(cr);
      break;
    case 10:
    case 2:
      Line(cr, {{x - 58, top + 30}, {x, top + 44}, {x + 58, top + 30}}, 2, Dark(c, 0.4));
      Gem(cr, x, top + 44, 8, Hex(0xF0C040));
      break;
    default: break;
  }
  // The fingers close over the handle.
  if (body::ItemAlone::Active()) return;
  // Painted last, over the handle, and placed from the hand centre as the bag is, so that the grip
  // stays in line with both.
  cairo_move_to(cr, h.x - 14, h.y - 6);
  cairo_curve_to(cr, h.x - 12, h.y + 22, h.x + 14, h.y + 24, h.x + 16, h.y - 4);
  cairo_curve_to(cr, h.x + 6, h.y + 4, h.x - 6, h.y + 4, h.x - 14, h.y - 6);
  cairo_close_path(cr);
  Set(cr, kSkin);
  cairo_fill_preserve(cr);
  Stroke(cr, kLine * 0.8);
}

// ---------------------------------------------------------------------------
// [SECTION] Blouses

void DrawBlouse(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Cloth cloth;
    Neck neck;
    double hem;
    double sleeve;
    bool puff;
  };
  // A `sleeve` of 0 means none; values near 0.2 are short sleeves, and those above 0.9 reach the
  // wrist.
  const std::array<Look, 12> looks = {{
      {{Hex(0xFFFFFF)}, Neck::Round, 610, 0.18, false},
      {{Hex(0xFFB8D8)}, Neck::Square, 600, 0.2, true},
      {{Hex(0xFFFFFF), Hex(0x2E5AAC), Print::Stripes, 0.8}, Neck::Boat, 620, 0.92, false},
      {{Hex(0xFFE04A)}, Neck::Straps, 605, 0, false},
      {{Hex(0xE8384F)}, Neck::OffShoulder, 520, 0.2, true},
      {{Hex(0xD9C8FF)}, Neck::V, 615, 0.92, false},
      {{Hex(0x5FC08A)}, Neck::Round, 600, 0.95, false},
      {{Hex(0xFF9A50)}, Neck::Straps, 600, 0, false},
      {{Hex(0x26222C)}, Neck::High, 615, 0.92, false},
      {{Hex(0x8FE3C8), Hex(0xFFFFFF), Print::Dots, 0.6}, Neck::V, 530, 0.16, false},
      {{Hex(0xF4E6D0)}, Neck::Round, 625, 0.94, false},
      {{Hex(0x9B5CE0), Hex(0xFFE066), Print::Stars, 0.7}, Neck::Round, 605, 0.2, false},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // The ease is larger for the two thick tops: 10 for the knitted one and 9 for the hoodie,
  // against 5 for the others.
  const double extra = index == 11 ? 10 : index == 7 ? 9 : 5;
  const auto shell = TopShell(l.neck, l.hem, extra, 4);
  std::vector<Path> parts = {[=] { Smooth(cr, shell); }};
  for (int side : {-1, 1}) {
    // Straight sleeves are 2 looser than the body of the blouse. The cuffs below use the same
    // extra + 2, so they fit over them.
    if (l.sleeve > 0) parts.push_back(l.puff ? Puff(cr, side, l.sleeve, 16) : Sleeve(cr, side, l.sleeve, extra + 2));
  }
  Cloth cloth = l.cloth;
  // The table gives design 11 a plain colour, and the knit is added here on a copy, since the row
  // itself is const.
  if (index == 11) cloth = {l.cloth.color, kWhite, Print::Knit, 1.0};
  Wear(cr, parts, cloth, 150, 320, 490, l.hem + 40);
  switch (index) {
    case 1:
      Heart(cr, kCx, 470, 22);
      Set(cr, Hex(0xFF6F9F));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.7);
      break;
    case 6:
      // A shirt collar and buttons.
      for (int side : {-1, 1}) {
        // Each half of the collar is a triangle from the side of the neck to near the middle and
        // back out; the side factor mirrors it.
        cairo_move_to(cr, kCx + side * 30, 340);
        cairo_line_to(cr, kCx + side * 4, 420);
        cairo_line_to(cr, kCx + side * 44, 388);
        cairo_close_path(cr);
        Set(cr, Light(l.cloth.color, 0.4));
        cairo_fill_preserve(cr);
        Stroke(cr, kLine * 0.8);
        Cuff(cr, side, l.sleeve, extra + 2, Light(l.cloth.color, 0.4));
      }
      // The buttons sit at 450, 492, 534 and 576, all above the hem at 615.
      for (int i = 0; i < 4; ++i) Button(cr, kCx, 450 + i * 42, 4.5, kWhite);
      break;
    case 7:
      // Hoodie pocket and strings.
      cairo_move_to(cr, kCx - 60, 600);
      cairo_line_to(cr, kCx - 44, 540);
      cairo_line_to(cr, kCx + 44, 540);
      cairo_line_to(cr, kCx + 60, 600);
      Stroke(cr, kLine * 0.8);
      Line(cr, {{kCx - 14, 360}, {kCx - 16, 430}}, 3, kWhite);
      Line(cr, {{kCx + 14, 360}, {kCx + 16, 430}}, 3, kWhite);
      for (int side : {-1, 1}) Cuff(cr, side, l.sleeve, extra + 2, Dark(l.cloth.color, 0.15));
      break;
    case 8:
      // Ruffles across the chest.
      for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
          // With y pointing down, the arc from 0 to pi is the lower half of a circle. A radius of
          // 15 at a step of 30 makes neighbours touch, so each row reads as one ruffle. Stroking
          // them singly avoids connecting lines.
          cairo_arc(cr, kCx - 75 + i * 30, 440 + row * 34, 15, 0, kPi);
          Stroke(cr, 2, Dark(l.cloth.color, 0.35), 0.7);
        }
      break;
    case 9:
      for (int i = 0; i < 3; ++i) Line(cr, {{kCx - 22, 316 + i * 9.0}, {kCx + 22, 316 + i * 9.0}}, 1.5, Hex(0x4A4450));
      break;
    case 10:
      // The blouse ends at 530, and the bow in its own colour looks like a knot tied at the hem.
      Bow(cr, kCx, l.hem - 10, 18, l.cloth.color);
      break;
    case 2:
      Bow(cr, kCx, 392, 14, Hex(0xFFFFFF));
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Jackets

void DrawJacket(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  struct Look {
    Cloth cloth;
    double hem;
    double sleeve;
    double open;  // half width of the gap in front at the hem
    Rgb trim;
  };
  const std::array<Look, 12> looks = {{
      {{Hex(0x5A86C8)}, 640, 0.93, 46, Hex(0xF0B040)},
      {{Hex(0x2A2530)}, 620, 0.93, 34, Hex(0xC8C8D0)},
      {{Hex(0xFF8CC0)}, 700, 0.92, 50, Hex(0xFFFFFF)},
      {{Hex(0xF4E6D0), kWhite, Print::Knit, 1.0}, 780, 0.94, 40, Hex(0xC09060)},
      {{Hex(0x4F7A4A)}, 600, 0.93, 40, Hex(0xE89A40)},
      {{Hex(0xE0303F), kWhite, Print::Quilt, 1.0}, 640, 0.93, 30, Hex(0xFFFFFF)},
      {{Hex(0xD8B88A)}, 1060, 0.93, 70, Hex(0x8A6A44)},
      {{Hex(0xC3A6F0)}, 470, 0.3, 70, Hex(0xFFFFFF)},
      {{Hex(0x24336E)}, 630, 0.93, 40, Hex(0xFFFFFF)},
      {{Hex(0xFBF6F0)}, 900, 0.93, 46, Hex(0xE8DCCF)},
      {{Hex(0xFFD83A)}, 830, 0.93, 36, Hex(0x2A2530)},
      {{Hex(0x8A3A7A), Hex(0xFFB8D8), Print::Flowers, 1.0}, 760, 0.7, 80, Hex(0xFFB8D8)},
  }};
  const Look& l = looks[static_cast<size_t>(index - 1)];
  // Designs 6 and 10 are padded and get an ease of 16 instead of 11.
  const double extra = index == 10 || index == 6 ? 16 : 11;
  // Each row has a sleeve above 0, so the list ends up as panel, sleeve, panel, sleeve. The
  // two-colour design and the last call pick their pieces by these positions.
  std::vector<Path> parts;
  for (int side : {-1, 1}) {
    // One front panel: from the shoulder down the side to the hem, back up
    // along the opening and the lapel to the neck.
    std::vector<Pt> panel;
    const Pt tip = body::Shoulder(side, 1.0), mid = body::Shoulder(side, 0.5);
    panel.push_back({mid.x, mid.y - 4});
    panel.push_back({tip.x + side * extra, tip.y});
    // Only long coats flare, by a quarter of what the hem lies below 700: 90 at 1060, 50 at 900
    // and nothing up to 800.
    const double flare = l.hem > 800 ? (l.hem - 700) * 0.25 : 0;
    for (double y = 440; y <= l.hem; y += 40) {
      // The flare grows evenly from the waist down. As in TopShell, the torso width is held at its
      // 744 value further below.
      const double f = y > body::kWaistY ? flare * (y - body::kWaistY) / (l.hem - body::kWaistY) : 0;
      panel.push_back({kCx + side * (body::TorsoHalf(std::min(y, 744.0)) + extra + f), y});
    }
    const double fb = flare;
    // The loop moves in steps of 40 and can stop short: for a hem of 620 it ends at 600, and this
    // point adds the real hem.
    panel.push_back({kCx + side * (body::TorsoHalf(std::min(l.hem, 744.0)) + extra + fb), l.hem});
    panel.push_back({kCx + side * l.open, l.hem + 6});
    // The gap in front narrows on the way up: `open` at the hem, 0.6 of it at 520 and 24 at 420,
    // before it runs along the neck.
    panel.push_back({kCx + side * (l.open * 0.6), 520});
    panel.push_back({kCx + side * 24, 420});
    panel.push_back({kCx + side * 28, 344});
    parts.push_back([=] { Smooth(cr, panel); });
    if (l.sleeve > 0) {
      if (index == 12) {
        parts.push_back([=] {
          const Limb arm = body::Arm(side);
          // A wide sleeve that keeps opening: 22 wider than the arm at the shoulder and 22 + 35 =
          // 57 wider at its end at 0.7.
          LimbPathFlared(cr, arm, 0, l.sleeve, [&](double t) { return arm.At(t).w + 22 + 50 * t; });
        });
      } else {
        parts.push_back(Sleeve(cr, side, l.sleeve, extra));
      }
    }
  }
  if (index == 9) {
    // Varsity: body and sleeves in two colours.
    Wear(cr, {parts[0], parts[2]}, l.cloth, 130, 320, 510, l.hem + 40);
    Wear(cr, {parts[1], parts[3]}, {l.trim}, 130, 320, 510, l.hem + 40);
  } else {
    Wear(cr, parts, l.cloth, 130, 320, 510, l.hem + 40);
  }
  for (int side : {-1, 1}) {
    // Lapels.
    if (index == 2 || index == 3 || index == 7 || index == 10) {
      std::vector<Pt> lapel = {{kCx + side * 28, 344}, {kCx + side * 60, 360}, {kCx + side * 50, 420},
                               {kCx + side * 36, 500}, {kCx + side * 26, 430}};
      Smooth(cr, lapel);
      Set(cr, index == 10 ? l.trim : Dark(l.cloth.color, 0.15));
      cairo_fill_preserve(cr);
      Stroke(cr, kLine * 0.8);
    }
    // Designs 8 and 12 end at 0.3 and 0.7 and get no cuff. Ribbed cuffs take the trim colour.
    if (l.sleeve > 0.8) {
      const bool rib = index == 5 || index == 9 || index == 11;
      Cuff(cr, side, l.sleeve, extra, rib ? l.trim : Dark(l.cloth.color, 0.15));
    }
  }
  switch (index) {
    case 1:
      for (int side : {-1, 1}) {
        Seam(cr, {{kCx + side * 40, 470}, {kCx + side * 90, 470}}, l.trim);
        Seam(cr, {{kCx + side * 44, 600}, {kCx + side * 98, 600}}, l.trim);
        Button(cr, kCx + side * 60, 480, 4, l.trim);
      }
      break;
    case 2:
      Line(cr, {{kCx - 30, 420}, {kCx - 24, 620}}, 3, l.trim);
      for (int side : {-1, 1}) Line(cr, {{kCx + side * 50, 560}, {kCx + side * 90, 550}}, 2.5, l.trim);
      break;
    case 3:
    case 4:
    case 10:
      // All three buttons share one x, at heights 540, 590 and 640, beside the opening and not on
      // it.
      for (int i = 0; i < 3; ++i) Button(cr, kCx - 38 + i * 0.0, 540 + i * 50, 6, l.trim);
      break;
    case 5:
    case 9:
      // The ribbed hem: the band starts 20 above the hem and takes the jacket's own ease.
      Waistband(cr, l.hem - 20, extra, l.trim);
      if (index == 9) {
        // If this font is not installed, another one is substituted and the letter may look
        // different. The point set below is the left end of the baseline, not the upper corner.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 40);
        cairo_move_to(cr, kCx - 100, 500);
        Set(cr, l.trim);
        cairo_show_text(cr, "G");
      }
      break;
    case 6:
      Line(cr, {{kCx - 32, 350}, {kCx - 30, 640}}, 2, l.trim);
      break;
    case 7:
      // A belt, 2 looser than the coat so that it shows on top of it.
      Waistband(cr, 560, extra + 2, l.trim);
      Button(cr, kCx - 50, 570, 7, Hex(0xF0C040));
      break;
    case 11:
      for (int i = 0; i < 4; ++i) Button(cr, kCx - 30, 470 + i * 80, 7, l.trim);
      break;
    default: break;
  }
  if (index == 10) {
    // Fluffy edges.
    for (int i = 0; i < 30; ++i) {
      // Thirty tufts at steps of 18 run from 360 to 882, which fits the hem at 900. The break
      // would stop them early on a shorter coat.
      const double y = 360 + i * 18;
      if (y > l.hem) break;
      for (int side : {-1, 1}) {
        // The tufts move outwards along the opening: 30 from the middle at 360, and 30 + 46 = 76
        // at the hem.
        Ellipse(cr, kCx + side * (l.open * (y - 360) / (l.hem - 360) + 30), y, 10, 10);
        Set(cr, kWhite);
        cairo_fill_preserve(cr);
        Stroke(cr, 1.2, Hex(0xD8CCC0));
      }
    }
  }
  std::vector<Path> sleeves;
  // Sleeves are passed only when both exist, which the count of four pieces shows.
  if (parts.size() == 4) sleeves = {parts[1], parts[3]};
  // The front panels are the first and third pieces; the sleeves go in separately, as for the
  // dresses.
  body::ArmsOver(cr, {parts[0], parts[2]}, sleeves);
}

// ---------------------------------------------------------------------------
// [SECTION] Necklaces

void DrawNecklace(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  const Rgb gold = Hex(0xF0C040), silver = Hex(0xDDE2EA);
  // A cubic curve hanging from two fixed points on the neck. Both control points lie `depth`
  // lower, so the chain itself reaches down 0.75 of that. The outline is 2.4 wider, an edge of 1.2
  // on both sides.
  auto chain = [&](double depth, Rgb c, double w) {
    cairo_move_to(cr, kCx - 30, 344);
    cairo_curve_to(cr, kCx - 26, 344 + depth, kCx + 26, 344 + depth, kCx + 30, 344);
    StrokeKeep(cr, w + 2.4, kOutline);
    Stroke(cr, w, c);
  };
  // Places beads along the curve that `chain` would draw, by working out the same cubic at even
  // steps. It draws n + 1 beads, one at each end, and cycles through `cs`, which must hold at
  // least one colour.
  auto beads = [&](double depth, double r, const std::vector<Rgb>& cs, int n) {
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double u = 1 - t;
      const double x = u * u * u * (kCx - 30) + 3 * u * u * t * (kCx - 26) + 3 * u * t * t * (kCx + 26) +
                       t * t * t * (kCx + 30);
      const double y = u * u * u * 344 + 3 * u * u * t * (344 + depth) + 3 * u * t * t * (344 + depth) +
                       t * t * t * 344;
      Ellipse(cr, x, y, r, r);
      FillR(cr, x - r * 0.3, y - r * 0.3, r * 1.3, Light(cs[static_cast<size_t>(i) % cs.size()], 0.6),
            cs[static_cast<size_t>(i) % cs.size()]);
      Stroke(cr, 1.0);
    }
  };
  // The lowest point of a chain of depth 60, which is 389. It holds only for that depth; designs
  // with another one work out their own.
  const double bottom = 344 + 0.75 * 60;
  switch (index) {
    case 1:
      chain(60, gold, 2);
      Heart(cr, kCx, bottom + 10, 11);
      FillR(cr, kCx - 3, bottom + 6, 14, Hex(0xFFB0C8), Hex(0xE0305A));
      Stroke(cr, 1.4);
      break;
    case 2:
      beads(60, 4.4, {Hex(0xFFFDF6)}, 16);
      break;
    case 3:
      cairo_move_to(cr, kCx - 24, 322);
      // A choker, higher than the chains: it starts at 322 and passes 328 in the middle. Design 8
      // uses the same curve.
      cairo_curve_to(cr, kCx - 12, 330, kCx + 12, 330, kCx + 24, 322);
      StrokeKeep(cr, 12, kOutline);
      Stroke(cr, 9, Hex(0x26222C));
      Ellipse(cr, kCx, 330, 7, 9);
      FillR(cr, kCx, 328, 9, Hex(0xFFF0E8), Hex(0xF0B8A8));
      Stroke(cr, 1.4, gold);
      break;
    case 4:
      chain(70, silver, 2);
      // This chain is 70 deep, so it ends at 396.5 and the star is centred 10 below that.
      Star(cr, kCx, 344 + 0.75 * 70 + 10, 13, 6, 5);
      FillR(cr, kCx - 3, 394, 14, kWhite, silver);
      Stroke(cr, 1.4);
      break;
    case 5:
      beads(54, 5, {Hex(0xFF6B6B), Hex(0xFFD93D), Hex(0x69DB7C), Hex(0x4DABF7), Hex(0xB197FC)}, 14);
      break;
    case 6:
      chain(40, gold, 1.8);
      chain(64, gold, 1.8);
      chain(88, gold, 1.8);
      // The deepest of the three chains reaches 0.75 * 88 = 66 down, and the dot sits on that
      // point.
      Ellipse(cr, kCx, 344 + 66, 5, 5);
      Set(cr, gold);
      cairo_fill(cr);
      break;
    case 7:
      chain(60, silver, 1.8);
      Gem(cr, kCx, bottom + 14, 12, Hex(0x4DABF7));
      break;
    case 8:
      cairo_move_to(cr, kCx - 24, 322);
      cairo_curve_to(cr, kCx - 12, 330, kCx + 12, 330, kCx + 24, 322);
      StrokeKeep(cr, 11, kOutline);
      Stroke(cr, 8, Hex(0xFF8FB8));
      Bow(cr, kCx, 330, 12, Hex(0xFF8FB8));
      break;
    case 9:
      chain(66, gold, 2);
      // A depth of 66 ends close to 50 down. Adding the pendant's own half height of 14 makes its
      // upper edge touch the chain.
      Ellipse(cr, kCx, 344 + 50 + 14, 11, 14);
      FillR(cr, kCx - 3, 400, 16, Hex(0xFFF0A0), gold);
      Stroke(cr, 1.4);
      Heart(cr, kCx, 409, 4);
      Set(cr, Hex(0xB07820));
      cairo_fill(cr);
      break;
    case 10:
      for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        // 4 * t * (1 - t) is 1 in the middle and 0 at the ends, so the flowers hang from 346 at
        // the sides to 391 in the centre.
        const double x = kCx - 34 + 68 * t, y = 344 + 60 * 4 * t * (1 - t) * 0.75 + 2;
        for (int k = 0; k < 5; ++k) {
          const double a = k * 2 * kPi / 5;
          Ellipse(cr, x + 4.5 * std::cos(a), y + 4.5 * std::sin(a), 3.8, 3.8);
        }
        Set(cr, i % 2 ? Hex(0xFFFFFF) : Hex(0xFF8FB8));
        cairo_fill(cr);
        Ellipse(cr, x, y, 2.4, 2.4);
        Set(cr, Hex(0xFFD93D));
        cairo_fill(cr);
      }
      break;
    case 11:
      chain(50, gold, 2.4);
      Gem(cr, kCx - 16, 380, 8, Hex(0x2EBE6A));
      Gem(cr, kCx + 16, 380, 8, Hex(0x2EBE6A));
      Gem(cr, kCx, 392, 11, Hex(0x2EBE6A));
      break;
    case 12: {
      chain(64, silver, 1.8);
      const double cy = 344 + 48 + 12;
      cairo_arc(cr, kCx, cy, 12, 0, 2 * kPi);
      // Starts the second circle on its own, without a line from the end of the first.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, kCx + 6, cy - 3, 10, 2 * kPi, 0);
      // Under this rule the area that both circles share counts as outside and stays empty, which
      // gives the moon its bite.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      FillR(cr, kCx - 4, cy, 14, Hex(0xFFFDE0), Hex(0xF0D060));
      Stroke(cr, 1.2);
      // The fill rule stays on the context, and the overlapping pieces elsewhere rely on the
      // winding rule, so it is put back.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Tiaras

void DrawTiara(cairo_t* cr, int index) {
  if (!Valid(index)) return;
  const Rgb gold = Hex(0xF0C040), silver = Hex(0xDDE2EA), rose = Hex(0xF4B0A0);
  const double cy = 88;  // the band rests on the hair across the crown
  // The height of the band at x, highest in the middle: 48 there and about 77 at 78 to either
  // side. All parts that sit on the band take their y from here, so a change of curve moves them
  // together.
  auto arcY = [&](double x) { return cy - 40 + 0.0048 * (x - kCx) * (x - kCx); };
  auto band = [&](Rgb c, double w) {
    cairo_move_to(cr, kCx - 78, arcY(kCx - 78));
    for (int i = 1; i <= 12; ++i) {
      // Twelve straight pieces, each 13 wide, are short enough to look like a curve.
      const double x = kCx - 78 + 156 * i / 12.0;
      cairo_line_to(cr, x, arcY(x));
    }
    StrokeKeep(cr, w + 3, kOutline);
    Stroke(cr, w, c);
  };
  // Points rising from the band; heights by position from the middle.
  auto peaks = [&](Rgb c, int n, double tall, int kind) {
    for (int i = 0; i < n; ++i) {
      // A single peak goes in the middle; the special case avoids dividing by zero.
      const double u = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
      const double x = kCx - 64 + 128 * u;
      const double y = arcY(x);
      // Full height in the middle and 0.45 of it at the ends: a `tall` of 34 gives 34 and 15.3.
      const double h = tall * (1 - 0.55 * std::abs(u - 0.5) * 2);
      switch (kind) {
        case 0:  // spikes
          cairo_move_to(cr, x - 10, y);
          cairo_curve_to(cr, x - 6, y - h * 0.5, x - 2, y - h * 0.8, x, y - h);
          cairo_curve_to(cr, x + 2, y - h * 0.8, x + 6, y - h * 0.5, x + 10, y);
          cairo_close_path(cr);
          break;
        case 1:  // hearts
          Heart(cr, x, y - h * 0.5, h * 0.45);
          break;
        case 2:  // stars
          Star(cr, x, y - h * 0.5, h * 0.5, h * 0.22, 5);
          break;
        default:  // loops
          Ellipse(cr, x, y - h * 0.45, h * 0.28, h * 0.45);
          break;
      }
      FillR(cr, x - 3, y - h * 0.6, h, Light(c, 0.6), c);
      Stroke(cr, 1.6);
    }
  };
  switch (index) {
    case 1:
      band(silver, 5);
      peaks(silver, 5, 34, 0);
      for (int i = 0; i < 5; ++i) {
        // Steps of 32 from -64 are the same places that five peaks take, so one gem sits at the
        // foot of each.
        const double x = kCx - 64 + 32 * i;
        Gem(cr, x, arcY(x) - 6, 5, Hex(0xFF6FA8));
      }
      break;
    case 2: {
      // A small golden crown.
      std::vector<Pt> crown = {{kCx - 46, 70}, {kCx - 50, 28}, {kCx - 26, 50}, {kCx, 14},
                               {kCx + 26, 50}, {kCx + 50, 28}, {kCx + 46, 70}};
      Smooth(cr, crown);
      FillV(cr, Hex(0xFFE890), gold, 14, 70);
      Stroke(cr, kLine);
      Gem(cr, kCx, 56, 7, Hex(0xE02840));
      Gem(cr, kCx - 30, 60, 5, Hex(0x4DABF7));
      Gem(cr, kCx + 30, 60, 5, Hex(0x4DABF7));
      for (double x : {kCx - 50, kCx, kCx + 50}) {
        // The list holds kCx itself, so the exact comparison works. The balls lie 2 above the
        // crown's points at 14 and 28.
        Ellipse(cr, x, x == kCx ? 12 : 26, 4, 4);
        Set(cr, kWhite);
        cairo_fill_preserve(cr);
        Stroke(cr, 1.2);
      }
      break;
    }
    case 3:
      // A flower crown.
      for (int i = 0; i < 9; ++i) {
        // The leaves come first, nine at steps of 20. The seven flowers at steps of 24 then cover
        // parts of them, so the wreath does not look evenly spaced.
        const double x = kCx - 80 + 20 * i, y = arcY(x);
        Ellipse(cr, x + 8, y + 6, 9, 4.5);
        Set(cr, Hex(0x69C37C));
        cairo_fill_preserve(cr);
        Stroke(cr, 1);
      }
      for (int i = 0; i < 7; ++i) {
        const double x = kCx - 72 + 24 * i, y = arcY(x) - 4;
        const Rgb pc = i % 2 ? Hex(0xFFFFFF) : Hex(0xFF8FB8);
        for (int k = 0; k < 5; ++k) {
          const double a = k * 2 * kPi / 5;
          Ellipse(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 6.5, 6.5);
        }
        Set(cr, pc);
        cairo_fill_preserve(cr);
        Stroke(cr, 1.2);
        // The centre is drawn after the petals because it hides the outlines where they cross in
        // the middle.
        Ellipse(cr, x, y, 4, 4);
        Set(cr, Hex(0xFFD93D));
        cairo_fill(cr);
      }
      break;
    case 4:
      band(rose, 5);
      peaks(rose, 3, 36, 1);
      break;
    case 5:
      band(gold, 5);
      peaks(gold, 5, 32, 2);
      break;
    case 6:
      band(silver, 3);
      for (int i = 0; i <= 16; ++i) {
        // Seventeen pearls, 9 apart, cover -72 to 72. Each is 9 across, so they just touch along a
        // level stretch of the band.
        const double x = kCx - 72 + 9 * i, y = arcY(x) - 3;
        Ellipse(cr, x, y, 4.5, 4.5);
        FillR(cr, x - 1.5, y - 1.5, 5, kWhite, Hex(0xF4EEDC));
        Stroke(cr, 1);
      }
      peaks(Hex(0xFFFDF6), 3, 26, 3);
      break;
    case 7:
      band(Hex(0xBFE8FF), 4);
      for (int i = 0; i < 3; ++i) {
        // The middle snowflake is the large one, with arms of 18 against 12, and it stands higher
        // to match.
        const double x = kCx - 50 + 50 * i, y = arcY(x) - (i == 1 ? 28 : 16);
        // Three lines through the centre, 60 degrees apart, make the six arms.
        for (int k = 0; k < 3; ++k) {
          const double a = k * kPi / 3;
          cairo_move_to(cr, x - (i == 1 ? 18 : 12) * std::cos(a), y - (i == 1 ? 18 : 12) * std::sin(a));
          cairo_line_to(cr, x + (i == 1 ? 18 : 12) * std::cos(a), y + (i == 1 ? 18 : 12) * std::sin(a));
        }
        StrokeKeep(cr, 6, kOutline);
        Stroke(cr, 3.5, Hex(0xBFE8FF));
        Gem(cr, x, y, 4, Hex(0x4DABF7));
      }
      break;
    case 8:
      // Butterfly headband.
      band(Hex(0x9B5CE0), 5);
      for (int side : {-1, 1}) {
        // Both wings start from the same off-centre point, 40 to one side; only the offsets are
        // mirrored. The body is drawn after the loop to cover the seam between them.
        const double x = kCx + 40, y = arcY(kCx + 40) - 12;
        Ellipse(cr, x + side * 13, y - 8, 13, 15);
        Ellipse(cr, x + side * 10, y + 10, 9, 10);
        FillR(cr, x + side * 10, y, 20, Hex(0xFFE0FF), Hex(0xC06AE0));
        Stroke(cr, 1.6);
      }
      Ellipse(cr, kCx + 40, arcY(kCx + 40) - 10, 3, 14);
      Set(cr, kOutline);
      cairo_fill(cr);
      break;
    case 9:
      // Cat ears.
      band(Hex(0x2A2530), 6);
      for (int side : {-1, 1}) {
        const double x = kCx + side * 56, y = arcY(x);
        cairo_move_to(cr, x - 24, y + 2);
        // The tip leans 8 outwards on each side. The pink inner ear follows with a smaller lean of
        // 6, and the dark base goes over the band.
        cairo_line_to(cr, x + side * 8, y - 50);
        cairo_line_to(cr, x + 24, y + 2);
        cairo_close_path(cr);
        Set(cr, Hex(0x2A2530));
        cairo_fill_preserve(cr);
        Stroke(cr, kLine);
        cairo_move_to(cr, x - 12, y - 2);
        cairo_line_to(cr, x + side * 6, y - 34);
        cairo_line_to(cr, x + 12, y - 2);
        cairo_close_path(cr);
        Set(cr, Hex(0xFF9CC8));
        cairo_fill(cr);
      }
      break;
    case 10:
      band(Hex(0xE02840), 7);
      Bow(cr, kCx - 40, arcY(kCx - 40) - 10, 26, Hex(0xE02840));
      break;
    case 11:
      // Golden laurel.
      for (int side : {-1, 1})
        for (int i = 0; i < 6; ++i) {
          const double x = kCx + side * (8 + i * 13), y = arcY(x);
          // Only the building of the leaf is rotated. After the restore the path keeps its tilt,
          // while the gradient and the pen work in plain coordinates. The tilt grows from 0.6 near
          // the middle to 1.2 at the last leaf.
          cairo_save(cr);
          cairo_translate(cr, x, y - 6);
          cairo_rotate(cr, side * (0.6 + i * 0.12));
          Ellipse(cr, 0, 0, 5, 11);
          cairo_restore(cr);
          FillR(cr, x, y - 6, 12, Hex(0xFFF0A0), gold);
          Stroke(cr, 1.2);
        }
      Gem(cr, kCx, arcY(kCx) - 4, 7, Hex(0x2EBE6A));
      break;
    case 12: {
      // Unicorn horn with flowers.
      band(Hex(0xFFB8D8), 5);
      cairo_move_to(cr, kCx - 14, arcY(kCx));
      cairo_line_to(cr, kCx, arcY(kCx) - 70);
      cairo_line_to(cr, kCx + 14, arcY(kCx));
      cairo_close_path(cr);
      FillV(cr, Hex(0xFFF4A0), Hex(0xFFB8D8), arcY(kCx) - 70, arcY(kCx));
      Stroke(cr, kLine * 0.8);
      for (int i = 1; i < 4; ++i) {
        const double y = arcY(kCx) - i * 16;
        // The slanted rings shorten as the horn narrows, with half widths of 9, 6 and 3 at 16, 32
        // and 48 above the band.
        Line(cr, {{kCx - 12 + i * 3, y + 6}, {kCx + 12 - i * 3, y - 2}}, 1.4, Dark(Hex(0xFFB8D8), 0.4));
      }
      for (int side : {-1, 1}) {
        // The flowers go on after the horn, 30 to each side, and take their height from the band.
        const double x = kCx + side * 30, y = arcY(x) - 4;
        for (int k = 0; k < 5; ++k) {
          const double a = k * 2 * kPi / 5;
          Ellipse(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 5.5, 5.5);
        }
        Set(cr, side < 0 ? Hex(0xB197FC) : Hex(0x8FE3C8));
        cairo_fill_preserve(cr);
        Stroke(cr, 1);
      }
      break;
    }
    default: break;
  }
}

}  // namespace artgen::garments
