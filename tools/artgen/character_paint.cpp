/*
 * Builds paths on a cairo context and paints them with flat colours or gradients. The shape
 * functions add to the current path, the gradient fills keep it, and Stroke clears it, so the
 * usual order is shape, fill, stroke. Limbs are sampled along their node chain into two side
 * lines, which are then joined into one outline. The context is the shared state: source colour,
 * line width, joins and caps stay as the last call left them.
 */
#include "character_paint.h"

#include <algorithm>
#include <cmath>

namespace artgen::paint {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Light(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Dark(Rgb c, double t) { return Mix(c, palette::kOutline, t); }

// A unit circle drawn under a scaled matrix. The matrix is restored before any stroke, so the
// outline keeps an even width. Both radii must be non-zero, since cairo rejects a matrix that
// cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without this, cairo would draw a line from the previous current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Starts at the lower tip, 0.9 s below the centre; the two mirrored curves meet in the notch
  // 0.35 s above it.
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.95, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.95, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The first vertex points straight up, and turn, in radians, rotates it clockwise. Five points
    // give ten vertices 36 degrees apart.
    const double a = -kPi / 2 + turn + i * kPi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// y0 and y1 are user coordinates, independent of the path's size; beyond them the end colours
// continue.
void FillV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference, so this gives up ours while the pattern remains the
  // current source.
  cairo_pattern_destroy(p);
}

void FillH(cairo_t* cr, Rgb left, Rgb right, double x0, double x1, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillR(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double a_in,
           double a_out) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, a_in);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, a_out);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Stroke(cairo_t* cr, double lw, Rgb c, double alpha) {
  StrokeKeep(cr, lw, c, alpha);
  cairo_new_path(cr);
}

void StrokeKeep(cairo_t* cr, double lw, Rgb c, double alpha) {
  Set(cr, c, alpha);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

// Discards any path still pending, so finish the shape beneath before calling it.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

Node Limb::At(double t) const {
  if (nodes.empty()) return {0, 0, 0};
  if (nodes.size() == 1) return nodes[0];
  t = std::clamp(t, 0.0, 1.0);
  const double f = t * static_cast<double>(nodes.size() - 1);
  // The cap makes t = 1 fall at the end of the last segment instead of past it. With three nodes,
  // t = 0.75 gives f = 1.5, so i = 1 and u = 0.5; t = 1 gives i = 1 and u = 1.
  const size_t i = std::min(static_cast<size_t>(f), nodes.size() - 2);
  const double u = f - static_cast<double>(i);
  // Catmull-Rom through the nodes keeps elbows and knees soft.
  const Node& p1 = nodes[i];
  const Node& p2 = nodes[i + 1];
  // At the ends of the chain the missing neighbour is replaced by the end node itself.
  const Node& p0 = i > 0 ? nodes[i - 1] : p1;
  const Node& p3 = i + 2 < nodes.size() ? nodes[i + 2] : p2;
  auto cr = [u](double a, double b, double c, double d) {
    return 0.5 * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                  (-a + 3 * b - 3 * c + d) * u * u * u);
  };
  // The width is interpolated linearly, so it stays between those of the two nodes, while the
  // curve may swing outside them.
  return {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y),
          p1.w + (p2.w - p1.w) * u};
}

namespace {

// Takes 41 samples and pushes each out by half(t) along the normal. For a limb that runs straight
// down, left is the smaller x. a0 and a1 return the direction at both ends for the round caps.
void SideSamples(const Limb& limb, double t0, double t1, const std::function<double(double)>& half,
                 std::vector<Pt>& left, std::vector<Pt>& right, double& a0, double& a1) {
  constexpr int kSteps = 40;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = t0 + (t1 - t0) * i / kSteps;
    const double dt = 0.002;
    // The direction comes from two nearby points; clamping makes the difference one-sided at the
    // ends of the limb.
    const Node a = limb.At(std::max(0.0, t - dt));
    const Node b = limb.At(std::min(1.0, t + dt));
    const Node n = limb.At(t);
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Coinciding points have no direction, so straight down is assumed rather than dividing by
    // zero.
    if (len < 1e-9) {
      dx = 0;
      dy = 1;
    } else {
      dx /= len;
      dy /= len;
    }
    const double h = half(t);
    left.push_back({n.x - dy * h, n.y + dx * h});
    right.push_back({n.x + dy * h, n.y - dx * h});
    if (i == 0) a0 = std::atan2(dy, dx);
    if (i == kSteps) a1 = std::atan2(dy, dx);
  }
}

void LimbOutline(cairo_t* cr, const Limb& limb, double t0, double t1,
                 const std::function<double(double)>& half, bool round0, bool round1) {
  std::vector<Pt> left, right;
  double a0 = 0, a1 = 0;
  SideSamples(limb, t0, t1, half, left, right, a0, a1);
  cairo_new_sub_path(cr);
  // The outline goes down the left side, round the far end, back up the right side and round the
  // near end; without a cap, a straight line closes that end.
  for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
  if (round1) {
    const Node e = limb.At(t1);
    // Sweeping with decreasing angles from the left side to the right passes through a1, so the
    // cap bulges forward; the one at t0 bulges backward in the same way.
    cairo_arc_negative(cr, e.x, e.y, half(t1), a1 + kPi / 2, a1 - kPi / 2);
  }
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  if (round0) {
    const Node s = limb.At(t0);
    cairo_arc_negative(cr, s.x, s.y, half(t0), a0 - kPi / 2, a0 + kPi / 2);
  }
  cairo_close_path(cr);
}

}  // namespace

void LimbPath(cairo_t* cr, const Limb& limb, double t0, double t1, double extra, bool round0,
              bool round1) {
  // Node widths are full widths, so they are halved first: a width of 40 with extra 5 comes out 50
  // wide.
  LimbOutline(
      cr, limb, t0, t1, [&](double t) { return limb.At(t).w / 2 + extra; }, round0, round1);
}

void LimbPathFlared(cairo_t* cr, const Limb& limb, double t0, double t1,
                    const std::function<double(double)>& width) {
  // width(t) is the full width itself and the node widths play no part; t is the position on the
  // whole limb, not within the part.
  LimbOutline(
      cr, limb, t0, t1, [&](double t) { return width(t) / 2; }, false, false);
}

void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
  const size_t n = pts.size();
  // Fewer than two points add nothing to the path.
  if (n < 2) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  const size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const Pt& p1 = pts[i];
    const Pt& p2 = pts[(i + 1) % n];
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0. An open curve
    // repeats its end points instead of reaching round to the other side.
    const Pt& p0 = (i == 0 && !closed) ? p1 : pts[(i + n - 1) % n];
    const Pt& p3 = (i + 2 >= n && !closed) ? p2 : pts[(i + 2) % n];
    // A sixth of the distance between the neighbours turns the spline into Bezier form: for x
    // values 0, 60, 120 and 180 the handles lie at 80 and 100.
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                   p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

void Union(cairo_t* cr, const std::vector<std::function<void()>>& paths, double lw,
           const std::function<void()>& fill) {
  cairo_new_path(cr);
  for (const auto& p : paths) p();
  // The fills cover the inner half of this stroke, leaving lw visible outside, so they need to be
  // opaque. Each path function runs twice and must produce the same path both times.
  Stroke(cr, lw * 2);
  // One fill per piece: filled together, two pieces that overlap with opposite
  // windings (a sleeve over a bodice) would cancel and leave a hole.
  for (const auto& p : paths) {
    p();
    fill();
    cairo_new_path(cr);
  }
}

}  // namespace artgen::paint
