// The post tablet's pictures: photo backdrops, colour filters, stickers and
// caption pictures, one set for each studio.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "draw.h"
#include "jobs.h"
#include "posts/Captions.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

// Only part of the drawing follows this constant. The backdrops and filters also spell it out as
// 860, and its half as 430, so a new value here would leave those shapes at their old size and
// place.
constexpr int kPhoto = 860;
constexpr int kSticker = 300;
constexpr int kCaptionW = 860;
constexpr int kCaptionH = 200;

// Adds a rectangle to the current path and paints nothing; the caller sets a colour or gradient
// and fills.
void Rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// The gradient runs over exactly the painted height h, so the bottom colour is reached where the
// sky stops. Below h the canvas is untouched, and a scene passing less than kPhoto has to cover
// the rest itself.
void SkyGradient(cairo_t* cr, double h, Rgba top, Rgba bottom) {
  Rect(cr, 0, 0, kPhoto, h);
  gfx::FillLinear(cr, 0, 0, 0, h, top, bottom);
}

// Joins three circles and a rounded base in one path and fills it once. Filled one by one, the
// translucent white would add up where they overlap and show the seams. With the scale s the cloud
// reaches from about x - 40s to x + 133s.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  gfx::Circle(cr, x, y, 40 * s);
  gfx::Circle(cr, x + 45 * s, y - 18 * s, 50 * s);
  gfx::Circle(cr, x + 95 * s, y, 38 * s);
  gfx::RoundRect(cr, x - 20 * s, y, 150 * s, 40 * s, 20 * s);
  gfx::Set(cr, Rgba{1, 1, 1, alpha});
  cairo_fill(cr);
}

// The five petals share one path, so a single radial gradient centred on the flower runs through
// them all. A petal's centre lies 0.55r out and its radius is 0.5r, so its tip is at 1.05r, just
// inside the gradient's 1.1r. With r = 20 that is 21 against 22. The centre disc goes on last to
// cover the inner ends.
void Flower(cairo_t* cr, double x, double y, double r, Rgba petal, Rgba centre, double turn) {
  for (int i = 0; i < 5; ++i) {
    double a = turn + i * 2 * M_PI / 5;
    gfx::Ellipse(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.5, r * 0.5);
  }
  gfx::FillRadial(cr, x, y, r * 1.1, gfx::Lighter(petal, 0.5), petal);
  gfx::Circle(cr, x, y, r * 0.32);
  gfx::Set(cr, centre);
  cairo_fill(cr);
}

// [SECTION] backdrops

void Beach(cairo_t* cr, int variant) {
  // Variant 1 is the sunset here, while City treats variant 0 as the evening, so each studio gets
  // one bright and one dusky picture from these two scenes.
  const bool sunset = variant == 1;
  SkyGradient(cr, 520, sunset ? gfx::Hex(0xb9a2ec) : gfx::Hex(0x8fd0ff),
              sunset ? gfx::Hex(0xffc1a1) : gfx::Hex(0xfff1e6));
  // The sun must be drawn before the sea. At sunset its centre is at y 470 with radius 90, so it
  // reaches down to 560, and the sea painted from y 500 hides the lower part, which makes it look
  // half set.
  const double sx = sunset ? 430 : 660, sy = sunset ? 470 : 150;
  gfx::Circle(cr, sx, sy, 200);
  // The glow fades to zero alpha at the circle's own radius of 200, so no rim shows against the
  // sky.
  gfx::FillRadial(cr, sx, sy, 200, gfx::Hex(0xfff3c4, 0.8), gfx::Hex(0xfff3c4, 0));
  gfx::Circle(cr, sx, sy, sunset ? 90 : 64);
  gfx::FillLinear(cr, 0, sy - 90, 0, sy + 90, gfx::Hex(0xfff6c8),
                    sunset ? gfx::Hex(0xff9fa0) : gfx::Hex(0xffd36b));
  Cloud(cr, 90, 130, 1.0, 0.85);
  Cloud(cr, 520, 250, 0.7, 0.7);
  // Sea with soft waves, then sand.
  Rect(cr, 0, 500, kPhoto, 180);
  gfx::FillLinear(cr, 0, 500, 0, 680, sunset ? gfx::Hex(0x9b8ee0) : gfx::Hex(0x58c2e8),
                    gfx::Hex(0x9fe8e0));
  gfx::Set(cr, Rgba{1, 1, 1, 0.5});
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The seed depends only on the variant, and the draws below come in a fixed order. Redrawn
  // pictures need equal pixels for their encoded files to be reused, so a draw added to the loop
  // changes all later waves.
  gfx::Rng rng(7 + variant);
  for (int i = 0; i < 14; ++i) {
    double x = rng.Uniform(20, 800), y = rng.Uniform(520, 650), w = rng.Uniform(30, 80);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w / 3, y - 6, x + 2 * w / 3, y + 6, x + w, y);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, 680);
  for (int i = 0; i <= 8; ++i) {
    // Steps of 107.5 pixels, each curve ending 10 past its step. The last one ends at 870, beyond
    // the right edge, so the shoreline crosses the whole width before the path turns down to the
    // bottom corners.
    double x = i * kPhoto / 8.0;
    cairo_curve_to(cr, x - 40, 660, x - 20, 700, x + 10, 675);
  }
  cairo_line_to(cr, kPhoto, 860);
  cairo_line_to(cr, 0, 860);
  cairo_close_path(cr);
  gfx::FillLinear(cr, 0, 660, 0, 860, gfx::Hex(0xfff0d6), gfx::Hex(0xffd7ae));
  // Palm tree on the left edge.
  cairo_move_to(cr, 60, 860);
  cairo_curve_to(cr, 90, 700, 110, 520, 170, 330);
  cairo_line_to(cr, 190, 336);
  cairo_curve_to(cr, 140, 520, 120, 700, 110, 860);
  cairo_close_path(cr);
  gfx::Set(cr, gfx::Hex(0xc8956a));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    // Spreads six fronds over a half turn, from -3.34 to -0.2 radians; y grows downwards, so
    // negative sines point up. The extra 60 in ey makes the tips droop. For i = 0 the tip is near
    // (-6, 414), for i = 5 near (366, 366). The outlines collect in one path, filled after the
    // loop.
    double a = -M_PI + i * M_PI / 5 - 0.2;
    double ex = 180 + 190 * std::cos(a), ey = 330 + 120 * std::sin(a) + 60;
    cairo_move_to(cr, 180, 330);
    cairo_curve_to(cr, 180 + 80 * std::cos(a), 300 + 90 * std::sin(a), ex - 30 * std::cos(a),
                   ey - 60, ex, ey);
    cairo_curve_to(cr, ex - 40 * std::cos(a), ey - 20, 180 + 60 * std::cos(a),
                   340 + 60 * std::sin(a), 180, 340);
    cairo_close_path(cr);
  }
  gfx::Set(cr, gfx::Hex(0x5cc79a));
  cairo_fill(cr);
  // Beach umbrella and a starfish on the right.
  cairo_move_to(cr, 735, 600);
  cairo_line_to(cr, 700, 820);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_move_to(cr, 615, 610);
  cairo_curve_to(cr, 640, 520, 800, 500, 860, 600);
  cairo_close_path(cr);
  gfx::FillLinear(cr, 615, 0, 860, 0, pal::kPink, gfx::Hex(0xffb3d1));
  gfx::Star5(cr, 560, 790, 34, 16);
  gfx::Set(cr, gfx::Hex(0xff9f80));
  cairo_fill(cr);
}

// Paints from back to front: sky, sky details, three rows of buildings, pavement, lamps and, in
// the evening, blurred lights over everything. Each layer relies on covering the lower ends of the
// one behind it.
void City(cairo_t* cr, int variant) {
  const bool evening = variant == 0;
  SkyGradient(cr, kPhoto, evening ? gfx::Hex(0x9c86e0) : gfx::Hex(0x9fd6ff),
              evening ? gfx::Hex(0xffb8c8) : gfx::Hex(0xfff4f8));
  if (evening) {
    gfx::Circle(cr, 640, 170, 40);
    gfx::Set(cr, gfx::Hex(0xfff6d8));
    cairo_fill(cr);
    // The stars, and the lights at the end, have generators of their own, so changing how many
    // there are leaves the skyline, which draws from rng, as it was.
    gfx::Rng stars(3);
    for (int i = 0; i < 30; ++i) {
      gfx::Sparkle(cr, stars.Uniform(0, 860), stars.Uniform(0, 300), stars.Uniform(8, 18),
                     Rgba{1, 1, 1, 0.9}, 0.3);
    }
  } else {
    Cloud(cr, 100, 160, 0.9, 0.9);
    Cloud(cr, 560, 110, 1.1, 0.9);
  }
  // Three rows of buildings, farther ones paler.
  gfx::Rng rng(11 + variant);
  const Rgba rows[] = {evening ? gfx::Hex(0xb9a6e8) : gfx::Hex(0xc7dcf5),
                       evening ? gfx::Hex(0x9a86d6) : gfx::Hex(0xf7c5d9),
                       evening ? gfx::Hex(0x7d69bd) : gfx::Hex(0xe69bbf)};
  for (int row = 0; row < 3; ++row) {
    // Each nearer row stands 70 lower, at 620, 690 and 760, and the row * 40 below makes it
    // shorter, so the rows behind stay visible above it. Starting at x = -20 lets the left edge
    // cut through the first building.
    double base = 620 + row * 70;
    double x = -20;
    while (x < kPhoto) {
      double w = rng.Uniform(70, 140), h = rng.Uniform(180, 360) - row * 40;
      // The 300 added to the height carries the wall past the bottom of the picture: even row 0
      // ends at 620 + 300 = 920, beyond 860. Nearer rows and the pavement then cover it, and no
      // gap opens at its foot.
      gfx::RoundRect(cr, x, base - h, w, h + 300, 6);
      gfx::Set(cr, rows[row]);
      cairo_fill(cr);
      if (rng.Int(0, 3) == 0) {  // a spire or rounded roof now and then
        gfx::Circle(cr, x + w / 2, base - h, w / 3);
        gfx::Set(cr, rows[row]);
        cairo_fill(cr);
      }
      for (double wy = base - h + 20; wy < base - 20; wy += 30) {
        // The limit keeps a 12 wide window at least 8 pixels from the right wall. In a building
        // 100 wide the columns start at 12, 36 and 60; the next, at 84, fails the test against 80.
        for (double wx = x + 12; wx < x + w - 20; wx += 24) {
          // One number is drawn for each window, so a change to the window grid or to a building's
          // size also changes every building that comes after it.
          bool lit = rng.Int(0, 2) != 0;
          gfx::RoundRect(cr, wx, wy, 12, 16, 3);
          gfx::Set(cr, lit ? (evening ? gfx::Hex(0xffe9a6, 0.95) : Rgba{1, 1, 1, 0.7})
                             : gfx::WithAlpha(gfx::Darker(rows[row], 0.1), 0.8));
          cairo_fill(cr);
        }
      }
      x += w + rng.Uniform(4, 18);
    }
  }
  // Pavement and street lamps.
  Rect(cr, 0, 800, kPhoto, 60);
  gfx::FillLinear(cr, 0, 800, 0, 860, gfx::Hex(0xf3d9e8), gfx::Hex(0xe2bfd6));
  for (double lx : {80.0, 780.0}) {
    Rect(cr, lx - 4, 600, 8, 200);
    gfx::Set(cr, gfx::Hex(0x5e4a7a));
    cairo_fill(cr);
    // The halo goes on first and fades to nothing at its edge; the solid bulb is drawn over its
    // middle. The post ends at y 800, the top of the pavement.
    gfx::Circle(cr, lx, 596, 60);
    gfx::FillRadial(cr, lx, 596, 60, gfx::Hex(0xfff0b0, 0.8), gfx::Hex(0xfff0b0, 0));
    gfx::Circle(cr, lx, 596, 16);
    gfx::Set(cr, gfx::Hex(0xfff3c8));
    cairo_fill(cr);
  }
  if (evening) {
    gfx::Rng b(5);
    for (int i = 0; i < 18; ++i) {
      gfx::Bokeh(cr, b.Uniform(0, 860), b.Uniform(560, 860), b.Uniform(14, 34),
                   i % 2 ? gfx::Hex(0xffd1e3, 0.5) : gfx::Hex(0xfff0b0, 0.5));
    }
  }
}

void Flowers(cairo_t* cr, int variant) {
  SkyGradient(cr, 500, variant ? gfx::Hex(0xd6c4ff) : gfx::Hex(0xa9dcff),
              gfx::Hex(0xfff6f0));
  Cloud(cr, 120, 120, 0.9, 0.9);
  Cloud(cr, 600, 190, 0.8, 0.8);
  // Rolling hills.
  const Rgba hills[] = {gfx::Hex(0xc5efd9), gfx::Hex(0xa6e3c4), gfx::Hex(0x86d4ad)};
  // The hills go from far to near, each filled down to the bottom edge so that the next covers its
  // lower part. The first ridge stays above y 500, where the sky ends, so no bare canvas shows
  // between them.
  for (int i = 0; i < 3; ++i) {
    double y = 430 + i * 90;
    cairo_move_to(cr, 0, y + 40);
    cairo_curve_to(cr, 200, y - 40 + i * 20, 520, y + 80, 860, y - 10);
    cairo_line_to(cr, 860, 860);
    cairo_line_to(cr, 0, 860);
    cairo_close_path(cr);
    gfx::Set(cr, hills[i]);
    cairo_fill(cr);
  }
  // Flowers, thicker towards the bottom edge and the sides.
  gfx::Rng rng(21 + variant);
  const Rgba petals[] = {gfx::Hex(0xff9cc5), gfx::Hex(0xffffff), gfx::Hex(0xc9a7f2),
                         gfx::Hex(0xffd36b), gfx::Hex(0xffb199)};
  for (int i = 0; i < 120; ++i) {
    double y = rng.Uniform(560, 860);
    double x = rng.Uniform(0, 860);
    // Keep a clearing in the middle.
    if (x > 280 && x < 580 && y < 760 && rng.Int(0, 2) != 0) continue;
    // Size grows towards the viewer: about 9.5 at y = 560 and about 31.5 at y = 860. The stem is
    // 2r long and drawn first, so the flower head covers its upper end.
    double r = 8 + (y - 540) / 300 * 22;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + r * 2);
    gfx::Set(cr, gfx::Hex(0x5fbf8e));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bound 4 is the last index of petals and has to change with the length of that list.
    Flower(cr, x, y, r, petals[rng.Int(0, 4)], gfx::Hex(0xffc94d), rng.Uniform(0, 6));
  }
  // Butterflies.
  for (const auto& b : {std::pair{180.0, 330.0}, std::pair{690.0, 380.0}}) {
    // Moving and turning the axes lets both butterflies use the same coordinates around their own
    // centre. The restore at the end of the pass undoes this, or the second would be placed
    // relative to the first.
    cairo_save(cr);
    cairo_translate(cr, b.first, b.second);
    cairo_rotate(cr, 0.3);
    gfx::Ellipse(cr, -14, -10, 16, 12);
    gfx::Ellipse(cr, 14, -10, 16, 12);
    gfx::Ellipse(cr, -10, 10, 10, 9);
    gfx::Ellipse(cr, 10, 10, 10, 9);
    gfx::Set(cr, gfx::Hex(0xff8fbf, 0.9));
    cairo_fill(cr);
    gfx::Ellipse(cr, 0, 0, 3, 14);
    gfx::Set(cr, pal::kInk);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Painted from the wall forwards. The variant changes only the wall and headboard colours; the
// furniture and its places are the same for both studios.
void Bedroom(cairo_t* cr, int variant) {
  const Rgba wall = variant ? gfx::Hex(0xe6dafc) : gfx::Hex(0xffe0ec);
  Rect(cr, 0, 0, kPhoto, kPhoto);
  gfx::Set(cr, wall);
  cairo_fill(cr);
  // Striped wallpaper.
  for (double x = 0; x < kPhoto; x += 80) {
    Rect(cr, x, 0, 36, 620);
    gfx::Set(cr, gfx::WithAlpha(gfx::Lighter(wall, 0.55), 0.7));
    cairo_fill(cr);
  }
  // Window with curtains on the right.
  gfx::RoundRect(cr, 540, 90, 240, 300, 110);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::RoundRect(cr, 556, 106, 208, 268, 96);
  gfx::FillLinear(cr, 0, 106, 0, 374, gfx::Hex(0x9fd6ff), gfx::Hex(0xffe3f0));
  Cloud(cr, 590, 250, 0.5, 0.9);
  // Both bars cross at the middle of the window, x 660, and share one fill. They come after the
  // view and the cloud so that these appear to lie behind them.
  Rect(cr, 656, 106, 8, 268);
  Rect(cr, 556, 250, 208, 8);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  // The curtains are 80 wide at the top and centred near the window's sides, so they cover 20
  // pixels of the frame on each side: 540 to 560 and 760 to 780. They have to follow the window in
  // drawing order.
  for (double cx : {520.0, 800.0}) {
    cairo_move_to(cr, cx - 40, 70);
    cairo_curve_to(cr, cx - 30, 200, cx - 50, 300, cx - 30, 420);
    cairo_line_to(cr, cx + 30, 420);
    cairo_curve_to(cr, cx + 40, 300, cx + 30, 200, cx + 40, 70);
    cairo_close_path(cr);
    gfx::FillLinear(cr, cx - 40, 0, cx + 40, 0, gfx::Hex(0xffb3d1), gfx::Hex(0xff8fbf));
  }
  // Fairy lights across the top.
  cairo_move_to(cr, 0, 40);
  cairo_curve_to(cr, 200, 110, 330, 110, 470, 50);
  gfx::Set(cr, gfx::Hex(0x8a6f8f, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 10; ++i) {
    // Dividing by 9 places the ten lamps from t = 0 to t = 1, so x runs from 10 to 460. They are
    // not computed from the wire's curve: half a sine wave follows it closely enough, so moving
    // the wire means adjusting these numbers as well.
    double t = i / 9.0;
    double x = 10 + t * 450;
    double y = 40 + std::sin(t * M_PI) * 58;
    gfx::Circle(cr, x, y + 8, 26);
    gfx::FillRadial(cr, x, y + 8, 26, gfx::Hex(0xfff0b0, 0.7), gfx::Hex(0xfff0b0, 0));
    gfx::Circle(cr, x, y + 8, 7);
    gfx::Set(cr, i % 2 ? gfx::Hex(0xffe48a) : gfx::Hex(0xffb3d1));
    cairo_fill(cr);
  }
  // Framed heart picture on the left.
  gfx::RoundRect(cr, 70, 190, 150, 170, 12);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::RoundRect(cr, 84, 204, 122, 142, 6);
  gfx::Set(cr, gfx::Hex(0xfff5d8));
  cairo_fill(cr);
  gfx::Heart(cr, 145, 275, 70);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
  // Floor, bed headboard and pillows.
  Rect(cr, 0, 620, kPhoto, 240);
  gfx::FillLinear(cr, 0, 620, 0, 860, gfx::Hex(0xf5d9c4), gfx::Hex(0xe8c0a8));
  // The bed starts at x = -40, outside the picture, so its left corners are cut off and it seems
  // to continue past the edge. Headboard, mattress and pillows are drawn in that order, each over
  // the last.
  gfx::RoundRect(cr, -40, 520, 380, 360, 90);
  gfx::Set(cr, variant ? gfx::Hex(0xc9a7f2) : gfx::Hex(0xffa9c9));
  cairo_fill(cr);
  gfx::RoundRect(cr, -40, 700, 420, 200, 30);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::RoundRect(cr, 20, 640, 140, 90, 40);
  gfx::RoundRect(cr, 170, 650, 130, 80, 40);
  gfx::Set(cr, gfx::Hex(0xfff2f7));
  cairo_fill(cr);
  gfx::Heart(cr, 235, 690, 36);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
  // Plant in a pot on the right.
  for (int i = 0; i < 7; ++i) {
    // The quarter turn cancels out in the rotation below, leaving leaves tilted from -1.05 to 1.05
    // radians around upright. Each ellipse is centred 60 above the pivot with a half height of 60,
    // so all seven meet at (760, 700).
    double a = -M_PI / 2 + (i - 3) * 0.35;
    cairo_save(cr);
    cairo_translate(cr, 760, 700);
    cairo_rotate(cr, a + M_PI / 2);
    gfx::Ellipse(cr, 0, -60, 18, 60);
    // Restoring brings back the axes but keeps the path, which cairo does not save with the state.
    // The leaves therefore gather into one path for the fill after the loop, and the pot drawn
    // later covers where they meet.
    cairo_restore(cr);
  }
  gfx::Set(cr, gfx::Hex(0x7fd4a8));
  cairo_fill(cr);
  cairo_move_to(cr, 710, 700);
  cairo_line_to(cr, 810, 700);
  cairo_line_to(cr, 795, 800);
  cairo_line_to(cr, 725, 800);
  cairo_close_path(cr);
  gfx::Set(cr, gfx::Hex(0xffc9a8));
  cairo_fill(cr);
}

// [SECTION] filters

void FillAll(cairo_t* cr, Rgba top, Rgba bottom) {
  // Fills the square with a gradient from the top left to the bottom right corner. The filters
  // pass low alphas, so this is a tint and not an opaque layer.
  Rect(cr, 0, 0, kPhoto, kPhoto);
  gfx::FillLinear(cr, 0, 0, kPhoto, kPhoto, top, bottom);
}

// Builds a mostly translucent layer. The variant only seeds the random parts of filter 3 and the
// default case, so filters 1 and 2 are identical for both studios. The jobs pass n from 1 to 4,
// which makes the default case filter 4.
void Filter(cairo_t* cr, int n, int variant) {
  switch (n) {
    case 1:  // warm, with a light leak
      FillAll(cr, gfx::Hex(0xff9a5c, 0.22), gfx::Hex(0xff5e9a, 0.22));
      gfx::Circle(cr, 0, 0, 520);
      gfx::FillRadial(cr, 0, 0, 520, gfx::Hex(0xfff0c0, 0.55), gfx::Hex(0xfff0c0, 0));
      break;
    case 2:  // cool
      FillAll(cr, gfx::Hex(0x7ab8ff, 0.24), gfx::Hex(0xb58cff, 0.24));
      gfx::Circle(cr, 860, 0, 480);
      gfx::FillRadial(cr, 860, 0, 480, gfx::Hex(0xe8f4ff, 0.45), gfx::Hex(0xe8f4ff, 0));
      break;
    case 3: {  // vintage: sepia, grain and a soft vignette
      Rect(cr, 0, 0, kPhoto, kPhoto);
      gfx::Set(cr, gfx::Hex(0xc9a060, 0.28));
      cairo_fill(cr);
      Rect(cr, 0, 0, kPhoto, kPhoto);
      // The darkening starts 100 pixels from the centre and would be full at 620; the corners lie
      // about 608 away, so they get nearly all of it. The middle stop at 0.45 falls at 100 + 0.45
      // * 520 = 334 pixels. Inside the first circle cairo continues the first stop, which is fully
      // transparent.
      cairo_pattern_t* p = cairo_pattern_create_radial(430, 430, 100, 430, 430, 620);
      cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.18, 0.1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.45, 0.3, 0.18, 0.1, 0.12);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.18, 0.1, 0.65);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      // Setting the source took a reference of its own, so this gives up the one from creating the
      // pattern; without it the pattern would leak.
      cairo_pattern_destroy(p);
      gfx::Rng rng(31 + variant);
      for (int i = 0; i < 2500; ++i) {
        Rect(cr, rng.Uniform(0, 860), rng.Uniform(0, 860), 2, 2);
        gfx::Set(cr, rng.Int(0, 1) ? Rgba{1, 1, 1, 0.12} : Rgba{0.2, 0.1, 0, 0.12});
        cairo_fill(cr);
      }
      break;
    }
    default: {  // sparkle bokeh, mostly at the edges
      FillAll(cr, gfx::Hex(0xffb3d1, 0.12), gfx::Hex(0xc9a7f2, 0.12));
      gfx::Rng rng(41 + variant);
      const Rgba colours[] = {gfx::Hex(0xffd1e3), gfx::Hex(0xfff0b0), gfx::Hex(0xffffff),
                              gfx::Hex(0xd9c6ff)};
      for (int i = 0; i < 40; ++i) {
        double x = rng.Uniform(0, 860), y = rng.Uniform(0, 860);
        double dx = std::abs(x - 430), dy = std::abs(y - 430);
        // Leaves out centres within x 200 to 660 and y 180 to 680, where the subject of the photo
        // would be. Only the centre is tested, so a large spot may still reach in, and a skipped
        // one is not drawn elsewhere.
        if (dx < 230 && dy < 250) continue;
        gfx::Bokeh(cr, x, y, rng.Uniform(20, 60), gfx::WithAlpha(colours[i % 4], 0.6));
      }
      for (int i = 0; i < 26; ++i) {
        double x = rng.Uniform(10, 850), y = rng.Uniform(10, 850);
        // The sparkles' clear area is a little smaller, x 230 to 630 and y 210 to 650, so they may
        // come closer to the middle than the bokeh.
        if (std::abs(x - 430) < 200 && std::abs(y - 430) < 220) continue;
        gfx::Sparkle(cr, x, y, rng.Uniform(20, 50), Rgba{1, 1, 1, 0.95}, 0.5);
      }
      break;
    }
  }
}

// [SECTION] stickers

// A die-cut sticker: white outline, soft shadow, glossy fill.
void DieCut(cairo_t* cr, const std::function<void(cairo_t*)>& shape, Rgba top, Rgba bottom) {
  // The shadow is cast by the shape together with its 26 wide outline. Without the stroke in this
  // callback it would be 13 pixels smaller all round and mostly vanish under the white border.
  gfx::SoftShadow(
      cr, kSticker, kSticker,
      [&](cairo_t* c) {
        shape(c);
        cairo_set_line_width(c, 26);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c);
      },
      14, 0, 8, gfx::WithAlpha(pal::kInk, 0.35));
  // The shape is traced again for this context, then stroked before it is filled. The stroke is
  // centred on the edge, so the fill covers its inner 13 pixels and leaves 13 of white outside; in
  // the other order the white would eat into the colour. Preserving the path is what lets the fill
  // reuse it.
  shape(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 26);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  gfx::FillLinear(cr, 0, 40, 0, 260, top, bottom);
}

// Turns the highlight about its own centre, so x and y stay its middle whatever the angle.
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  gfx::Ellipse(cr, 0, 0, rx, ry);
  gfx::Set(cr, Rgba{1, 1, 1, 0.55});
  cairo_fill(cr);
  cairo_restore(cr);
}

void Sticker(cairo_t* cr, int n, int variant) {
  // Numbers both sets in one sequence: variant 0 gives 1 to 3 and variant 1 gives 4 to 6. Variant
  // 1 with n = 2 gives 5, the bow. Kinds 3 and 4 share the crown's outline and differ only in
  // colours.
  const int kind = variant * 3 + n;  // 1..3 makeup set, 4..6 dress-up set
  switch (kind) {
    case 1:
      DieCut(cr, [](cairo_t* c) { gfx::Heart(c, 150, 158, 210); }, gfx::Hex(0xff9cc8),
             gfx::Hex(0xf2458f));
      Shine(cr, 95, 105, 26, 14, -0.6);
      break;
    case 2:
      DieCut(cr, [](cairo_t* c) { gfx::Star5(c, 150, 158, 120, 54); }, gfx::Hex(0xfff0a0),
             gfx::Hex(0xffb940));
      Shine(cr, 125, 120, 20, 10, -0.5);
      break;
    case 3:
    case 4: {
      auto crown = [](cairo_t* c) {
        cairo_move_to(c, 50, 220);
        cairo_line_to(c, 40, 100);
        cairo_line_to(c, 100, 160);
        cairo_line_to(c, 150, 70);
        cairo_line_to(c, 200, 160);
        cairo_line_to(c, 260, 100);
        cairo_line_to(c, 250, 220);
        cairo_close_path(c);
      };
      DieCut(cr, crown, kind == 3 ? gfx::Hex(0xfff0a0) : gfx::Hex(0xffd1e8),
             kind == 3 ? gfx::Hex(0xf0b040) : gfx::Hex(0xf27ab0));
      // These are the crown's three upper points, copied from the outline above; moving a point
      // there means moving its gem here.
      const double gems[][2] = {{40, 100}, {150, 70}, {260, 100}};
      for (const auto& g : gems) {
        gfx::Circle(cr, g[0], g[1], 14);
        gfx::Set(cr, kind == 3 ? pal::kPink : pal::kGold);
        cairo_fill(cr);
      }
      gfx::Heart(cr, 150, 180, 44);
      gfx::Set(cr, kind == 3 ? pal::kHotPink : gfx::Hex(0xa77be0));
      cairo_fill(cr);
      Shine(cr, 90, 170, 14, 8, -0.4);
      break;
    }
    case 5: {  // bow
      auto bow = [](cairo_t* c) {
        cairo_move_to(c, 150, 150);
        cairo_curve_to(c, 110, 70, 30, 60, 40, 150);
        cairo_curve_to(c, 30, 240, 110, 230, 150, 150);
        cairo_move_to(c, 150, 150);
        cairo_curve_to(c, 190, 70, 270, 60, 260, 150);
        cairo_curve_to(c, 270, 240, 190, 230, 150, 150);
        cairo_move_to(c, 140, 160);
        cairo_line_to(c, 100, 260);
        cairo_line_to(c, 135, 250);
        cairo_line_to(c, 150, 170);
        cairo_line_to(c, 165, 250);
        cairo_line_to(c, 200, 260);
        cairo_line_to(c, 160, 160);
        cairo_close_path(c);
      };
      DieCut(cr, bow, gfx::Hex(0xd9c2ff), gfx::Hex(0x9d78d6));
      // The knot covers the spot at (150, 150) where the two loops meet, as well as the top of the
      // tails.
      gfx::Circle(cr, 150, 150, 26);
      gfx::Set(cr, gfx::Hex(0xb590ec));
      cairo_fill(cr);
      Shine(cr, 80, 120, 18, 9, -0.5);
      Shine(cr, 210, 120, 18, 9, 0.5);
      break;
    }
    default: {  // kiss lips
      auto lips = [](cairo_t* c) {
        cairo_move_to(c, 30, 150);
        cairo_curve_to(c, 70, 80, 120, 80, 150, 110);
        cairo_curve_to(c, 180, 80, 230, 80, 270, 150);
        cairo_curve_to(c, 230, 240, 70, 240, 30, 150);
        cairo_close_path(c);
      };
      DieCut(cr, lips, gfx::Hex(0xff7fa8), gfx::Hex(0xe0245e));
      cairo_move_to(cr, 45, 150);
      cairo_curve_to(cr, 100, 165, 200, 165, 255, 150);
      gfx::Set(cr, gfx::Hex(0xa8123e, 0.8));
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      Shine(cr, 110, 190, 30, 10, 0.1);
      break;
    }
  }
  gfx::Sparkle(cr, 250, 50, 50, Rgba{1, 1, 1, 1}, 0.7);
  gfx::Sparkle(cr, 48, 262, 34, Rgba{1, 1, 1, 1}, 0.6);
}

// [SECTION] captions

void Caption(cairo_t* cr, const char* text) {
  auto box = [](cairo_t* c) { gfx::RoundRect(c, 24, 24, 812, 140, 60); };
  gfx::SoftShadow(cr, kCaptionW, kCaptionH, box, 14, 0, 6, gfx::WithAlpha(pal::kInk, 0.25));
  box(cr);
  // The stroke below adds no path of its own: it outlines the box only because this fill leaves
  // the path in place.
  gfx::FillLinear(cr, 0, 24, 0, 164, pal::kWhite, gfx::Hex(0xfff0f6), true);
  gfx::Set(cr, gfx::Hex(0xffb3d1));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (text == nullptr) return;
  gfx::Heart(cr, 90, 94, 46);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
  gfx::Star4(cr, 770, 94, 24, 4);
  gfx::Set(cr, gfx::Hex(0xf5b83d));
  cairo_fill(cr);
  gfx::Star4(cr, 792, 68, 10, 2);
  gfx::Set(cr, gfx::Hex(0xc9a7f2));
  cairo_fill(cr);
  // The font has to be selected before measuring, since the extents depend on the current face and
  // size.
  gfx::SelectFont(cr, 60, true);
  double size = 60;
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  if (ext.x_advance > 540) {  // long captions shrink to stay between the ornaments
    // Scales the size by the ratio of the allowed width to the measured one: an advance of 720
    // gives 60 * 540 / 720 = 45. Centred on x 430, the text then stays between about 160 and 700.
    // The gradient below uses the same size, so its colours still span the letters.
    size = 60 * 540 / ext.x_advance;
    cairo_set_font_size(cr, size);
  }
  gfx::CenteredTextPath(cr, text, 430, 94);
  gfx::FillLinear(cr, 0, 94 - size / 2, 0, 94 + size / 2, gfx::Hex(0xf7609f),
                    gfx::Hex(0xb04fcf));
}

// A language's string table from the source tree (GS_LANG_DIR), or an empty object.
nlohmann::json LanguageTable(const std::string& code) {
  std::ifstream in(std::string(GS_LANG_DIR) + "/" + code + ".json");
  // The last argument turns exceptions off, so a missing or malformed file gives a discarded
  // value. That is not an object, and the caller gets the empty table instead of an error.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace

// Queues 32 pictures for each studio: 4 backdrops, 4 filters, 3 stickers, 5 captions and 16
// translated captions. Nothing is drawn here. The lambdas capture by value because they stay in
// the list after these loop variables are gone.
void AddTabletJobs(JobList& jobs) {
  using Scene = void (*)(cairo_t*, int);
  // The order decides the file numbers: scene n - 1 becomes "fundal" n, so Flowers is number 3 in
  // both sets. Reordering the list would swap pictures under existing names.
  const Scene scenes[] = {Beach, City, Flowers, Bedroom};
  for (int v = 0; v < 2; ++v) {
    const std::string dir = v == 0 ? "Sprites/tableta-makeup/" : "Sprites/tableta-dressup/";
    const std::string sfx = v == 0 ? "-L1" : "-L2";
    for (int n = 1; n <= 4; ++n) {
      const std::string num = std::to_string(n);
      const Scene scene = scenes[n - 1];
      jobs.push_back({dir + "fundal" + num + "-tableta" + sfx, kPhoto, kPhoto,
                      [scene, v](cairo_t* cr) { scene(cr, v); }});
      jobs.push_back({dir + "filter" + num + sfx, kPhoto, kPhoto,
                      [n, v](cairo_t* cr) { Filter(cr, n, v); }});
      if (n <= 3) {
        jobs.push_back({dir + "sticker" + num + sfx, kSticker, kSticker,
                        [n, v](cairo_t* cr) { Sticker(cr, n, v); }});
      }
    }
    const std::string kind = v == 0 ? "-makeup" : "-dressup";
    const tablet::Studio studio = v == 0 ? tablet::Studio::Makeup : tablet::Studio::Dressup;
    // Counts from 0, unlike the translated captions below, so picture 0 exists only without a
    // language suffix. An empty caption is passed on as null, which selects the empty card.
    for (int n = 0; n <= 4; ++n) {
      // The game prints the same captions in the album (posts/Captions.h).
      const std::string caption(tablet::CaptionText(studio, n));
      jobs.push_back({dir + "E-descriere" + std::to_string(n) + kind, kCaptionW, kCaptionH,
                      [caption](cairo_t* cr) { Caption(cr, caption.empty() ? nullptr : caption.c_str()); }});
    }
    // The same pictures in the other languages, "...-makeup-ro", from the game's string tables.
    for (const char* code : {"ro", "es", "fr", "de"}) {
      const nlohmann::json table = LanguageTable(code);
      for (int n = 1; n <= 4; ++n) {
        const std::string key = tablet::CaptionKey(studio, n);
        // A key that is missing or holds something other than text falls back to the built-in
        // caption, so each language still gets its full set of files. The contains test must come
        // first, as looking up an absent key in a const table is not allowed.
        const std::string caption = table.contains(key) && table[key].is_string() ? table[key].get<std::string>()
                                                                                   : std::string(tablet::CaptionText(studio, n));
        jobs.push_back({dir + "E-descriere" + std::to_string(n) + kind + "-" + code, kCaptionW, kCaptionH,
                        [caption](cairo_t* cr) { Caption(cr, caption.c_str()); }});
      }
    }
  }
}

}  // namespace artgen
