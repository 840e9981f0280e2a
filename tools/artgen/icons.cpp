/*
 * Draws icons as vector shapes in a 100 by 100 box with y pointing down. DrawIcon moves and scales
 * that box into place and calls the icon's function, which paints from back to front, mostly with
 * ink.main for bodies and ink.detail for marks on them; the makeup icons add fixed colours. Shapes
 * are built as cairo paths, and the fill or stroke that follows consumes them, so the next shape
 * starts empty. Line settings stay on the context until DrawIcon restores it.
 */
#include "icons.h"

#include <cmath>

namespace artgen::icons {

using gfx::Rgba;
using gfx::Set;
namespace pal = gfx::pal;

namespace {

// The width is in icon units and so grows with the icon. The whole pending path is stroked at
// once, which lets callers collect several separate lines first.
void Stroke(cairo_t* cr, Rgba c, double width) {
  Set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Fill(cairo_t* cr, Rgba c) {
  Set(cr, c);
  cairo_fill(cr);
}

// A wavy hem from (x0, y) to (x1, y) made of n scallops.
void Scallops(cairo_t* cr, double x1, double x0, double y, int n, double depth) {
  // The path actually runs from x1 to x0. Skirt passes 90 and 10 with five scallops, so step is
  // -16. The current point must already be at (x1, y). A curve with both controls at full depth
  // dips three quarters of it, so depth 10 hangs 7.5.
  double step = (x0 - x1) / n;
  for (int i = 0; i < n; ++i) {
    double a = x1 + i * step;
    cairo_curve_to(cr, a + step * 0.2, y + depth, a + step * 0.8, y + depth, a + step, y);
  }
}

}  // namespace

void DrawIcon(cairo_t* cr, IconFn fn, const Ink& ink, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Size 150 scales by 1.5, with (x, y) as the box's top left corner. The save and restore around
  // this keep the transform and line settings from the caller, but cairo does not save the path,
  // so fn must leave none behind.
  cairo_scale(cr, size / 100.0, size / 100.0);
  fn(cr, ink);
  cairo_restore(cr);
}

// [SECTION] clothes

void Hair(cairo_t* cr, const Ink& ink) {
  // Long wavy hair framing a face, with a bow on top.
  cairo_move_to(cr, 50, 10);
  // The outline is mirrored about x = 50: each point on the left has a partner on the right whose
  // x adds up to 100. Move both when changing one.
  cairo_curve_to(cr, 20, 10, 14, 34, 16, 52);
  cairo_curve_to(cr, 18, 68, 8, 78, 14, 90);
  cairo_curve_to(cr, 24, 92, 30, 86, 34, 80);
  cairo_line_to(cr, 66, 80);
  cairo_curve_to(cr, 70, 86, 76, 92, 86, 90);
  cairo_curve_to(cr, 92, 78, 82, 68, 84, 52);
  cairo_curve_to(cr, 86, 34, 80, 10, 50, 10);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Face with a side-swept fringe.
  cairo_move_to(cr, 30, 42);
  cairo_curve_to(cr, 42, 40, 56, 34, 64, 26);
  cairo_curve_to(cr, 68, 34, 70, 40, 71, 46);
  cairo_curve_to(cr, 72, 64, 62, 76, 50, 76);
  cairo_curve_to(cr, 38, 76, 29, 64, 30, 42);
  cairo_close_path(cr);
  // The face is laid over the hair shape. The hair left uncovered above its slanted top edge forms
  // the fringe.
  Fill(cr, ink.detail);
  // Soft waves in the long hair.
  cairo_move_to(cr, 22, 58);
  cairo_curve_to(cr, 24, 66, 18, 74, 20, 82);
  cairo_move_to(cr, 78, 58);
  cairo_curve_to(cr, 76, 66, 82, 74, 80, 82);
  Stroke(cr, ink.detail, 2.2);
  // A bow on the side: two loops and a knot.
  cairo_move_to(cr, 70, 18);
  // Both loops start and end at (70, 18), where the knot is drawn later to cover the join.
  cairo_curve_to(cr, 62, 6, 54, 10, 56, 20);
  cairo_curve_to(cr, 58, 28, 66, 24, 70, 18);
  cairo_move_to(cr, 70, 18);
  cairo_curve_to(cr, 78, 6, 88, 10, 86, 20);
  cairo_curve_to(cr, 84, 28, 76, 24, 70, 18);
  cairo_close_path(cr);
  Set(cr, ink.main);
  // The fill keeps the path so the same loops can be outlined. The outline is needed because the
  // bow has the hair's colour.
  cairo_fill_preserve(cr);
  Stroke(cr, ink.detail, 2);
  gfx::Circle(cr, 70, 18, 4.5);
  Fill(cr, ink.main);
  gfx::Circle(cr, 70, 18, 4.5);
  // The circle is built a second time because Fill consumed the first one.
  Stroke(cr, ink.detail, 2);
}

void Blouse(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 36, 16);
  cairo_curve_to(cr, 40, 26, 60, 26, 64, 16);
  cairo_line_to(cr, 78, 20);
  cairo_curve_to(cr, 92, 26, 98, 40, 90, 48);
  // The sleeves belong to the same outline: the path goes out to the cuff at (90, 48) and back to
  // the armpit at (76, 44) before running down the side.
  cairo_line_to(cr, 76, 44);
  cairo_line_to(cr, 76, 84);
  cairo_curve_to(cr, 60, 90, 40, 90, 24, 84);
  cairo_line_to(cr, 24, 44);
  cairo_line_to(cr, 10, 48);
  cairo_curve_to(cr, 2, 40, 8, 26, 22, 20);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Peter Pan collar and buttons.
  cairo_move_to(cr, 36, 18);
  cairo_curve_to(cr, 34, 30, 46, 34, 50, 26);
  cairo_curve_to(cr, 54, 34, 66, 30, 64, 18);
  Stroke(cr, ink.detail, 3.5);
  // Buttons sit at y = 42, 55 and 68.
  for (int i = 0; i < 3; ++i) {
    gfx::Circle(cr, 50, 42 + i * 13, 3.2);
    Fill(cr, ink.detail);
  }
  // Sleeve cuffs.
  cairo_move_to(cr, 78, 42);
  cairo_line_to(cr, 90, 46);
  cairo_move_to(cr, 22, 42);
  cairo_line_to(cr, 10, 46);
  Stroke(cr, ink.detail, 3);
}

void Skirt(cairo_t* cr, const Ink& ink) {
  // The waistband ends at y = 26 and the skirt starts at 29. Both have the same colour, so the gap
  // of 3 is what separates them.
  gfx::RoundRect(cr, 28, 14, 44, 12, 4);
  Fill(cr, ink.main);
  cairo_move_to(cr, 29, 29);
  cairo_line_to(cr, 71, 29);
  cairo_line_to(cr, 90, 80);
  // The line before this ends at (90, 80), exactly where the scallops begin. They end at (10, 80),
  // and closing the path draws the left side.
  Scallops(cr, 90, 10, 80, 5, 10);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Pleats.
  for (int i = 1; i < 5; ++i) {
    // Splits the waist, 42 wide, and the hem, 80 wide, into five. The lower ends fall at 26, 42,
    // 58 and 74, the points where the five scallops meet, so the pleat and scallop counts must
    // change together.
    double top = 29 + i * 42.0 / 5;
    double bottom = 10 + i * 80.0 / 5;
    cairo_move_to(cr, top, 34);
    cairo_line_to(cr, bottom, 78);
  }
  Stroke(cr, ink.detail, 2.4);
  gfx::RoundRect(cr, 44, 16, 12, 8, 2);
  Fill(cr, ink.detail);
}

void Trousers(cairo_t* cr, const Ink& ink) {
  gfx::RoundRect(cr, 26, 8, 48, 12, 4);
  Fill(cr, ink.main);
  cairo_move_to(cr, 26, 23);
  cairo_line_to(cr, 74, 23);
  cairo_line_to(cr, 80, 92);
  cairo_line_to(cr, 57, 92);
  // The inner edge of the legs climbs from the hem to the crotch at (50, 44) and back down, so one
  // outline covers both legs.
  cairo_line_to(cr, 50, 44);
  cairo_line_to(cr, 43, 92);
  cairo_line_to(cr, 20, 92);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  cairo_move_to(cr, 30, 27);
  cairo_curve_to(cr, 34, 36, 40, 36, 43, 27);
  cairo_move_to(cr, 70, 27);
  cairo_curve_to(cr, 66, 36, 60, 36, 57, 27);
  cairo_move_to(cr, 50, 24);
  cairo_line_to(cr, 50, 38);
  cairo_move_to(cr, 34, 50);
  cairo_line_to(cr, 32, 86);
  cairo_move_to(cr, 66, 50);
  cairo_line_to(cr, 68, 86);
  // One stroke paints the pockets, the fly and the creases, each begun with its own move_to.
  Stroke(cr, ink.detail, 2.4);
  gfx::Circle(cr, 50, 14, 2.5);
  Fill(cr, ink.detail);
}

void Necklace(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 16, 14);
  cairo_curve_to(cr, 16, 50, 34, 62, 50, 62);
  cairo_curve_to(cr, 66, 62, 84, 50, 84, 14);
  Stroke(cr, ink.main, 3);
  // Pearls along the chain.
  for (int i = 1; i < 12; ++i) {
    // The pearls follow a half ellipse around (50, 14) with radii 34 and 48, which lies close to
    // the chain's curve. i = 6 gives the lowest point, (50, 62). Starting at 1 and stopping at 11
    // leaves the two ends bare.
    double t = i / 12.0;
    double a = M_PI * (1 - t);
    double x = 50 + 34 * std::cos(a);
    double y = 14 + 48 * std::sin(a);
    gfx::Circle(cr, x, y, 4.2);
    Fill(cr, ink.main);
  }
  // Heart pendant with a shine.
  gfx::Heart(cr, 50, 78, 30);
  // Three hearts of sizes 30, 16 and 9 around one centre alternate the two inks, which leaves a
  // ring of detail colour inside the pendant.
  Fill(cr, ink.main);
  gfx::Heart(cr, 50, 78, 16);
  Fill(cr, ink.detail);
  gfx::Heart(cr, 50, 78, 9);
  Fill(cr, ink.main);
}

void Tiara(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 12, 74);
  cairo_line_to(cr, 16, 38);
  cairo_line_to(cr, 33, 56);
  cairo_line_to(cr, 50, 22);
  cairo_line_to(cr, 67, 56);
  cairo_line_to(cr, 84, 38);
  cairo_line_to(cr, 88, 74);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // The band starts at y = 72, above the points' base at 74, so no seam shows between the two
  // fills.
  gfx::RoundRect(cr, 10, 72, 80, 14, 6);
  Fill(cr, ink.main);
  // Each circle opens its own sub-path, so the three balls can share one fill. They sit on the
  // tips of the three points.
  gfx::Circle(cr, 16, 34, 5.5);
  gfx::Circle(cr, 50, 18, 6.5);
  gfx::Circle(cr, 84, 34, 5.5);
  Fill(cr, ink.main);
  gfx::Heart(cr, 50, 57, 16);
  Fill(cr, ink.detail);
  gfx::Circle(cr, 28, 79, 3);
  gfx::Circle(cr, 50, 79, 3);
  gfx::Circle(cr, 72, 79, 3);
  Fill(cr, ink.detail);
}

void Purse(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 32, 44);
  cairo_curve_to(cr, 30, 10, 70, 10, 68, 44);
  // The handle comes first so that the body, which starts at y = 40, covers its ends at 44.
  Stroke(cr, ink.main, 6);
  cairo_move_to(cr, 22, 40);
  cairo_line_to(cr, 78, 40);
  cairo_curve_to(cr, 86, 40, 88, 46, 88, 52);
  cairo_line_to(cr, 90, 80);
  cairo_curve_to(cr, 90, 88, 86, 90, 80, 90);
  cairo_line_to(cr, 20, 90);
  cairo_curve_to(cr, 14, 90, 10, 88, 10, 80);
  cairo_line_to(cr, 12, 52);
  cairo_curve_to(cr, 12, 46, 14, 40, 22, 40);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Flap and clasp.
  cairo_move_to(cr, 12, 52);
  cairo_curve_to(cr, 30, 66, 70, 66, 88, 52);
  Stroke(cr, ink.detail, 2.6);
  gfx::RoundRect(cr, 44, 56, 12, 12, 3);
  Fill(cr, ink.detail);
  // A dot of the main colour on the detail-coloured clasp looks like a hole through it.
  gfx::Circle(cr, 50, 62, 2.5);
  Fill(cr, ink.main);
}

void Shoe(cairo_t* cr, const Ink& ink) {
  // A high heel, side view, toe to the right.
  cairo_move_to(cr, 12, 30);
  cairo_curve_to(cr, 8, 40, 10, 52, 16, 58);
  // The heel is part of the shoe's outline: down to the floor at y = 90, 8 across, and up again to
  // where the sole begins.
  cairo_line_to(cr, 19, 90);
  cairo_line_to(cr, 27, 90);
  cairo_line_to(cr, 28, 64);
  cairo_curve_to(cr, 40, 64, 52, 72, 66, 78);
  cairo_curve_to(cr, 76, 82, 90, 82, 94, 76);
  cairo_curve_to(cr, 96, 68, 88, 62, 78, 60);
  cairo_curve_to(cr, 62, 56, 48, 48, 38, 40);
  cairo_curve_to(cr, 30, 46, 22, 44, 20, 30);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Sole line and a bow on the vamp.
  cairo_move_to(cr, 30, 66);
  cairo_curve_to(cr, 44, 68, 56, 76, 70, 80);
  cairo_curve_to(cr, 78, 82, 88, 81, 92, 77);
  Stroke(cr, ink.detail, 2.4);
  cairo_move_to(cr, 60, 56);
  // Both loops leave from and return to (60, 56), so the knot needs no shape of its own.
  cairo_curve_to(cr, 56, 46, 50, 54, 60, 56);
  cairo_curve_to(cr, 66, 46, 72, 56, 60, 56);
  Stroke(cr, ink.detail, 2.4);
}

void Dress(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 38, 8);
  cairo_line_to(cr, 38, 22);
  cairo_move_to(cr, 62, 8);
  cairo_line_to(cr, 62, 22);
  // The straps end at y = 22, slightly inside the bodice, so the later fill joins up with them.
  Stroke(cr, ink.main, 3.5);
  cairo_move_to(cr, 34, 20);
  cairo_curve_to(cr, 42, 26, 58, 26, 66, 20);
  cairo_line_to(cr, 62, 44);
  cairo_line_to(cr, 90, 86);
  // The path must stand at (90, 86) here. Six scallops lead to (10, 86), and the next line climbs
  // back to the left of the waist.
  Scallops(cr, 90, 10, 86, 6, 8);
  cairo_line_to(cr, 38, 44);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Waist ribbon with a bow.
  cairo_move_to(cr, 38, 46);
  cairo_line_to(cr, 62, 46);
  Stroke(cr, ink.detail, 3.4);
  cairo_move_to(cr, 50, 46);
  cairo_curve_to(cr, 42, 38, 40, 54, 50, 46);
  cairo_curve_to(cr, 60, 38, 60, 54, 50, 46);
  Fill(cr, ink.detail);
  cairo_move_to(cr, 34, 66);
  cairo_curve_to(cr, 30, 74, 28, 80, 26, 86);
  cairo_move_to(cr, 66, 66);
  cairo_curve_to(cr, 70, 74, 72, 80, 74, 86);
  Stroke(cr, ink.detail, 2.2);
}

void Jacket(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 36, 12);
  cairo_line_to(cr, 64, 12);
  cairo_line_to(cr, 78, 18);
  cairo_curve_to(cr, 88, 24, 90, 40, 92, 84);
  cairo_line_to(cr, 80, 86);
  // From the cuff the path rises to the armpit at (76, 48) and then drops straight down the side.
  // This leaves a wedge, 4 wide at the cuff, that separates the sleeve from the body.
  cairo_line_to(cr, 76, 48);
  cairo_line_to(cr, 76, 90);
  cairo_line_to(cr, 24, 90);
  cairo_line_to(cr, 24, 48);
  cairo_line_to(cr, 20, 86);
  cairo_line_to(cr, 8, 84);
  cairo_curve_to(cr, 10, 40, 12, 24, 22, 18);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Open front with lapels.
  cairo_move_to(cr, 38, 12);
  cairo_line_to(cr, 50, 50);
  cairo_line_to(cr, 62, 12);
  cairo_close_path(cr);
  // The triangle in the detail ink shows as the open neck. The lines added next trace the lapels
  // and run on down the front to the hem.
  Fill(cr, ink.detail);
  cairo_move_to(cr, 36, 12);
  cairo_line_to(cr, 32, 30);
  cairo_line_to(cr, 40, 30);
  cairo_line_to(cr, 50, 52);
  cairo_line_to(cr, 50, 90);
  cairo_move_to(cr, 64, 12);
  cairo_line_to(cr, 68, 30);
  cairo_line_to(cr, 60, 30);
  cairo_line_to(cr, 50, 52);
  Stroke(cr, ink.detail, 2.4);
  gfx::Circle(cr, 56, 62, 2.8);
  gfx::Circle(cr, 56, 76, 2.8);
  Fill(cr, ink.detail);
  cairo_move_to(cr, 30, 68);
  cairo_line_to(cr, 42, 68);
  Stroke(cr, ink.detail, 2.4);
}

void Tights(cairo_t* cr, const Ink& ink) {
  gfx::RoundRect(cr, 28, 6, 44, 10, 4);
  Fill(cr, ink.main);
  cairo_move_to(cr, 28, 18);
  cairo_line_to(cr, 72, 18);
  cairo_curve_to(cr, 74, 40, 68, 60, 66, 80);
  cairo_curve_to(cr, 76, 84, 80, 88, 76, 93);
  cairo_line_to(cr, 56, 93);
  // The inner edge rises from the left foot's side of the right leg to the split at (50, 34) and
  // returns, so both legs stay in one outline.
  cairo_curve_to(cr, 54, 70, 56, 52, 50, 34);
  cairo_curve_to(cr, 44, 52, 46, 70, 44, 93);
  cairo_line_to(cr, 24, 93);
  cairo_curve_to(cr, 20, 88, 24, 84, 34, 80);
  cairo_curve_to(cr, 32, 60, 26, 40, 28, 18);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // A dotted pattern.
  const double dots[][2] = {{36, 30}, {64, 30}, {38, 46}, {62, 46}, {40, 62}, {60, 62},
                            {40, 76}, {60, 76}, {50, 24}};
  // The dots are listed in mirrored pairs about x = 50, plus one in the middle at y = 24, above
  // the split between the legs.
  for (const auto& d : dots) {
    gfx::Circle(cr, d[0], d[1], 2.3);
    Fill(cr, ink.detail);
  }
}

// [SECTION] interface actions

void Home(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 50, 12);
  cairo_line_to(cr, 90, 48);
  cairo_line_to(cr, 80, 48);
  cairo_line_to(cr, 80, 86);
  cairo_line_to(cr, 20, 86);
  cairo_line_to(cr, 20, 48);
  cairo_line_to(cr, 10, 48);
  cairo_close_path(cr);
  Set(cr, ink.main);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  // Stroking 6 wide around the outline before filling it adds 3 on every side and rounds the
  // corners.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // The door reaches y = 89: the wall's base at 86 plus the 3 the stroke adds, so the door ends
  // flush with the house.
  gfx::RoundRect(cr, 40, 60, 20, 29, 6);
  Fill(cr, ink.detail);
  gfx::Heart(cr, 50, 44, 14);
  Fill(cr, ink.detail);
}

void Next(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 36, 18);
  cairo_line_to(cr, 70, 50);
  cairo_line_to(cr, 36, 82);
  Stroke(cr, ink.main, 15);
}

// The mirror image of Next, with each x replaced by 100 - x. Keep the two in step so that the pair
// of arrows matches.
void Prev(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 64, 18);
  cairo_line_to(cr, 30, 50);
  cairo_line_to(cr, 64, 82);
  Stroke(cr, ink.main, 15);
}

void Lipstick(cairo_t* cr, const Ink& ink) {
  cairo_save(cr);
  // Moving to the centre, turning and moving back rotates about (50, 50) rather than the box's
  // corner. With y pointing down, a positive angle turns clockwise, here about 29 degrees.
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, 0.5);
  cairo_translate(cr, -50, -50);
  cairo_move_to(cr, 38, 40);
  cairo_line_to(cr, 38, 20);
  cairo_curve_to(cr, 38, 12, 50, 6, 62, 8);
  cairo_line_to(cr, 62, 40);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // The lipstick, ring and case share one ink, so the gaps between them, 2 and 3 high, are what
  // tells them apart.
  gfx::RoundRect(cr, 34, 42, 32, 10, 3);
  Fill(cr, ink.main);
  gfx::RoundRect(cr, 32, 55, 36, 38, 6);
  Fill(cr, ink.main);
  cairo_move_to(cr, 44, 62);
  cairo_line_to(cr, 44, 86);
  Stroke(cr, ink.detail, 3);
  cairo_restore(cr);
}

void Camera(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 34, 28);
  cairo_line_to(cr, 40, 18);
  cairo_line_to(cr, 60, 18);
  cairo_line_to(cr, 66, 28);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // The body starts at y = 26, above the foot of the viewfinder hump at 28, so the two fills merge
  // into one shape.
  gfx::RoundRect(cr, 10, 26, 80, 58, 12);
  Fill(cr, ink.main);
  gfx::Circle(cr, 50, 55, 19);
  Fill(cr, ink.detail);
  gfx::Circle(cr, 50, 55, 12);
  Fill(cr, ink.main);
  gfx::Circle(cr, 45, 50, 4);
  Fill(cr, ink.detail);
  gfx::Circle(cr, 78, 37, 3.5);
  Fill(cr, ink.detail);
}

void Gear(cairo_t* cr, const Ink& ink) {
  const int teeth = 8;
  // Clears any path left over, since the outline below is built point by point and must start
  // alone.
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    double a = i * 2 * M_PI / (teeth * 4);
    // Four points make a tooth, two at radius 42 and two at 32. Eight teeth need 32 points, 11.25
    // degrees apart.
    double r = (i % 4 == 0 || i % 4 == 1) ? 42 : 32;
    double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  Set(cr, ink.main);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  gfx::Circle(cr, 50, 50, 14);
  Fill(cr, ink.detail);
}

void Close(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 24, 24);
  cairo_line_to(cr, 76, 76);
  cairo_move_to(cr, 76, 24);
  cairo_line_to(cr, 24, 76);
  // Both bars go into one stroke, so a translucent ink does not turn darker where they cross.
  Stroke(cr, ink.main, 15);
}

void Album(cairo_t* cr, const Ink& ink) {
  // Two photos in a stack, the front one with a heart.
  cairo_save(cr);
  // The origin moves to the photo's middle, so the frame's coordinates are relative to it and the
  // tilt turns the photo nearly about its centre.
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -0.22);
  gfx::RoundRect(cr, -34, -32, 62, 62, 6);
  // Scales the ink's own alpha rather than setting a fixed one, so the back photo stays fainter
  // than the front one even with a translucent ink.
  Set(cr, gfx::WithAlpha(ink.main, ink.main.a * 0.6));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 54, 54);
  cairo_rotate(cr, 0.12);
  gfx::RoundRect(cr, -32, -32, 64, 64, 6);
  Fill(cr, ink.main);
  // The picture leaves 7 of the frame free at the top and sides but 19 below, like the border of
  // an instant photo.
  gfx::RoundRect(cr, -25, -25, 50, 38, 3);
  Fill(cr, ink.detail);
  gfx::Heart(cr, 0, -6, 22);
  Fill(cr, ink.main);
  cairo_restore(cr);
}

void Trash(cairo_t* cr, const Ink& ink) {
  gfx::RoundRect(cr, 14, 20, 72, 10, 4);
  Fill(cr, ink.main);
  // The grip is only outlined, which keeps its inside open. Its lower edge at y = 22 lies on the
  // lid, so the two join.
  gfx::RoundRect(cr, 38, 10, 24, 12, 4);
  Set(cr, ink.main);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, 34);
  cairo_line_to(cr, 80, 34);
  cairo_line_to(cr, 74, 88);
  cairo_curve_to(cr, 73, 92, 70, 93, 66, 93);
  cairo_line_to(cr, 34, 93);
  cairo_curve_to(cr, 30, 93, 27, 92, 26, 88);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  for (int i = 0; i < 3; ++i) {
    double x = 37 + i * 13;
    cairo_move_to(cr, x, 44);
    cairo_line_to(cr, x, 82);
  }
  Stroke(cr, ink.detail, 4);
}

void Send(cairo_t* cr, const Ink& ink) {
  // Paper plane.
  cairo_move_to(cr, 8, 46);
  cairo_line_to(cr, 92, 12);
  cairo_line_to(cr, 70, 86);
  cairo_line_to(cr, 48, 62);
  cairo_close_path(cr);
  Set(cr, ink.main);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // The first line is the fold from the notch to the nose. The other draws the small flap, part of
  // which lies outside the body.
  cairo_move_to(cr, 48, 62);
  cairo_line_to(cr, 92, 12);
  cairo_move_to(cr, 48, 62);
  cairo_line_to(cr, 46, 84);
  cairo_line_to(cr, 58, 72);
  Stroke(cr, ink.detail, 3.5);
}

void Music(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 36, 74);
  cairo_line_to(cr, 36, 22);
  cairo_line_to(cr, 82, 12);
  cairo_line_to(cr, 82, 64);
  Stroke(cr, ink.main, 7);
  cairo_move_to(cr, 36, 24);
  cairo_line_to(cr, 82, 14);
  cairo_line_to(cr, 82, 28);
  cairo_line_to(cr, 36, 38);
  cairo_close_path(cr);
  Fill(cr, ink.main);
  // Each note head is centred 10 to the left of its stem with a half width of 13, so it reaches
  // past the stem and connects. The ellipses open their own sub-paths and can share a fill.
  gfx::Ellipse(cr, 26, 76, 13, 10);
  gfx::Ellipse(cr, 72, 66, 13, 10);
  Fill(cr, ink.main);
}

void Speaker(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 12, 38);
  cairo_line_to(cr, 30, 38);
  cairo_line_to(cr, 52, 18);
  cairo_line_to(cr, 52, 82);
  cairo_line_to(cr, 30, 62);
  cairo_line_to(cr, 12, 62);
  cairo_close_path(cr);
  Set(cr, ink.main);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // An arc joins itself by a line to any current point, so it relies on the fill before it having
  // emptied the path. Both waves share the centre (54, 50) and spread about 52 degrees up and
  // down.
  cairo_arc(cr, 54, 50, 16, -0.9, 0.9);
  Stroke(cr, ink.main, 6);
  cairo_arc(cr, 54, 50, 30, -0.9, 0.9);
  Stroke(cr, ink.main, 6);
}

// [SECTION] full-colour makeup icons

void BlushBrush(cairo_t* cr, const Ink& ink) {
  // Compact behind the brush.
  gfx::Circle(cr, 62, 62, 30);
  Set(cr, pal::kGold);
  cairo_fill(cr);
  gfx::Circle(cr, 62, 62, 24);
  // The gradient's centre lies 6 up and left of the pan's centre, which makes the powder look lit
  // from that side.
  gfx::FillRadial(cr, 56, 56, 28, gfx::Hex(0xffb3cf), gfx::Hex(0xff86b0));
  gfx::Ellipse(cr, 54, 54, 8, 4);
  Set(cr, gfx::Rgba{1, 1, 1, 0.5});
  cairo_fill(cr);
  cairo_save(cr);
  // The brush is drawn around its own origin, bristles upwards and handle downwards, then placed
  // and tilted as a whole.
  cairo_translate(cr, 36, 40);
  cairo_rotate(cr, -0.75);
  // Handle, ferrule, bristles.
  gfx::RoundRect(cr, -6, 10, 12, 40, 6);
  // Of the whole icon only the handle follows the ink; the other colours are fixed. It is painted
  // first so that the ferrule covers its upper end.
  Set(cr, ink.main);
  cairo_fill(cr);
  gfx::RoundRect(cr, -8, 2, 16, 12, 3);
  Set(cr, gfx::Hex(0xe7b04a));
  cairo_fill(cr);
  cairo_move_to(cr, -8, 4);
  cairo_curve_to(cr, -20, -14, -14, -34, 0, -36);
  cairo_curve_to(cr, 14, -34, 20, -14, 8, 4);
  cairo_close_path(cr);
  gfx::FillLinear(cr, 0, -36, 0, 4, gfx::Hex(0xff7eaa), gfx::Hex(0xfff0e6));
  cairo_restore(cr);
}

void EyeshadowPalette(cairo_t* cr, const Ink& ink) {
  gfx::RoundRect(cr, 8, 20, 84, 62, 12);
  Set(cr, ink.main);
  cairo_fill(cr);
  gfx::RoundRect(cr, 13, 25, 74, 52, 8);
  Set(cr, gfx::Hex(0xfff3f8));
  cairo_fill(cr);
  const uint32_t colours[] = {0xf7a8c8, 0xc9a7f2, 0x9fd9f0, 0xffd36b, 0xa8ead2, 0xff9e8a};
  for (int i = 0; i < 6; ++i) {
    // Three pans to a row: i = 4 lands in column 1 of row 1, at (50, 63).
    double cx = 27 + (i % 3) * 23;
    double cy = 39 + (i / 3) * 24;
    gfx::Circle(cr, cx, cy, 9.5);
    // The lighter centre is shifted by 3 up and left, towards the small highlight drawn on the
    // same side.
    gfx::FillRadial(cr, cx - 3, cy - 3, 12, gfx::Lighter(gfx::Hex(colours[i]), 0.4),
                      gfx::Hex(colours[i]));
    gfx::Ellipse(cr, cx - 3, cy - 4, 3.5, 2);
    Set(cr, gfx::Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
  }
}

void LipstickColour(cairo_t* cr, const Ink& ink) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, 0.45);
  cairo_translate(cr, -50, -50);
  cairo_move_to(cr, 39, 40);
  cairo_line_to(cr, 39, 20);
  cairo_curve_to(cr, 39, 12, 50, 5, 61, 6);
  cairo_line_to(cr, 61, 40);
  cairo_close_path(cr);
  // The gradient runs straight across, since both ends have the same y. Shading from side to side
  // makes the flat shape look like a cylinder.
  gfx::FillLinear(cr, 39, 0, 61, 0, gfx::Hex(0xff4f8b), gfx::Hex(0xd62a6a));
  cairo_move_to(cr, 43, 36);
  cairo_line_to(cr, 43, 20);
  Set(cr, gfx::Rgba{1, 1, 1, 0.5});
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  gfx::RoundRect(cr, 35, 40, 30, 12, 3);
  gfx::FillLinear(cr, 35, 0, 65, 0, gfx::Hex(0xffe08a), gfx::Hex(0xe0a53c));
  gfx::RoundRect(cr, 32, 52, 36, 40, 6);
  gfx::FillLinear(cr, 32, 0, 68, 0, gfx::Lighter(ink.main, 0.25), ink.main);
  cairo_move_to(cr, 40, 58);
  cairo_line_to(cr, 40, 86);
  Set(cr, gfx::Rgba{1, 1, 1, 0.5});
  cairo_set_line_width(cr, 3);
  // Only the width is set again for this line; the round caps chosen for the first highlight are
  // still in force.
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Mascara(cairo_t* cr, const Ink& ink) {
  // A closed eye with long lashes and a mascara wand.
  cairo_move_to(cr, 10, 44);
  cairo_curve_to(cr, 26, 62, 54, 62, 70, 44);
  Stroke(cr, pal::kInk, 5);
  for (int i = 0; i < 6; ++i) {
    double t = (i + 0.5) / 6;
    double x = 10 + 60 * t;
    // Places the lash's root on the closed lid. In the middle this gives 44 + 13.6 = 57.6, and the
    // lid's curve passes 57.5 there. A new curve for the lid needs new numbers here.
    double y = 44 + 16 * std::sin(t * M_PI) * 0.85;
    double ang = M_PI / 2 + (t - 0.5) * 1.6;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 4 * std::cos(ang), y + 8, x + 10 * std::cos(ang), y + 14,
                   x + 14 * std::cos(ang) + 2, y + 16);
  }
  Stroke(cr, pal::kInk, 3.2);
  cairo_save(cr);
  // From here on the origin lies on the wand's axis, with the handle above it and the rod and
  // brush below, so one rotation tilts them together.
  cairo_translate(cr, 74, 54);
  cairo_rotate(cr, 0.6);
  gfx::RoundRect(cr, -5, -44, 10, 40, 5);
  Set(cr, ink.main);
  cairo_fill(cr);
  gfx::RoundRect(cr, -2, -4, 4, 18, 2);
  Set(cr, gfx::Hex(0xc0a0b0));
  cairo_fill(cr);
  gfx::RoundRect(cr, -5, 12, 10, 26, 5);
  Set(cr, pal::kInk);
  cairo_fill(cr);
  // The bristles extend 2 beyond the brush's core on each side, which gives it a ragged edge.
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, -7, 15 + i * 5);
    cairo_line_to(cr, 7, 15 + i * 5);
  }
  Stroke(cr, pal::kInk, 2);
  cairo_restore(cr);
}

void Brow(cairo_t* cr, const Ink& ink) {
  // Tapered arch with fine hairs, over a small open eye.
  cairo_move_to(cr, 10, 44);
  cairo_curve_to(cr, 24, 24, 52, 14, 90, 32);
  // The lower edge returns from the outer tip at (90, 32) to (14, 50), so the brow is a point at
  // one end and broad at the other.
  cairo_curve_to(cr, 60, 24, 30, 32, 14, 50);
  cairo_close_path(cr);
  gfx::FillLinear(cr, 10, 0, 90, 0, gfx::Hex(0x8a5a48), gfx::Hex(0x5e3a30));
  for (int i = 0; i < 7; ++i) {
    double x = 20 + i * 9;
    // Each hair starts 1.6 higher than the one before, which follows the rise of the brow; the
    // seven run from x = 20 to 74.
    cairo_move_to(cr, x, 38 - i * 1.6);
    cairo_line_to(cr, x + 6, 32 - i * 1.5);
  }
  Stroke(cr, gfx::Hex(0x9c6b58), 1.5);
  cairo_move_to(cr, 22, 68);
  cairo_curve_to(cr, 36, 52, 64, 52, 80, 68);
  cairo_curve_to(cr, 64, 80, 36, 80, 22, 68);
  cairo_close_path(cr);
  Set(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  Stroke(cr, pal::kInk, 3);
  gfx::Circle(cr, 51, 67, 8);
  Set(cr, ink.main);
  cairo_fill(cr);
  gfx::Circle(cr, 51, 67, 3.5);
  Set(cr, pal::kInk);
  cairo_fill(cr);
}

// The colours are fixed; ink is accepted only so that the function has the form DrawIcon calls.
void Eye(cairo_t* cr, const Ink& ink) {
  cairo_move_to(cr, 8, 52);
  cairo_curve_to(cr, 28, 22, 72, 22, 92, 52);
  cairo_curve_to(cr, 72, 80, 28, 80, 8, 52);
  cairo_close_path(cr);
  Set(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  Stroke(cr, pal::kInk, 4);
  gfx::Circle(cr, 50, 51, 19);
  // The blend starts at radius 3 and ends at the iris's edge, 19. The pupil of radius 8 is painted
  // over its innermost part.
  cairo_pattern_t* p = cairo_pattern_create_radial(50, 51, 3, 50, 51, 19);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.75, 0.70);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.20, 0.50, 0.75);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  gfx::Circle(cr, 50, 51, 8);
  Set(cr, pal::kInk);
  cairo_fill(cr);
  gfx::Circle(cr, 44, 45, 5);
  Set(cr, gfx::Rgba{1, 1, 1, 0.9});
  cairo_fill(cr);
  // Three lashes on top.
  cairo_move_to(cr, 30, 32);
  cairo_line_to(cr, 25, 22);
  cairo_move_to(cr, 50, 28);
  cairo_line_to(cr, 50, 16);
  cairo_move_to(cr, 70, 32);
  cairo_line_to(cr, 75, 22);
  Stroke(cr, pal::kInk, 3.5);
  (void)ink;
}

void HairColour(cairo_t* cr, const Ink& ink) {
  Ink hair{gfx::Hex(0xa4644a), gfx::Hex(0xffe2d0)};
  // Hair paints the whole head, so it has to run before the features that go on top. It gets its
  // own brown and skin colours, and the caller's ink tints only the cheeks.
  Hair(cr, hair);
  // Blush cheeks, eyes and a smile on the face.
  gfx::Circle(cr, 40, 60, 3);
  gfx::Circle(cr, 60, 60, 3);
  Set(cr, gfx::WithAlpha(ink.main, 0.6));
  cairo_fill(cr);
  gfx::Circle(cr, 42, 52, 2.4);
  gfx::Circle(cr, 58, 52, 2.4);
  Set(cr, pal::kInk);
  cairo_fill(cr);
  // With y pointing down, angles from 0 to pi trace the lower half of a circle, hence a smile.
  // Trimming 0.3 at both ends keeps the mouth's corners from rising too far.
  cairo_arc(cr, 50, 62, 5, 0.3, M_PI - 0.3);
  Stroke(cr, pal::kInk, 2);
}

}  // namespace artgen::icons
