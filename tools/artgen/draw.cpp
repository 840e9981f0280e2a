/*
 * Turns colours, outlines, gradients, text and blurs into cairo calls. The shape functions only
 * add to the current path, and the caller's fill or stroke then consumes it unless it is
 * preserved. SoftShadow and BlurredAlpha render into a separate A8 mask and hand it to BlurA8,
 * which runs BoxBlurPass three times over the pixel bytes. Sparkle is built from the circle, star
 * and gradient functions. Rng carries its state from call to call, so the order of the draws
 * decides the numbers.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen::gfx {

// Each byte is divided by 255: 0xff7eb6 splits into 255, 126 and 182, giving about 1.0, 0.49 and
// 0.71.
Rgba Hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Rgba Mix(Rgba x, Rgba y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

Rgba WithAlpha(Rgba c, double a) {
  c.a = a;
  return c;
}

// The white carries c's own alpha, so mixing leaves transparency alone. A channel of 0.5 lightened
// by 0.4 becomes 0.7.
Rgba Lighter(Rgba c, double t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, double t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }

void Set(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half a side would make the corner arcs overlap, so it is capped: 24 on a height
  // of 40 becomes 20.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the previous point to the first arc. It
  // also lets several shapes share one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scales a unit circle to the two radii, which must not be zero because cairo rejects such a
  // matrix. Restoring before the caller strokes keeps the line width even, while the path keeps
  // its stretched points.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void Star4(cairo_t* cr, double cx, double cy, double outer, double inner) {
  // Curved sides: each point is joined to the next through a point near the
  // centre, which gives the soft "twinkle" look rather than a hard rhombus.
  cairo_new_sub_path(cr);
  for (int i = 0; i < 4; ++i) {
    // With y pointing down, -90 degrees is straight up. For i = 0 the side runs from the top point
    // to the right one, and m is the diagonal between them.
    double a = i * M_PI / 2 - M_PI / 2;
    double b = a + M_PI / 2;
    double m = a + M_PI / 4;
    double px = cx + outer * std::cos(a), py = cy + outer * std::sin(a);
    double qx = cx + outer * std::cos(b), qy = cy + outer * std::sin(b);
    double mx = cx + inner * std::cos(m), my = cy + inner * std::sin(m);
    if (i == 0) cairo_move_to(cr, px, py);
    // Both control points sit at the same inner spot, which pulls the side towards the centre. A
    // smaller inner gives thinner points.
    cairo_curve_to(cr, mx, my, mx, my, qx, qy);
  }
  cairo_close_path(cr);
}

void Star5(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at the top, alternate between the outer and inner
    // radius.
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = (i % 2 == 0) ? outer : inner;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double size) {
  // Starts at the bottom tip, climbs the left side to the notch at cy - s * 0.5 and mirrors that
  // down the right. Size 30 gives s = 15 and a tip 14.25 below cy.
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                 cy - s * 0.35);
  cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx,
                 cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0,
                 cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx,
                 cy + s * 0.95);
  cairo_close_path(cr);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba c0, Rgba c1,
                bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
  cairo_set_source(cr, p);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be dropped.
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer,
                bool preserve) {
  // Both circles share a centre and the first has radius 0, so the blend runs evenly outwards.
  // Past r, cairo continues the outer colour.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

// One horizontal and one vertical running-sum box blur over an 8-bit plane.
void BoxBlurPass(std::vector<uint8_t>& px, int w, int h, int stride, int r) {
  if (r <= 0 || w <= 0 || h <= 0) return;
  // Results go to a scratch line first, because the sliding window still has to subtract original
  // values it has passed.
  std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
  const int div = 2 * r + 1;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = px.data() + static_cast<size_t>(y) * stride;
    int sum = 0;
    // Fills the window for the first pixel. Clamping repeats the edge pixel, so the window holds
    // 2r + 1 samples even there.
    for (int i = -r; i <= r; ++i) sum += row[std::clamp(i, 0, w - 1)];
    for (int x = 0; x < w; ++x) {
      line[static_cast<size_t>(x)] = static_cast<uint8_t>(sum / div);
      // Slides the window by one: with r = 2, going from x = 5 to 6 adds pixel 8 and drops pixel
      // 3. The cost per pixel does not depend on r.
      sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
    }
    std::copy(line.begin(), line.begin() + w, row);
  }
  for (int x = 0; x < w; ++x) {
    int sum = 0;
    for (int i = -r; i <= r; ++i) sum += px[static_cast<size_t>(std::clamp(i, 0, h - 1)) * stride + x];
    for (int y = 0; y < h; ++y) {
      line[static_cast<size_t>(y)] = static_cast<uint8_t>(sum / div);
      sum += px[static_cast<size_t>(std::min(y + r + 1, h - 1)) * stride + x] -
             px[static_cast<size_t>(std::max(y - r, 0)) * stride + x];
    }
    for (int y = 0; y < h; ++y) px[static_cast<size_t>(y) * stride + x] = line[static_cast<size_t>(y)];
  }
}

}  // namespace

void BlurA8(cairo_surface_t* a8, int radius) {
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty at the end
  // tells it that they changed.
  cairo_surface_flush(a8);
  const int w = cairo_image_surface_get_width(a8);
  const int h = cairo_image_surface_get_height(a8);
  const int stride = cairo_image_surface_get_stride(a8);
  unsigned char* data = cairo_image_surface_get_data(a8);
  if (data == nullptr) return;
  // Copies whole rows including the stride's padding, so the copy back needs no row-by-row
  // handling.
  std::vector<uint8_t> px(data, data + static_cast<size_t>(stride) * h);
  // The radius is in the picture's units; a picture stored smaller blurs
  // over fewer pixels.
  const int r = std::max(1, static_cast<int>(std::lround(radius * DeviceScale(a8))) / 2);
  // Each pass uses half the scaled radius, at least 1. Radius 20 at scale 0.9 becomes 18 and then
  // r = 9, and three passes reach 27 pixels.
  for (int pass = 0; pass < 3; ++pass) BoxBlurPass(px, w, h, stride, r);
  std::copy(px.begin(), px.end(), data);
  cairo_surface_mark_dirty(a8);
}

double DeviceScale(cairo_surface_t* surface) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  return (sx + sy) / 2;
}

cairo_surface_t* SurfaceLike(cairo_surface_t* like, cairo_format_t format, int w, int h) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(like, &sx, &sy);
  // Rounds up so that a part pixel at the edge is kept: 101 units at scale 0.5 need 51 pixels.
  cairo_surface_t* out = cairo_image_surface_create(format, static_cast<int>(std::ceil(w * sx)),
                                                    static_cast<int>(std::ceil(h * sy)));
  cairo_surface_set_device_scale(out, sx, sy);
  return out;
}

cairo_surface_t* BlurredAlpha(cairo_surface_t* argb, int radius) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(argb, &sx, &sy);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, cairo_image_surface_get_width(argb),
                                                     cairo_image_surface_get_height(argb));
  cairo_surface_set_device_scale(mask, sx, sy);
  cairo_t* m = cairo_create(mask);
  // The mask has the same pixel size and scale as the source, so pixels map one to one. An A8
  // target keeps just the alpha.
  cairo_set_source_surface(m, argb, 0, 0);
  cairo_paint(m);
  cairo_destroy(m);
  BlurA8(mask, radius);
  return mask;
}

void SoftShadow(cairo_t* cr, int canvas_w, int canvas_h,
                const std::function<void(cairo_t*)>& shape, double blur, double dx, double dy,
                Rgba colour) {
  // The mask is drawn in the canvas's units, so callers may have any
  // transform, and at the target's resolution.
  cairo_surface_t* mask = SurfaceLike(cairo_get_target(cr), CAIRO_FORMAT_A8, canvas_w, canvas_h);
  cairo_t* m = cairo_create(mask);
  cairo_matrix_t mat;
  cairo_get_matrix(cr, &mat);
  // The shape is built under the caller's transform, so it lands in the mask where it would land
  // on cr.
  cairo_set_matrix(m, &mat);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  shape(m);
  cairo_fill(m);
  cairo_destroy(m);
  BlurA8(mask, static_cast<int>(blur));
  cairo_save(cr);
  // The mask already contains the transform, so it is laid down without one, and dx and dy count
  // in canvas units however the caller has scaled or rotated.
  cairo_identity_matrix(cr);
  Set(cr, colour);
  cairo_mask_surface(cr, mask, dx, dy);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// Paints from back to front: a gold glow, a smaller white glow, the star in the core colour and a
// small white star. At size 100 the glows have radii 55 and 30, and the stars reach 50 and 22.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgba core, double glow_alpha) {
  Circle(cr, cx, cy, size * 0.55);
  FillRadial(cr, cx, cy, size * 0.55, WithAlpha(pal::kGold, glow_alpha),
             WithAlpha(pal::kGold, 0));
  Circle(cr, cx, cy, size * 0.3);
  FillRadial(cr, cx, cy, size * 0.3, Rgba{1, 1, 1, glow_alpha}, Rgba{1, 1, 1, 0});
  Star4(cr, cx, cy, size * 0.5, size * 0.07);
  Set(cr, core);
  cairo_fill(cr);
  Star4(cr, cx, cy, size * 0.22, size * 0.04);
  Set(cr, Rgba{1, 1, 1, std::min(1.0, core.a + 0.2)});
  cairo_fill(cr);
}

// The alpha rises towards the rim and then drops to nothing. For c.a = 0.5 it is 0.275 in the
// centre, 0.4 at 80 percent of the radius and 0 at the edge.
void Bokeh(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  Circle(cr, cx, cy, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, c.a * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void CenteredTextPath(cairo_t* cr, const char* text, double cx, double cy) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // The bearings lead from the text origin to the inked box, so subtracting them centres the ink
  // itself, not the advance. The font has to be selected beforehand.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text);
}

// An xorshift step. A state of 0 would stay 0 for ever, which is why the constructor replaces it
// with 1.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2 to the 32nd brings the draw below 1 before it is stretched to the range.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

// Int(1, 6) takes the draw modulo 6 and adds 1. hi_inclusive must not be below lo; one below would
// make the divisor zero.
int Rng::Int(int lo, int hi_inclusive) {
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi_inclusive - lo + 1));
}

}  // namespace artgen::gfx
