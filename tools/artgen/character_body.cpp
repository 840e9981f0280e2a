/*
 * Holds the full-body figure's geometry and draws its arms. Positions are canvas units measured
 * from the centre line kCx, and a side of -1 or 1 mirrors a part to the left or right. The path
 * functions only add outlines to the cairo context, leaving fill and stroke to the caller.
 * DrawArms builds on the arm and hand shapes, and ArmsOver lays those arms back over a garment
 * through a mask, unless an ItemAlone object is alive on the thread.
 */
#include "character_body.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "palette.h"

namespace artgen::body {

using namespace palette;
using namespace paint;

namespace {

// half is the distance from the centre line to the edge at height y. Rows must go strictly down
// the canvas, since TorsoHalf divides by the gap between neighbours.
struct Row {
  double y, half;
};
// The torso's silhouette, top to bottom.
constexpr std::array<Row, 13> kTorso = {{{338, 22},
                                         {350, 58},
                                         {366, 92},
                                         {392, 106},
                                         {450, 92},
                                         {520, 76},
                                         {566, 66},
                                         {620, 82},
                                         {668, 98},
                                         {712, 96},
                                         {734, 72},
                                         {744, 40},
                                         {748, 0}}};

}  // namespace

// Interpolates linearly between rows: y = 485 lies midway between 450 (92) and 520 (76), giving
// 84. Above 338 or below 748 the result is 0.
double TorsoHalf(double y) {
  if (y < kTorso.front().y || y > kTorso.back().y) return 0;
  for (size_t i = 0; i + 1 < kTorso.size(); ++i) {
    if (y <= kTorso[i + 1].y) {
      const double u = (y - kTorso[i].y) / (kTorso[i + 1].y - kTorso[i].y);
      return kTorso[i].half + (kTorso[i + 1].half - kTorso[i].half) * u;
    }
  }
  // Only a NaN gets here, as it fails every comparison above.
  return 0;
}

void TorsoPath(cairo_t* cr) {
  std::vector<Pt> pts;
  for (const Row& r : kTorso) pts.push_back({kCx - r.half, r.y});
  // Back up the right side, skipping the last row: its half is 0, so it would repeat the bottom
  // point.
  for (auto it = kTorso.rbegin() + 1; it != kTorso.rend(); ++it) pts.push_back({kCx + it->half, it->y});
  Smooth(cr, pts);
}

// These points repeat the first four rows of kTorso, so change both together. With u = 0.5, f is
// 1.5, halfway along the second segment: 75 from the centre at y 358.
Pt Shoulder(int side, double u) {
  // Neck base, along the slope, to the rounded tip.
  const std::array<Pt, 4> p = {{{22, 338}, {58, 350}, {92, 366}, {106, 392}}};
  const double f = std::clamp(u, 0.0, 1.0) * 3;
  // Capped at 2 so that u = 1 ends the last segment instead of reading past p.
  const size_t i = std::min<size_t>(static_cast<size_t>(f), 2);
  const double v = f - static_cast<double>(i);
  const double x = p[i].x + (p[i + 1].x - p[i].x) * v;
  const double y = p[i].y + (p[i + 1].y - p[i].y) * v;
  return {kCx + side * x, y};
}

// Ends at y 742, exactly where HandPath's outline begins (772 - 30).
Limb Arm(int side) {
  auto x = [side](double d) { return kCx + side * d; };
  return Limb{{{x(94), 390, 50}, {x(108), 480, 40}, {x(120), 570, 34}, {x(132), 660, 30},
               {x(142), 742, 26}}};
}

Limb Leg(int side) {
  auto x = [side](double d) { return kCx + side * d; };
  return Limb{{{x(48), 700, 100}, {x(44), 850, 80}, {x(38), 1010, 56}, {x(36), 1120, 62},
               {x(32), 1240, 44}, {x(28), kAnkleY, 32}}};
}

// Share of the height from Leg's first point (0) to the ankle (1), clamped beyond both.
double LegT(double y) { return std::clamp((y - 700) / (kAnkleY - 700), 0.0, 1.0); }

Pt HandCentre(int side) { return {kCx + side * 145, 772}; }

void HandPath(cairo_t* cr, int side) {
  const Pt c = HandCentre(side);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, side, 1);
  cairo_move_to(cr, -12, -30);
  cairo_curve_to(cr, -20, -10, -20, 14, -12, 26);
  cairo_curve_to(cr, -4, 34, 10, 32, 16, 20);
  cairo_curve_to(cr, 20, 6, 18, -16, 12, -30);
  cairo_close_path(cr);
  // Restoring drops the mirroring but keeps the path, which cairo doesn't save with its state.
  cairo_restore(cr);
}

void FootPath(cairo_t* cr, int side, double e) {
  std::vector<Pt> pts = {{16 + e, 1326}, {17 + e, 1366}, {24 + e, 1404}, {22 + e, 1426},
                         {34, 1434 + e}, {50 + e * 0.5, 1430 + e}, {56 + e, 1410},
                         {48 + e, 1370}, {44 + e, 1326}};
  for (Pt& p : pts) p.x = kCx + side * p.x;
  Smooth(cr, pts);
}

void DrawArms(cairo_t* cr) {
  for (int side : {-1, 1}) {
    Union(
        cr, {[&] { LimbPath(cr, Arm(side), 0, 1, 0, true, false); }, [&] { HandPath(cr, side); }},
        kLine, [&] { FillH(cr, kSkin, kSkinShade, kCx + side * 120, kCx + side * 160); });
    // A hint of the thumb.
    const Pt c = HandCentre(side);
    cairo_move_to(cr, c.x - side * 6, c.y - 18);
    cairo_curve_to(cr, c.x - side * 2, c.y - 4, c.x - side * 4, c.y + 6, c.x - side * 8, c.y + 12);
    Stroke(cr, kLine * 0.6, Dark(kSkinShade, 0.4));
  }
}

namespace {
thread_local bool t_item_alone = false;
}  // namespace

// Keeps the earlier value, so nested objects work if destroyed in reverse order.
ItemAlone::ItemAlone() : was_(t_item_alone) { t_item_alone = true; }
ItemAlone::~ItemAlone() { t_item_alone = was_; }
bool ItemAlone::Active() { return t_item_alone; }

// Each callback must leave its shape as the current path. The arms show only where a garment's
// shape covers them and no sleeve does.
void ArmsOver(cairo_t* cr, const std::vector<std::function<void()>>& garment,
              const std::vector<std::function<void()>>& sleeves) {
  if (ItemAlone::Active()) return;
  cairo_push_group(cr);
  DrawArms(cr);
  cairo_pattern_t* arms = cairo_pop_group(cr);
  cairo_push_group(cr);
  // Above y 500 the mask stays empty, so no arm is painted there.
  cairo_rectangle(cr, 0, 500, 640, 1000);
  cairo_clip(cr);
  for (const auto& g : garment) {
    g();
    // A mask uses only alpha, so the hue has no effect.
    Set(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, kLine * 2.5);
    cairo_stroke(cr);
  }
  // Cuts the sleeves out of the mask; popping the group brings the former operator and clip back.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const auto& s : sleeves) {
    cairo_new_path(cr);
    s();
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
  }
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source(cr, arms);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(arms);
}

}  // namespace artgen::body
