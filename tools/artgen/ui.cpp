// Interface pictures: room backgrounds, panels, buttons, the logo, the
// tablet frame and the small widgets.
//
// Everything below lands in "Sprites/ui/" (size in pixels):
//   Backgrounds, 1080x1920: bg-menu, bg-makeup, bg-dressup-fuste,
//     bg-dressup-rochie, cover (the scene-change cover)
//   Panels: panel-items 1040x560 (behind the item buttons), panel-tabs
//     1060x170 (behind the tabs), panel-dialog 900x760 (settings, exit, rate,
//     age question; pink title band on the top 170 px)
//   Pill buttons, 480x150: btn-pill (pink), btn-pill-mint, btn-pill-lilac
//   Round buttons, 160x160: btn-round (blank), icon-home, icon-next,
//     icon-prev, icon-up, icon-down, icon-makeup, icon-skirt, icon-dress,
//     icon-camera, icon-settings, icon-close, icon-album,
//     icon-delete (trash), icon-post (send), icon-music, icon-sound (speaker),
//     icon-language (globe),
//     icon-star, icon-undo, icon-redo, icon-reset,
//     icon-undo-off, icon-redo-off (greyed)
//   Post view: tablet-frame 1000x1500 (screen cut out at 70,130 860x1240),
//     heart 64x64 (like counter), comment-bubble 860x160
//   Widgets: slider-track, slider-fill 600x40, slider-handle 80x80,
//     toggle-on, toggle-off 120x70, dropdown 520x110, star-on
//     120x120 (rating), sparkle 64x64 (the particle), logo 900x360,
//     white 8x8 (plain white for tinted fills and dimmers), black 8x8 (the
//     strip under the banner)
// Tab pictures of the makeup studio are in tabs.cpp ("Sprites/ui/tab-*").
#include <cmath>
#include <functional>
#include <string>

#include "character.h"
#include "draw.h"
#include "icons.h"
#include "jobs.h"

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

// Many coordinates below are plain numbers worked out for this canvas: 540 is the centre column,
// 1920 the floor of the picture. Changing these two constants alone would resize the canvas
// without moving what is drawn on it.
constexpr int kScreenW = 1080;
constexpr int kScreenH = 1920;

// Adds the rectangle to the current path and paints nothing; the caller follows it with a fill.
void Rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// Scatters soft dots over the box, leaving a calm vertical band of half_calm pixels on each side
// of cx_calm for whatever stands there. `count` is the number of tries, not of dots: a try that
// lands in the band is dropped, not repeated. With centre 540 and half width 280, nothing is
// centred between x 260 and 820.
void GlowDots(cairo_t* cr, uint32_t seed, int count, double x0, double y0, double x1, double y1,
              double cx_calm, double half_calm) {
  gfx::Rng rng(seed);
  const Rgba colours[] = {gfx::Hex(0xffffff), gfx::Hex(0xffe0ef), gfx::Hex(0xfff3c4),
                          gfx::Hex(0xe6d9ff)};
  for (int i = 0; i < count; ++i) {
    double x = rng.Uniform(x0, x1), y = rng.Uniform(y0, y1);
    // The skip comes before the radius is drawn from rng, so a dropped try uses up two random
    // numbers and a kept one three. Changing the calm band therefore moves the later dots as well,
    // and does not just remove some.
    if (std::abs(x - cx_calm) < half_calm) continue;
    gfx::Bokeh(cr, x, y, rng.Uniform(18, 70), gfx::WithAlpha(colours[i % 4], 0.45));
  }
}

// Works like GlowDots, with the same calm band and the same meaning of count, but places white
// four-pointed glints from 20 to 54 in size.
void Sparkles(cairo_t* cr, uint32_t seed, int count, double x0, double y0, double x1, double y1,
              double cx_calm, double half_calm) {
  gfx::Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.Uniform(x0, x1), y = rng.Uniform(y0, y1);
    if (std::abs(x - cx_calm) < half_calm) continue;
    gfx::Sparkle(cr, x, y, rng.Uniform(20, 54), Rgba{1, 1, 1, 0.9}, 0.5);
  }
}

// [SECTION] room backgrounds

void Curtain(cairo_t* cr, double x_edge, double dir, Rgba c) {
  // A drape hanging from the top corner, tied back at two thirds.
  const double w = 260;
  // dir is 1 for a drape that grows rightwards from the left edge and -1 for its mirror at the
  // right edge, so every x is x_edge plus dir times a share of w. With w 260 the drape is 260 wide
  // at the top, 78 (0.3 of w) at y 1100 where it is tied, and 234 at the floor.
  cairo_move_to(cr, x_edge, 0);
  cairo_line_to(cr, x_edge + dir * w, 0);
  cairo_curve_to(cr, x_edge + dir * w * 0.9, 500, x_edge + dir * w * 0.2, 800,
                 x_edge + dir * w * 0.3, 1100);
  cairo_curve_to(cr, x_edge + dir * w * 0.45, 1400, x_edge + dir * w * 0.7, 1700,
                 x_edge + dir * w * 0.9, 1920);
  cairo_line_to(cr, x_edge, 1920);
  cairo_close_path(cr);
  gfx::FillLinear(cr, x_edge, 0, x_edge + dir * w, 0, c, gfx::Lighter(c, 0.35));
  // Folds.
  for (int i = 1; i < 4; ++i) {
    // The three folds start at 58, 116 and 173 pixels from the edge and all run to the same point,
    // 52 pixels out at y 1100, so the cloth seems gathered there. They are collected in one path
    // and stroked once below; separate strokes in this half-transparent colour would darken where
    // the lines meet.
    double x = x_edge + dir * w * i / 4.5;
    cairo_move_to(cr, x, 0);
    cairo_curve_to(cr, x, 600, x_edge + dir * w * 0.2 * i / 3, 900, x_edge + dir * w * 0.2, 1100);
  }
  gfx::Set(cr, gfx::WithAlpha(gfx::Darker(c, 0.12), 0.5));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Tie-back.
  gfx::RoundRect(cr, x_edge + (dir > 0 ? 0 : -110), 1080, 110, 34, 17);
  gfx::Set(cr, pal::kGold);
  cairo_fill(cr);
}

void Valance(cairo_t* cr, Rgba c) {
  // The outline runs along the top to the right edge and down to y 120, then comes back as seven
  // scallops. The loop has to count down, because each curve starts where the one before ended.
  // With the control points at y 220 a scallop hangs to y 195, three quarters of the way from 120
  // to 220.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, kScreenW, 0);
  cairo_line_to(cr, kScreenW, 120);
  const int n = 7;
  for (int i = n; i > 0; --i) {
    double x1 = kScreenW * i / double(n), x0 = kScreenW * (i - 1) / double(n);
    cairo_curve_to(cr, x1 - 30, 220, x0 + 30, 220, x0, 120);
  }
  cairo_close_path(cr);
  gfx::FillLinear(cr, 0, 0, 0, 200, gfx::Darker(c, 0.05), c);
  // Eight beads for seven scallops: one on each joint and one on each outer edge, where the canvas
  // cuts it in half.
  for (int i = 0; i <= n; ++i) {
    gfx::Circle(cr, kScreenW * i / double(n), 124, 12);
    gfx::Set(cr, pal::kGold);
    cairo_fill(cr);
  }
}

// Paints from back to front: sky and glow, dots, stage, curtains, valance, then sparkles and
// hearts. The valance has to follow the curtains because it hides their straight top edges. The
// middle is kept free of dots, sparkles and hearts.
void MenuRoom(cairo_t* cr) {
  Rect(cr, 0, 0, kScreenW, kScreenH);
  // Built by hand because this gradient has three stops, while gfx::FillLinear is given two
  // colours. cairo_set_source takes its own reference to the pattern, so the one held here has to
  // be released after the fill.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.82, 0.90);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.90, 0.84, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.88, 0.82);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // cairo_fill has dropped the path, so the full-screen rectangle is laid down again for the white
  // glow.
  Rect(cr, 0, 0, kScreenW, kScreenH);
  gfx::FillRadial(cr, 540, 820, 700, Rgba{1, 1, 1, 0.7}, Rgba{1, 1, 1, 0});
  GlowDots(cr, 1, 40, 0, 150, kScreenW, 1700, 540, 280);
  // Stage floor with a spotlight.
  gfx::Ellipse(cr, 540, 1780, 760, 260);
  gfx::FillLinear(cr, 0, 1520, 0, 1920, gfx::Hex(0xffc4dc), gfx::Hex(0xf59ac2));
  gfx::Ellipse(cr, 540, 1700, 380, 90);
  gfx::FillRadial(cr, 540, 1700, 380, Rgba{1, 1, 1, 0.8}, Rgba{1, 1, 1, 0});
  Curtain(cr, 0, 1, pal::kPink);
  Curtain(cr, kScreenW, -1, pal::kPink);
  Valance(cr, gfx::Hex(0xf77fb5));
  Sparkles(cr, 2, 26, 20, 220, kScreenW - 20, 1500, 540, 260);
  gfx::Rng rng(3);
  for (int i = 0; i < 10; ++i) {
    // Odd turns go to the left strip (60 to 240) and even turns to the right one (840 to 1020),
    // which gives five hearts a side and none in the middle.
    double x = i % 2 ? rng.Uniform(60, 240) : rng.Uniform(840, 1020);
    gfx::Heart(cr, x, rng.Uniform(300, 1500), rng.Uniform(30, 60));
    gfx::Set(cr, gfx::Hex(0xffffff, 0.7));
    cairo_fill(cr);
  }
}

// Covers the wall from the top down to `height`. Stripes 40 wide repeat every 90 pixels, which
// leaves gaps of 50 between them; 1080 is exactly 12 repeats, so the pattern ends evenly at the
// right edge.
void Wallpaper(cairo_t* cr, Rgba base, Rgba stripe, double height) {
  Rect(cr, 0, 0, kScreenW, height);
  gfx::FillLinear(cr, 0, 0, 0, height, gfx::Lighter(base, 0.3), base);
  for (double x = 0; x < kScreenW; x += 90) {
    Rect(cr, x, 0, 40, height);
    gfx::Set(cr, stripe);
    cairo_fill(cr);
  }
  // Tiny hearts in the wider stripes.
  for (double x = 65; x < kScreenW; x += 90) {
    for (double y = 60; y < height; y += 120) {
      // Columns start at x 65, the middle of the first gap (40 to 90). The integer part of x / 90
      // numbers the column: 65 gives 0 and 155 gives 1, and odd columns drop by 60, half the row
      // spacing. At height 1560 their last heart is centred right on the lower edge, where the
      // floor painted later covers its bottom part.
      gfx::Heart(cr, x, y + (static_cast<int>(x / 90) % 2) * 60, 14);
      gfx::Set(cr, Rgba{1, 1, 1, 0.55});
      cairo_fill(cr);
    }
  }
}

// x is the middle of the bottle and `base` the line it stands on; it grows upwards from there. The
// cap comes on top of h, so a bottle of w 70 and h 110 reaches 145 pixels above its base.
void Bottle(cairo_t* cr, double x, double base, double w, double h, Rgba c) {
  gfx::RoundRect(cr, x - w / 2, base - h, w, h, w / 4);
  gfx::FillLinear(cr, x - w / 2, 0, x + w / 2, 0, gfx::Lighter(c, 0.35), c);
  // The cap is w / 2 + 4 high but starts only w / 2 above the body, so it overlaps the body by 4
  // pixels and no gap shows at the rounded shoulder.
  gfx::RoundRect(cr, x - w / 5, base - h - w / 2, w / 2.5, w / 2 + 4, 4);
  gfx::Set(cr, pal::kGold);
  cairo_fill(cr);
  gfx::RoundRect(cr, x - w / 2 + 6, base - h + 10, 6, h - 24, 3);
  gfx::Set(cr, Rgba{1, 1, 1, 0.5});
  cairo_fill(cr);
}

// y is the top of the board, which is also the base line of the bottles, so they are drawn upwards
// from it.
void Shelf(cairo_t* cr, double x, double y, double w, uint32_t seed) {
  gfx::RoundRect(cr, x, y, w, 22, 8);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  Rect(cr, x + 10, y + 22, w - 20, 8);
  gfx::Set(cr, gfx::Hex(0xe8c7d6));
  cairo_fill(cr);
  gfx::Rng rng(seed);
  const Rgba colours[] = {pal::kPink, pal::kLilac, pal::kMint, pal::kPeach, pal::kSky};
  // bx is the middle of a bottle. Steps of at least 44 against widths of at most 40 keep
  // neighbours from touching. On the 110-wide shelves of the makeup room the loop ends at x + 80,
  // so the first bottle stands at x + 30 and a second one fits only if the step is below 50.
  for (double bx = x + 30; bx < x + w - 30; bx += rng.Uniform(44, 64)) {
    Bottle(cr, bx, y, rng.Uniform(28, 40), rng.Uniform(40, 90), colours[rng.Int(0, 4)]);
  }
}

void Bulb(cairo_t* cr, double x, double y) {
  // The halo goes first and fades to nothing at 64 pixels, so it lies under the gold rim and the
  // glass. The light in the glass is centred 5 pixels up and to the left, which makes it look
  // round.
  gfx::Circle(cr, x, y, 64);
  gfx::FillRadial(cr, x, y, 64, gfx::Hex(0xfff3c4, 0.75), gfx::Hex(0xfff3c4, 0));
  gfx::Circle(cr, x, y, 23);
  gfx::Set(cr, gfx::Hex(0xdca24a));
  cairo_fill(cr);
  gfx::Circle(cr, x, y, 18);
  gfx::FillRadial(cr, x - 5, y - 5, 22, pal::kWhite, gfx::Hex(0xffe07a));
}

void MakeupRoom(cairo_t* cr) {
  Wallpaper(cr, gfx::Hex(0xffd6e7), gfx::Hex(0xffe6f0, 0.8), 1500);
  // Vanity mirror with bulbs all round.
  const double mx = 130, my = 140, mw = 820, mh = 1150;
  // One outline serves both the shadow and the painted frame, so they cannot drift apart. A radius
  // of half the width turns the tall rectangle into a capsule with two full half circles, and the
  // bulb positions further down depend on that.
  auto frame = [&](cairo_t* c) { gfx::RoundRect(c, mx, my, mw, mh, mw / 2); };
  gfx::SoftShadow(cr, kScreenW, kScreenH, frame, 30, 0, 16, gfx::WithAlpha(pal::kInk, 0.3));
  frame(cr);
  gfx::FillLinear(cr, mx, 0, mx + mw, 0, gfx::Hex(0xfff4d2), gfx::Hex(0xf0c97a));
  // The glass is inset by 40 on every side and its radius shrinks by the same 40, from 410 to 370.
  // That keeps the frame equally wide round the curves and along the straight sides.
  gfx::RoundRect(cr, mx + 40, my + 40, mw - 80, mh - 80, mw / 2 - 40);
  gfx::FillLinear(cr, 0, my, 0, my + mh, gfx::Hex(0xf4f0ff), gfx::Hex(0xffe4ef));
  // Reflection streaks.
  cairo_save(cr);
  // The fill above used up the glass outline, so it is built again as a clip. The streaks are
  // slanted bands that start above the glass and end below and left of it; the clip cuts them to
  // its shape, and the restore afterwards lifts the clip for the bulbs.
  gfx::RoundRect(cr, mx + 40, my + 40, mw - 80, mh - 80, mw / 2 - 40);
  cairo_clip(cr);
  for (int i = 0; i < 2; ++i) {
    double x = 240 + i * 120;
    cairo_move_to(cr, x, 140);
    cairo_line_to(cr, x + 70 + i * 30, 140);
    cairo_line_to(cr, x - 260 + i * 30, 1300);
    cairo_line_to(cr, x - 330, 1300);
    cairo_close_path(cr);
    gfx::Set(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Bulbs along the frame: round the top, down the sides, round the bottom.
  const double r = mw / 2 - 20, top_c = my + mw / 2, bottom_c = my + mh - mw / 2;
  // r is 390, which puts the bulbs on the middle line of the 40-pixel frame. Angles from pi to 2
  // pi run over the top, as y grows downwards: k 0 is (150, 550), k 3 the top at (540, 160) and k
  // 6 (930, 550). The second loop does the same below the centre at y 880.
  for (int k = 0; k <= 6; ++k) {
    const double a = M_PI + k * M_PI / 6;
    Bulb(cr, 540 + r * std::cos(a), top_c + r * std::sin(a));
  }
  for (int k = 0; k <= 6; ++k) {
    const double a = k * M_PI / 6;
    Bulb(cr, 540 + r * std::cos(a), bottom_c + r * std::sin(a));
  }
  // The half circles end at y 550 and 880. One more bulb on each side at 715, halfway, fills the
  // straight part and brings the total to 16.
  Bulb(cr, 540 - r, (top_c + bottom_c) / 2);
  Bulb(cr, 540 + r, (top_c + bottom_c) / 2);
  Shelf(cr, 0, 560, 110, 4);
  Shelf(cr, 970, 560, 110, 5);
  Shelf(cr, 0, 980, 110, 6);
  Shelf(cr, 970, 980, 110, 7);
  // Vanity table.
  Rect(cr, 0, 1500, kScreenW, 420);
  gfx::FillLinear(cr, 0, 1500, 0, 1920, gfx::Hex(0xf7c6d9), gfx::Hex(0xe9a5c2));
  // The table top starts 20 pixels left of the canvas and ends 20 pixels right of it, so most of
  // its rounded ends falls outside and it seems to run on past the picture.
  gfx::RoundRect(cr, -20, 1460, kScreenW + 40, 70, 30);
  gfx::FillLinear(cr, 0, 1460, 0, 1530, pal::kWhite, gfx::Hex(0xffe6ef));
  Rect(cr, 0, 1530, kScreenW, 10);
  gfx::Set(cr, gfx::Hex(0xd98aae, 0.5));
  cairo_fill(cr);
  // Drawers with gold knobs.
  for (int i = 0; i < 3; ++i) {
    // Three drawers of 320 at steps of 340 cover 40 to 360, 380 to 700 and 720 to 1040, with the
    // same 40-pixel margin at both sides.
    const double dx = 40 + i * 340;
    gfx::RoundRect(cr, dx, 1580, 320, 150, 24);
    // The last argument, true, keeps the path after the fill, so that the stroke below outlines
    // the same drawer. The same pair of fill and stroke recurs in the panels, buttons and widgets.
    gfx::FillLinear(cr, 0, 1580, 0, 1730, gfx::Hex(0xffd9e8), gfx::Hex(0xf7bfd6), true);
    gfx::Set(cr, gfx::Hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    gfx::Circle(cr, dx + 160, 1655, 14);
    gfx::FillRadial(cr, dx + 155, 1650, 16, gfx::Hex(0xfff0b0), gfx::Hex(0xe0a53c));
  }
  // Cosmetics on the table, kept to the sides.
  Bottle(cr, 90, 1470, 70, 110, pal::kLilac);
  Bottle(cr, 170, 1470, 50, 70, pal::kMint);
  Bottle(cr, 920, 1470, 60, 90, pal::kPeach);
  // The cup ends at y 1470, the base line of the bottles, 10 pixels below the table's upper edge
  // at 1460. Things therefore stand on the surface and not on its rim.
  gfx::RoundRect(cr, 980, 1370, 64, 100, 14);  // brush cup
  gfx::FillLinear(cr, 980, 0, 1044, 0, pal::kPink, pal::kHotPink);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 994 + i * 18, 1380);
    cairo_line_to(cr, 985 + i * 28, 1290);
    gfx::Set(cr, i == 1 ? pal::kGold : gfx::Hex(0x8a5a48));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  GlowDots(cr, 8, 16, 0, 100, kScreenW, 1400, 540, 330);
  Sparkles(cr, 9, 14, 0, 100, kScreenW, 1400, 540, 360);
}

// A hanger with a garment icon on it.
void Hanger(cairo_t* cr, double x, double rail_y, icons::IconFn garment, Rgba colour) {
  // Hook and shoulders are one path: up from the rail, round to the neck at rail_y + 26, down to
  // both shoulder ends and back to the neck. The garment box is 150 wide and starts at x - 75,
  // which centres it under the hook.
  cairo_move_to(cr, x, rail_y);
  cairo_curve_to(cr, x - 16, rail_y - 4, x - 12, rail_y + 24, x, rail_y + 26);
  cairo_line_to(cr, x - 50, rail_y + 54);
  cairo_line_to(cr, x + 50, rail_y + 54);
  cairo_line_to(cr, x, rail_y + 26);
  gfx::Set(cr, gfx::Hex(0xd6a56a));
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The shadow is given the drawing of the whole icon, not just a path, so it follows the
  // garment's own outline. It has to come before the coloured icon, which uses the same box and
  // covers it.
  gfx::SoftShadow(
      cr, kScreenW, kScreenH,
      [&](cairo_t* c) { icons::DrawIcon(c, garment, {colour, colour}, x - 75, rail_y + 34, 150); },
      10, 4, 6, gfx::WithAlpha(pal::kInk, 0.25));
  icons::DrawIcon(cr, garment, {colour, gfx::Lighter(colour, 0.55)}, x - 75, rail_y + 34, 150);
}

void Rail(cairo_t* cr, double x0, double x1, double y, const icons::IconFn* garments, int n,
          const Rgba* colours, int turn) {
  // n is the number of hangers and also the wrap for `garments`, so that array needs at least n
  // entries; `colours` wraps at 5 and needs five. Hangers sit in the middle of equal steps. With n
  // 2 and turn 3 the first hanger takes garment 1 in colour 3, the second garment 0 in colour 4.
  Rect(cr, x0, y - 6, x1 - x0, 12);
  gfx::FillLinear(cr, 0, y - 6, 0, y + 6, gfx::Hex(0xfff0c8), gfx::Hex(0xd6a56a));
  const double step = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    Hanger(cr, x0 + step * (i + 0.5), y, garments[(i + turn) % n], colours[(i + turn) % 5]);
  }
}

// One layout for both dress-up rooms: the flag changes the wall colour, the set of clothes, the
// rug and the seed of the sparkles, while the window, rails, shelves and floor stay in place.
void Boutique(cairo_t* cr, bool dresses) {
  const Rgba wall = dresses ? gfx::Hex(0xe4d8ff) : gfx::Hex(0xffdbe9);
  Wallpaper(cr, wall, gfx::WithAlpha(gfx::Lighter(wall, 0.5), 0.6), 1560);
  // Arched window in the middle, soft daylight behind the character.
  gfx::RoundRect(cr, 250, 180, 580, 1150, 290);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::RoundRect(cr, 275, 205, 530, 1100, 265);
  gfx::FillLinear(cr, 0, 205, 0, 1305, gfx::Hex(0xbfe4ff), gfx::Hex(0xfff4f8));
  cairo_save(cr);
  gfx::RoundRect(cr, 275, 205, 530, 1100, 265);
  cairo_clip(cr);
  // The five circles form two clouds and are filled in one go. Filled one by one, their 0.8 white
  // would add up and show seams where they overlap.
  gfx::Circle(cr, 400, 500, 90);
  gfx::Circle(cr, 490, 470, 110);
  gfx::Circle(cr, 600, 500, 80);
  gfx::Circle(cr, 700, 900, 70);
  gfx::Circle(cr, 620, 920, 60);
  gfx::Set(cr, Rgba{1, 1, 1, 0.8});
  cairo_fill(cr);
  cairo_restore(cr);
  Rect(cr, 535, 205, 10, 1100);
  gfx::Set(cr, Rgba{1, 1, 1, 0.9});
  cairo_fill(cr);
  // No shop sign: the studio's Undo, Redo and Reset sit at the top centre, and a
  // word painted into the wall could not follow the player's language.
  // Rails of clothes on both sides.
  const icons::IconFn skirts[] = {icons::Blouse, icons::Skirt, icons::Trousers, icons::Jacket};
  const icons::IconFn gowns[] = {icons::Dress, icons::Jacket, icons::Dress, icons::Tights};
  const Rgba colours[] = {pal::kPink, pal::kLilac, pal::kMint, pal::kPeach, pal::kSky};
  const icons::IconFn* set = dresses ? gowns : skirts;
  // The rails run 40 pixels past the canvas edge, so the hangers of the left ones land at x 30 and
  // 170. With two hangers a rail, turns 0 and 2 give the same garments in the same order and turns
  // 1 and 3 swap them; the colours start at a different place for each of the four.
  Rail(cr, -40, 240, 520, set, 2, colours, 0);
  Rail(cr, 840, 1120, 520, set, 2, colours, 2);
  Rail(cr, -40, 240, 900, set, 2, colours, 1);
  Rail(cr, 840, 1120, 900, set, 2, colours, 3);
  // Shelf of shoes and bags under the rails.
  for (double sx : {0.0, 850.0}) {
    gfx::RoundRect(cr, sx, 1300, 230, 22, 8);
    gfx::Set(cr, pal::kWhite);
    cairo_fill(cr);
    icons::DrawIcon(cr, icons::Shoe, {pal::kHotPink, pal::kWhite}, sx + 20, 1210, 100);
    icons::DrawIcon(cr, icons::Purse, {pal::kLilac, pal::kWhite}, sx + 120, 1200, 100);
  }
  // Wooden floor and a round rug where she stands.
  Rect(cr, 0, 1560, kScreenW, 360);
  gfx::FillLinear(cr, 0, 1560, 0, 1920, gfx::Hex(0xf6dcc4), gfx::Hex(0xe6bc9c));
  for (double y = 1600; y < 1920; y += 60) {
    Rect(cr, 0, y, kScreenW, 3);
    gfx::Set(cr, gfx::Hex(0xd9a886, 0.5));
    cairo_fill(cr);
  }
  // This white strip from 1550 to 1564 covers the seam between wall and floor at 1560, so it has
  // to be painted after both.
  Rect(cr, 0, 1550, kScreenW, 14);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::Ellipse(cr, 540, 1730, 420, 110);
  gfx::FillRadial(cr, 540, 1730, 420, gfx::Lighter(dresses ? pal::kLilac : pal::kPink, 0.5),
                    dresses ? pal::kLilac : pal::kPink);
  gfx::Ellipse(cr, 540, 1730, 380, 90);
  gfx::Set(cr, Rgba{1, 1, 1, 0.7});
  cairo_set_line_width(cr, 6);
  const double dash[] = {18, 14};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern stays set in the cairo context until it is changed. Without this reset, later
  // strokes on the same context would come out dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  Sparkles(cr, dresses ? 12 : 13, 12, 0, 150, kScreenW, 1500, 540, 300);
}

// [SECTION] panels and buttons

void PanelItems(cairo_t* cr) {
  // The card is smaller than its 1040x560 picture: 20 pixels stay free at each side, 14 above and
  // 26 below, as room for the shadow. Its fill is slightly see-through, so the room behind
  // shimmers through the panel.
  auto shape = [](cairo_t* c) { gfx::RoundRect(c, 20, 14, 1000, 520, 56); };
  gfx::SoftShadow(cr, 1040, 560, shape, 22, 0, 8, gfx::WithAlpha(pal::kInk, 0.28));
  shape(cr);
  gfx::FillLinear(cr, 0, 14, 0, 534, Rgba{1, 1, 1, 0.92}, gfx::Hex(0xfff0f7, 0.86), true);
  gfx::Set(cr, Rgba{1, 1, 1, 1});
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  gfx::RoundRect(cr, 32, 26, 976, 496, 46);
  gfx::Set(cr, gfx::Hex(0xffb3d1, 0.8));
  cairo_set_line_width(cr, 2.5);
  const double dash[] = {14, 10};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void PanelTabs(cairo_t* cr) {
  // A radius of 68 is half the height of 136, so the ends of this bar are full half circles.
  auto shape = [](cairo_t* c) { gfx::RoundRect(c, 14, 12, 1032, 136, 68); };
  gfx::SoftShadow(cr, 1060, 170, shape, 16, 0, 6, gfx::WithAlpha(pal::kInk, 0.25));
  shape(cr);
  gfx::FillLinear(cr, 0, 12, 0, 148, Rgba{1, 1, 1, 0.88}, gfx::Hex(0xffe3ef, 0.85), true);
  gfx::Set(cr, gfx::Hex(0xffb3d1));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The pink button without an icon. It is a picture of its own (btn-round) and also the ground
// under each RoundIcon, so a change here shows in both. The disc is centred at y 76, not 80, which
// leaves 10 pixels above it and 18 below for the shadow.
void RoundBase(cairo_t* cr) {
  auto disc = [](cairo_t* c) { gfx::Circle(c, 80, 76, 66); };
  gfx::SoftShadow(cr, 160, 160, disc, 12, 0, 6, gfx::WithAlpha(pal::kDeepPink, 0.45));
  disc(cr);
  gfx::FillLinear(cr, 0, 10, 0, 142, gfx::Hex(0xff9fcb), pal::kHotPink, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 80, 46, 46, 24);
  gfx::FillLinear(cr, 0, 22, 0, 70, Rgba{1, 1, 1, 0.55}, Rgba{1, 1, 1, 0.05});
}

// The icon box of 76 starts at (42, 38), so its middle is (80, 76), the middle of the disc and not
// of the picture. If the disc in RoundBase moves, this box has to move with it, here and in
// RoundIconOff.
void RoundIcon(cairo_t* cr, icons::IconFn icon) {
  RoundBase(cr);
  gfx::SoftShadow(
      cr, 160, 160,
      [&](cairo_t* c) { icons::DrawIcon(c, icon, {pal::kWhite, pal::kWhite}, 42, 38, 76); }, 5,
      0, 3, gfx::WithAlpha(pal::kDeepPink, 0.7));
  icons::DrawIcon(cr, icon, {pal::kWhite, gfx::Hex(0xf66aa6)}, 42, 38, 76);
}

// The same round button, pale and flat: an action that cannot be taken now.
void RoundIconOff(cairo_t* cr, icons::IconFn icon) {
  // Repeats the disc and icon box of RoundBase and RoundIcon with the same numbers, so swapping
  // the two pictures of a button does not make it jump. It does not call RoundBase, which would
  // bring the pink fill and the gloss.
  auto disc = [](cairo_t* c) { gfx::Circle(c, 80, 76, 66); };
  gfx::SoftShadow(cr, 160, 160, disc, 8, 0, 4, gfx::WithAlpha(pal::kInk, 0.18));
  disc(cr);
  gfx::FillLinear(cr, 0, 10, 0, 142, gfx::Hex(0xf1e6ec), gfx::Hex(0xd9c6d0), true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  icons::DrawIcon(cr, icon, {pal::kWhite, gfx::Hex(0xd9c6d0)}, 42, 38, 76);
}

void SparkleSprite(cairo_t* cr) {
  gfx::Circle(cr, 32, 32, 30);
  gfx::FillRadial(cr, 32, 32, 30, gfx::Hex(0xfff0b0, 0.65), gfx::Hex(0xfff0b0, 0));
  // Three layers on top of the halo: a large star fading to gold, a smaller white one and a white
  // dot, so the middle stays bright when the particle is drawn small.
  gfx::Star4(cr, 32, 32, 30, 4.5);
  gfx::FillRadial(cr, 32, 32, 30, pal::kWhite, gfx::Hex(0xffd66b));
  gfx::Star4(cr, 32, 32, 14, 2.5);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::Circle(cr, 32, 32, 4);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
}

void HeartSprite(cairo_t* cr) {
  auto shape = [](cairo_t* c) { gfx::Heart(c, 32, 32, 54); };
  gfx::SoftShadow(cr, 64, 64, shape, 4, 0, 2, gfx::WithAlpha(pal::kDeepPink, 0.4));
  shape(cr);
  gfx::FillLinear(cr, 0, 8, 0, 58, gfx::Hex(0xff9ec9), gfx::Hex(0xf03f8a), true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 20, 22, 6, 4);
  gfx::Set(cr, Rgba{1, 1, 1, 0.75});
  cairo_fill(cr);
}

void Logo(cairo_t* cr) {
  const char* top = "Glam";
  const char* bottom = "Studio";
  // Lays down the path of both words and paints nothing. The font is chosen inside because each
  // word has its own size; the path is needed three times: for the shadow, for the lettering and
  // for the clip of the gloss.
  auto text = [&](cairo_t* c) {
    gfx::SelectFont(c, 190, true);
    gfx::CenteredTextPath(c, top, 450, 125);
    gfx::SelectFont(c, 112, true);
    gfx::CenteredTextPath(c, bottom, 470, 268);
  };
  // Shadow of the outlined lettering, then the white outline, then the fill.
  gfx::SoftShadow(
      cr, 900, 360,
      [&](cairo_t* c) {
        // The shadow is cast by the letters with their outline, so the callback strokes them
        // first; at 34 this is 2 pixels wider on each side than the white outline of 30. The path
        // is preserved because the letters themselves belong to the shape too.
        text(c);
        cairo_set_line_width(c, 34);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c);
      },
      16, 0, 10, gfx::WithAlpha(pal::kDeepPink, 0.45));
  // The order matters: a stroke lies half inside the letter, so the white one of 30 would eat 15
  // pixels into it if it came last. The gradient fill then covers that inner half, and a thin dark
  // line closes the edge. The path is preserved through the first two steps and dropped by the
  // last stroke.
  text(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 30);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 40, 0, 310);
  // The stops at 0.45 and 0.55 fall at y 161 and 189 of the span from 40 to 310, so the two middle
  // pinks change about where one word ends and the other begins.
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.80);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 0.96, 0.30, 0.60);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.93, 0.25, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.70, 0.32, 0.85);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  gfx::Set(cr, gfx::Hex(0xb02d72, 0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Gloss on the upper halves of the letters.
  cairo_save(cr);
  text(cr);
  cairo_clip(cr);
  Rect(cr, 0, 40, 900, 70);
  gfx::FillLinear(cr, 0, 40, 0, 110, Rgba{1, 1, 1, 0.55}, Rgba{1, 1, 1, 0});
  Rect(cr, 0, 200, 900, 40);
  gfx::FillLinear(cr, 0, 200, 0, 240, Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0});
  cairo_restore(cr);
  // Crown over the G, hearts and sparkles around.
  cairo_save(cr);
  // Moving first and rotating second makes the tiara tilt about its own spot at (150, 14). The
  // angle of -0.25 radians is about 14 degrees counter-clockwise on screen.
  cairo_translate(cr, 150, 14);
  cairo_rotate(cr, -0.25);
  icons::DrawIcon(cr, icons::Tiara, {pal::kGold, pal::kWhite}, -10, -10, 90);
  cairo_restore(cr);
  gfx::Sparkle(cr, 770, 50, 70, Rgba{1, 1, 1, 1}, 0.8);
  gfx::Sparkle(cr, 100, 290, 54, Rgba{1, 1, 1, 1}, 0.8);
  gfx::Sparkle(cr, 830, 250, 44, gfx::Hex(0xfff3c4), 0.8);
  gfx::Heart(cr, 800, 150, 46);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::Heart(cr, 800, 150, 32);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
}

void TabletFrame(cairo_t* cr) {
  auto body = [](cairo_t* c) { gfx::RoundRect(c, 24, 18, 952, 1456, 96); };
  auto screen = [](cairo_t* c) { gfx::RoundRect(c, 70, 130, 860, 1240, 30); };
  gfx::SoftShadow(cr, 1000, 1500, body, 18, 0, 8, gfx::WithAlpha(pal::kInk, 0.35));
  // Body with the screen cut out (even-odd fill).
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Both outlines go into one path. Under the even-odd rule a point inside body and screen is
  // counted twice and left out of this fill, so the body colour stays off the screen area.
  body(cr);
  screen(cr);
  gfx::FillLinear(cr, 0, 18, 1000, 1474, gfx::Hex(0xffe3ef), gfx::Hex(0xf7a8cb));
  // Bezel ring around the screen.
  gfx::RoundRect(cr, 56, 116, 888, 1268, 40);
  // The same trick with a rectangle 14 pixels larger on each side gives a ring exactly 14 wide.
  screen(cr);
  gfx::Set(cr, gfx::Hex(0x7b4a6a));
  cairo_fill(cr);
  // The fill rule is part of the context's state, so it is put back before the ordinary shapes
  // below.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  body(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // Camera, speaker slot and the home button.
  gfx::Circle(cr, 500, 70, 14);
  gfx::Set(cr, gfx::Hex(0x7b4a6a));
  cairo_fill(cr);
  gfx::Circle(cr, 496, 66, 4);
  gfx::Set(cr, Rgba{1, 1, 1, 0.7});
  cairo_fill(cr);
  gfx::Circle(cr, 500, 1425, 34);
  gfx::FillLinear(cr, 0, 1391, 0, 1459, pal::kWhite, gfx::Hex(0xffd1e3), true);
  gfx::Set(cr, gfx::Hex(0xf28ab8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  gfx::Heart(cr, 500, 1426, 26);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
  gfx::Sparkle(cr, 900, 70, 48, Rgba{1, 1, 1, 1}, 0.7);
}

void SliderTrack(cairo_t* cr) {
  gfx::RoundRect(cr, 4, 8, 592, 24, 12);
  gfx::FillLinear(cr, 0, 8, 0, 32, gfx::Hex(0xf3c9dc), gfx::Hex(0xffe8f2), true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void SliderFill(cairo_t* cr) {
  // The same rectangle as in SliderTrack, so the filled bar lies exactly over the empty one.
  // Change both together.
  gfx::RoundRect(cr, 4, 8, 592, 24, 12);
  gfx::FillLinear(cr, 0, 0, 600, 0, pal::kLilac, pal::kHotPink, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  gfx::RoundRect(cr, 14, 11, 572, 7, 3.5);
  gfx::Set(cr, Rgba{1, 1, 1, 0.45});
  cairo_fill(cr);
}

void SliderHandle(cairo_t* cr) {
  auto disc = [](cairo_t* c) { gfx::Circle(c, 40, 38, 30); };
  gfx::SoftShadow(cr, 80, 80, disc, 8, 0, 4, gfx::WithAlpha(pal::kInk, 0.35));
  disc(cr);
  gfx::FillLinear(cr, 0, 8, 0, 68, pal::kWhite, gfx::Hex(0xffe3ef), true);
  gfx::Set(cr, pal::kPink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gfx::Heart(cr, 40, 39, 26);
  gfx::Set(cr, pal::kPink);
  cairo_fill(cr);
}

void Toggle(cairo_t* cr, bool on) {
  auto track = [](cairo_t* c) { gfx::RoundRect(c, 6, 8, 108, 52, 26); };
  gfx::SoftShadow(cr, 120, 70, track, 6, 0, 3, gfx::WithAlpha(pal::kInk, 0.25));
  track(cr);
  // Both states share the track and differ in colours, knob place and heart. The knob sits at 34
  // or 86, equally far from the middle at 60, and its radius of 21 leaves 5 pixels of track above
  // and below.
  if (on) gfx::FillLinear(cr, 0, 8, 0, 60, gfx::Hex(0xff9fcb), pal::kHotPink, true);
  else gfx::FillLinear(cr, 0, 8, 0, 60, gfx::Hex(0xe4dcef), gfx::Hex(0xd2c6e4), true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double kx = on ? 86 : 34;
  gfx::Circle(cr, kx, 34, 21);
  gfx::FillLinear(cr, 0, 13, 0, 55, pal::kWhite, gfx::Hex(0xf4eef8));
  if (on) {
    gfx::Heart(cr, kx, 35, 18);
    gfx::Set(cr, pal::kPink);
    cairo_fill(cr);
  }
}

// [SECTION] dialogs, cards and small extras

// Local round-button icons in the 100 x 100 icon box.
void UpIcon(cairo_t* cr, const icons::Ink& ink) {
  // The points keep clear of the edges of the 100 box because the round caps of a 15-wide line
  // reach 7.5 further: 18 becomes 10.5 and 82 becomes 89.5.
  cairo_move_to(cr, 18, 64);
  cairo_line_to(cr, 50, 30);
  cairo_line_to(cr, 82, 64);
  gfx::Set(cr, ink.main);
  cairo_set_line_width(cr, 15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// UpIcon mirrored about y 50: 64 becomes 36 and 30 becomes 70. Keep the two in step so the pair
// looks alike.
void DownIcon(cairo_t* cr, const icons::Ink& ink) {
  cairo_move_to(cr, 18, 36);
  cairo_line_to(cr, 50, 70);
  cairo_line_to(cr, 82, 36);
  gfx::Set(cr, ink.main);
  cairo_set_line_width(cr, 15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The settings window's language list: a globe with its meridian and two parallels.
void GlobeIcon(cairo_t* cr, const icons::Ink& ink) {
  gfx::Set(cr, ink.main);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 50, 50, 36, 0, 2 * M_PI);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 50, 50, 15, 36);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The parallels lie 19 above and below the centre, where a circle of radius 36 is 30.6 wide to
  // each side. Lines of 29 to each side therefore end on the ring's stroke and do not stick out.
  cairo_move_to(cr, 14, 50);
  cairo_line_to(cr, 86, 50);
  cairo_move_to(cr, 21, 31);
  cairo_line_to(cr, 79, 31);
  cairo_move_to(cr, 21, 69);
  cairo_line_to(cr, 79, 69);
  cairo_stroke(cr);
}

void StarIcon(cairo_t* cr, const icons::Ink& ink) {
  gfx::Star5(cr, 50, 53, 46, 20);
  gfx::Set(cr, ink.main);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Filling and then stroking in the same colour with round joins rounds off the sharp points and
  // makes the star 3 pixels fatter all round. The arrowheads below use the same method.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// A curved arrow for undo; redo is its mirror image.
void TurnArrow(cairo_t* cr, const icons::Ink& ink, bool back) {
  cairo_save(cr);
  // Moving by 100 and then scaling x by -1 maps x to 100 - x, so the arrow tip at 16 lands on 84
  // and the icon stays in its box. The restore at the end takes the mirroring off again.
  if (!back) {
    cairo_translate(cr, 100, 0);
    cairo_scale(cr, -1, 1);
  }
  // Angles grow clockwise on screen. The arc starts at the top (54, 32), passes the right side and
  // ends at the lower left, a turn of 225 degrees. The short line then leads from the top to the
  // left, into the arrowhead.
  cairo_arc(cr, 54, 58, 26, -3.14159 * 0.5, 3.14159 * 0.75);
  cairo_move_to(cr, 54, 32);
  cairo_line_to(cr, 30, 32);
  gfx::Set(cr, ink.main);
  cairo_set_line_width(cr, 13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 16, 32);
  cairo_line_to(cr, 38, 14);
  cairo_line_to(cr, 38, 50);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void UndoIcon(cairo_t* cr, const icons::Ink& ink) { TurnArrow(cr, ink, true); }
void RedoIcon(cairo_t* cr, const icons::Ink& ink) { TurnArrow(cr, ink, false); }

// Reset: a round arrow closing on itself around a small star (a fresh start).
void ResetIcon(cairo_t* cr, const icons::Ink& ink) {
  // The arc runs from -63 to 261 degrees, 324 in all, which leaves a gap of 36 degrees at the top.
  // The arrowhead below covers the start of the arc, at about (64, 23).
  cairo_arc(cr, 50, 52, 32, -3.14159 * 0.35, 3.14159 * 1.45);
  gfx::Set(cr, ink.main);
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 64, 6);
  cairo_line_to(cr, 88, 24);
  cairo_line_to(cr, 62, 36);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  gfx::Star5(cr, 50, 53, 14, 6);
  cairo_fill(cr);
}

// The settings window, the exit and rating dialogs and the age question all
// sit on this card: a white body under a pink title band.
void DialogPanel(cairo_t* cr) {
  // The later parts are placed from these values, so the card can be changed here. The hearts and
  // the last sparkle still have x positions of their own, and the canvas of 900x760 is repeated in
  // the shadow call and in AddUiJobs.
  constexpr double x = 24, y = 20, w = 852, h = 712, r = 64, band = 150;
  auto shape = [&](cairo_t* c) { gfx::RoundRect(c, x, y, w, h, r); };
  gfx::SoftShadow(cr, 900, 760, shape, 22, 0, 10, gfx::WithAlpha(pal::kInk, 0.32));
  shape(cr);
  gfx::FillLinear(cr, 0, y, 0, y + h, pal::kWhite, gfx::Hex(0xfff2f8), true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // The band is a plain rectangle. The clip gives it the rounded top corners of the card and cuts
  // off the outer halves of the first and last scallop.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  Rect(cr, x, y, w, band);
  gfx::FillLinear(cr, 0, y, 0, y + band, gfx::Hex(0xff9fcb), pal::kHotPink);
  // A scalloped edge under the band.
  for (int i = 0; i <= 14; ++i) gfx::Circle(cr, x + i * w / 14, y + band, 32);
  // The 15 circles stand 852 / 14, about 60.9 pixels, apart with a radius of 32, so neighbours
  // overlap and leave no gaps along the edge. They hang down to y 202.
  gfx::FillLinear(cr, 0, y + band - 32, 0, y + band + 32, gfx::Hex(0xf77bb3), pal::kHotPink);
  Rect(cr, x, y, w, 60);
  gfx::FillLinear(cr, 0, y, 0, y + 60, Rgba{1, 1, 1, 0.35}, Rgba{1, 1, 1, 0});
  cairo_restore(cr);
  // The dashed seam starts at y 222, 20 below the scallops, and ends at 706. That leaves 26 pixels
  // to the lower edge of the card, the same as at its sides.
  gfx::RoundRect(cr, x + 26, y + band + 52, w - 52, h - band - 78, 40);
  gfx::Set(cr, gfx::Hex(0xffb3d1, 0.85));
  cairo_set_line_width(cr, 3);
  const double dash[] = {16, 11};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int side : {-1, 1}) {
    gfx::Heart(cr, 450 + side * 372, y + 72, 36);  // near the corners, clear of a long title
    gfx::Set(cr, Rgba{1, 1, 1, 0.9});
    cairo_fill(cr);
  }
  gfx::Sparkle(cr, 810, y + 40, 48, Rgba{1, 1, 1, 1}, 0.6);
}

// Pill buttons in three colours: pink for the main action, mint and lilac
// for the others (No, Cancel, Back).
void PillIn(cairo_t* cr, Rgba top, Rgba bottom, Rgba glow) {
  // Geometry is fixed and colours come from the caller, so the three pills are interchangeable in
  // size and place. The radius of 57 is half the height of 114.
  auto shape = [](cairo_t* c) { gfx::RoundRect(c, 16, 12, 448, 114, 57); };
  gfx::SoftShadow(cr, 480, 150, shape, 14, 0, 7, gfx::WithAlpha(glow, 0.45));
  shape(cr);
  gfx::FillLinear(cr, 0, 12, 0, 126, top, bottom, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  gfx::RoundRect(cr, 44, 22, 392, 44, 22);
  gfx::FillLinear(cr, 0, 22, 0, 66, Rgba{1, 1, 1, 0.55}, Rgba{1, 1, 1, 0.05});
  gfx::Sparkle(cr, 420, 36, 34, Rgba{1, 1, 1, 1}, 0.6);
}

void RatingStar(cairo_t* cr) {
  auto shape = [](cairo_t* c) { gfx::Star5(c, 60, 62, 52, 24); };
  gfx::SoftShadow(cr, 120, 120, shape, 8, 0, 4, gfx::WithAlpha(pal::kDeepGold, 0.6));
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  gfx::FillLinear(cr, 0, 10, 0, 112, gfx::Hex(0xfff0a0), pal::kDeepGold, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 48, 44, 9, 6);
  gfx::Set(cr, Rgba{1, 1, 1, 0.75});
  cairo_fill(cr);
}

// Shown full screen while a scene change is under way.
void Cover(cairo_t* cr) {
  Rect(cr, 0, 0, kScreenW, kScreenH);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.78, 0.88);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.97, 0.58, 0.78);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.79, 0.62, 0.93);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Rows of little hearts, every other row shifted.
  for (int row = 0; row < 17; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Odd rows shift by 70, half the column spacing. The grid runs past the right and bottom
      // edges (odd rows end at x 1120, the last row is at y 1980) and the canvas cuts it off. All
      // hearts share one path and are filled once below.
      const double hx = 70 + col * 140 + (row % 2) * 70, hy = 60 + row * 120;
      gfx::Heart(cr, hx, hy, 34);
    }
  }
  gfx::Set(cr, Rgba{1, 1, 1, 0.22});
  cairo_fill(cr);
  // A calm band of half width 0 switches the skipping off, since a distance is not less than 0.
  // Dots may land anywhere here.
  GlowDots(cr, 91, 26, 0, 0, kScreenW, kScreenH, -1000, 0);
  auto big = [](cairo_t* c) { gfx::Heart(c, 540, 960, 360); };
  gfx::SoftShadow(cr, kScreenW, kScreenH, big, 30, 0, 14, gfx::WithAlpha(pal::kDeepPink, 0.45));
  big(cr);
  gfx::FillLinear(cr, 0, 800, 0, 1140, gfx::Hex(0xffb0d4), pal::kHotPink, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 460, 880, 46, 28);
  gfx::Set(cr, Rgba{1, 1, 1, 0.6});
  cairo_fill(cr);
  Sparkles(cr, 17, 14, 80, 200, 1000, 1750, 540, 260);
}

void DropdownBox(cairo_t* cr) {
  auto shape = [](cairo_t* c) { gfx::RoundRect(c, 10, 8, 500, 94, 30); };
  gfx::SoftShadow(cr, 520, 110, shape, 8, 0, 4, gfx::WithAlpha(pal::kInk, 0.25));
  shape(cr);
  gfx::FillLinear(cr, 0, 8, 0, 102, pal::kWhite, gfx::Hex(0xfff0f6), true);
  gfx::Set(cr, pal::kPink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  gfx::Circle(cr, 452, 55, 30);
  gfx::FillLinear(cr, 0, 25, 0, 85, gfx::Hex(0xff9fcb), pal::kHotPink);
  cairo_move_to(cr, 438, 49);
  cairo_line_to(cr, 452, 63);
  cairo_line_to(cr, 466, 49);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A comment on the post view: a bubble with its tail on the left.
void CommentBubble(cairo_t* cr) {
  // Leaves two closed outlines in one path, the bubble from x 40 to 840 and the tail with its tip
  // at (8, 112). It is called three times because a stroke or a fill drops the path.
  auto shape = [](cairo_t* c) {
    gfx::RoundRect(c, 40, 10, 800, 130, 50);
    cairo_new_sub_path(c);
    cairo_move_to(c, 60, 60);
    cairo_curve_to(c, 40, 80, 24, 100, 8, 112);
    cairo_curve_to(c, 36, 112, 64, 104, 90, 92);
    cairo_close_path(c);
  };
  gfx::SoftShadow(cr, 860, 160, shape, 10, 0, 5, gfx::WithAlpha(pal::kInk, 0.22));
  // Outline drawn wide under the fill, so it runs round the bubble and its
  // tail as one shape.
  shape(cr);
  gfx::Set(cr, gfx::Hex(0xffc4dc));
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  shape(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  gfx::Heart(cr, 800, 46, 26);
  gfx::Set(cr, gfx::Hex(0xffb3d1));
  cairo_fill(cr);
}

// The simulated ad network's test banner (320 x 50 dp at 3 pixels a dp),
// drawn below the game where no text of the canvas can reach.
void TestBanner(cairo_t* cr) {
  // The blue paint covers the whole 960x150 picture; the pale rectangle on top is inset by 6, so
  // what remains of the blue is the border.
  cairo_set_source_rgb(cr, 70 / 255.0, 110 / 255.0, 220 / 255.0);
  cairo_paint(cr);
  cairo_rectangle(cr, 6, 6, 948, 138);
  cairo_set_source_rgb(cr, 245 / 255.0, 247 / 255.0, 1.0);
  cairo_fill(cr);
  gfx::SelectFont(cr, 54, true);
  cairo_set_source_rgb(cr, 52 / 255.0, 98 / 255.0, 200 / 255.0);
  // For text, the y given here is the baseline and not the top of the letters.
  cairo_move_to(cr, 45, 66);
  cairo_show_text(cr, "Test ad");
  gfx::SelectFont(cr, 39, false);
  cairo_set_source_rgb(cr, 60 / 255.0, 60 / 255.0, 70 / 255.0);
  cairo_move_to(cr, 45, 120);
  cairo_show_text(cr, "This is a 320x50 test banner.");
}

// The tick on the item the girl wears: a pink badge, white tick.
void WornMark(cairo_t* cr) {
  auto disc = [](cairo_t* c) { gfx::Circle(c, 32, 32, 25); };
  gfx::SoftShadow(cr, 64, 64, disc, 6, 0, 2, gfx::WithAlpha(pal::kInk, 0.35));
  disc(cr);
  gfx::Set(cr, pal::kDeepPink);
  cairo_fill_preserve(cr);
  // White stays the current colour from here on, so the tick is drawn in it as well.
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, 33);
  cairo_line_to(cr, 29, 42);
  cairo_line_to(cr, 45, 23);
  cairo_set_line_width(cr, 6.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The ring around the current makeup tab, glowing like the dress-up tabs' ON state.
void TabMark(cairo_t* cr) {
  // A stroke of 9 on radius 68 covers 63.5 to 72.5. The hole cleared below has radius 64, so its
  // edge hides under the ring, and the thin white line at 72.5 follows the ring's outer edge.
  auto ring = [](cairo_t* c) {
    gfx::Circle(c, 80, 80, 68);
    cairo_set_line_width(c, 9);
    cairo_stroke(c);
  };
  gfx::SoftShadow(
      cr, 160, 160, [](cairo_t* c) { gfx::Circle(c, 80, 80, 72); }, 12, 0, 0, gfx::WithAlpha(pal::kHotPink, 0.55));
  // The glow only outside the tab's own disc.
  gfx::Circle(cr, 80, 80, 64);
  // CLEAR erases to full transparency whatever the current colour is, which lets the tab under
  // this mark show through. It has to come after the glow and before the ring, and the operator
  // must go back to OVER or the ring would erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  gfx::Set(cr, pal::kDeepPink);
  ring(cr);
  gfx::Circle(cr, 80, 80, 72.5);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  gfx::Sparkle(cr, 134, 28, 24, gfx::Rgba{1, 1, 1, 1}, 0.8);
}

}  // namespace

// Appends one job per picture and draws nothing itself; each callback is stored in the list
// together with its name and size. The size given here has to match the one the drawing function
// works with, such as 1040x560 in PanelItems and its shadow.
void AddUiJobs(JobList& jobs) {
  const std::string ui = "Sprites/ui/";
  auto add = [&](const std::string& name, int w, int h, std::function<void(cairo_t*)> draw) {
    jobs.push_back({ui + name, w, h, std::move(draw)});
  };
  add("bg-menu", kScreenW, kScreenH, MenuRoom);
  add("bg-makeup", kScreenW, kScreenH, MakeupRoom);
  add("bg-dressup-fuste", kScreenW, kScreenH, [](cairo_t* cr) { Boutique(cr, false); });
  add("bg-dressup-rochie", kScreenW, kScreenH, [](cairo_t* cr) { Boutique(cr, true); });
  add("panel-items", 1040, 560, PanelItems);
  add("panel-tabs", 1060, 170, PanelTabs);
  add("btn-round", 160, 160, RoundBase);
  const struct {
    const char* name;
    icons::IconFn icon;
  } round[] = {
      {"icon-home", icons::Home},       {"icon-next", icons::Next},
      {"icon-prev", icons::Prev},       {"icon-makeup", icons::Lipstick},
      {"icon-skirt", icons::Skirt},     {"icon-dress", icons::Dress},
      {"icon-camera", icons::Camera},   {"icon-settings", icons::Gear},
      {"icon-close", icons::Close},     {"icon-album", icons::Album},
      {"icon-delete", icons::Trash},    {"icon-post", icons::Send},
      {"icon-music", icons::Music},     {"icon-sound", icons::Speaker},
      {"icon-up", UpIcon},              {"icon-down", DownIcon},
      {"icon-star", StarIcon},
      {"icon-undo", UndoIcon},          {"icon-redo", RedoIcon},
      {"icon-reset", ResetIcon},       {"icon-language", GlobeIcon},
  };
  // The icon is copied into a local and captured by value, because the table and `r` are gone by
  // the time a stored job is drawn. A capture by reference would dangle.
  for (const auto& r : round) {
    const icons::IconFn icon = r.icon;
    add(r.name, 160, 160, [icon](cairo_t* cr) { RoundIcon(cr, icon); });
  }
  // Undo and redo grey out while there is nothing to take back or put on again.
  add("icon-undo-off", 160, 160, [](cairo_t* cr) { RoundIconOff(cr, UndoIcon); });
  // The same arrow functions as the active buttons, so the grey and pink versions line up.
  add("icon-redo-off", 160, 160, [](cairo_t* cr) { RoundIconOff(cr, RedoIcon); });
  add("btn-pill", 480, 150, [](cairo_t* cr) {
    PillIn(cr, gfx::Hex(0xff9fcb), pal::kHotPink, pal::kDeepPink);
  });
  add("btn-pill-mint", 480, 150, [](cairo_t* cr) {
    PillIn(cr, gfx::Hex(0x9fe8cf), gfx::Hex(0x3fbf95), pal::kDeepMint);
  });
  add("btn-pill-lilac", 480, 150, [](cairo_t* cr) {
    PillIn(cr, gfx::Hex(0xd9c2ff), pal::kDeepLilac, pal::kDeepLilac);
  });
  add("panel-dialog", 900, 760, DialogPanel);
  add("star-on", 120, 120, RatingStar);
  add("cover", kScreenW, kScreenH, Cover);
  add("dropdown", 520, 110, DropdownBox);
  add("comment-bubble", 860, 160, CommentBubble);
  add("sparkle", 64, 64, SparkleSprite);
  add("heart", 64, 64, HeartSprite);
  add("logo", 900, 360, Logo);
  add("tablet-frame", 1000, 1500, TabletFrame);
  add("slider-track", 600, 40, SliderTrack);
  add("slider-fill", 600, 40, SliderFill);
  add("slider-handle", 80, 80, SliderHandle);
  add("toggle-on", 120, 70, [](cairo_t* cr) { Toggle(cr, true); });
  add("toggle-off", 120, 70, [](cairo_t* cr) { Toggle(cr, false); });
  add("mark-worn", 64, 64, WornMark);
  add("test-banner", 960, 150, TestBanner);
  add("mark-tab", 160, 160, TabMark);
  add("white", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
  add("black", 8, 8, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  });
}

}  // namespace artgen
