// The album scene's post strip, in "Sprites/ui/" (size in pixels). The
// panel is drawn whole once and cut into pieces the scene puts back together
// around the list, so each piece costs texture memory only for its own area:
//   album-strip-top, album-strip-bottom 1000x160: the lilac bands where the
//     arrows sit; drawn over the list, they hide a row scrolled half out (the
//     renderer has no clip)
//   album-strip-left, album-strip-right 64x64: the panel's side edges, flat
//     from top to bottom, stretched down the list; between them the scene
//     fills the flat body colour #fff5fa
//   post-row 920x150: one row card with a round badge for the post's number
//     and a blush pill behind the like count
#include <cairo.h>

#include "draw.h"
#include "jobs.h"

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

constexpr int kStripW = 1000;
constexpr int kStripH = 1230;
constexpr int kBand = 160;

void Band(cairo_t* cr, double y0, double y1, bool top) {
  cairo_rectangle(cr, 0, y0, kStripW, y1 - y0);
  gfx::FillLinear(cr, 0, y0, 0, y1, top ? gfx::Hex(0xe4d3ff) : pal::kDeepLilac,
                  top ? pal::kDeepLilac : gfx::Hex(0xe4d3ff));
  // A white seam where the list slides under the band.
  const double seam = top ? y1 - 4 : y0;
  cairo_rectangle(cr, 0, seam, kStripW, 4);
  gfx::Set(cr, Rgba{1, 1, 1, 0.9});
  cairo_fill(cr);
  const double mid = (y0 + y1) / 2;
  for (int side : {-1, 1}) {
    gfx::Heart(cr, kStripW / 2.0 + side * 330, mid, 44);
    gfx::Set(cr, Rgba{1, 1, 1, 0.85});
    cairo_fill(cr);
    gfx::Sparkle(cr, kStripW / 2.0 + side * 210, mid - 22, 40, Rgba{1, 1, 1, 1}, 0.5);
  }
}

void StripPanel(cairo_t* cr) {
  constexpr double x = 20, y = 10, w = 960, h = kStripH - 26, r = 60;
  auto shape = [&](cairo_t* c) { gfx::RoundRect(c, x, y, w, h, r); };
  gfx::SoftShadow(cr, kStripW, kStripH, shape, 18, 0, 8, gfx::WithAlpha(pal::kInk, 0.3));
  // Flat, so a slice of the body stretched to any height matches the scene's fill.
  shape(cr);
  gfx::Set(cr, gfx::Hex(0xfff5fa));
  cairo_fill(cr);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  Band(cr, 0, kBand, true);
  Band(cr, kStripH - kBand, kStripH, false);
  cairo_restore(cr);
  shape(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

// A piece of the panel exactly as the whole panel has it: drawn whole once,
// then the part at (x0, y0) copied, so shadows and gradients meet at the seams.
void StripPiece(cairo_t* cr, int x0, int y0) {
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStripW, kStripH);
  cairo_t* w = cairo_create(whole);
  StripPanel(w);
  cairo_destroy(w);
  cairo_set_source_surface(cr, whole, -x0, -y0);
  cairo_paint(cr);
  cairo_surface_destroy(whole);
}

void PostRow(cairo_t* cr) {
  auto card = [](cairo_t* c) { gfx::RoundRect(c, 10, 8, 900, 132, 44); };
  gfx::SoftShadow(cr, 920, 150, card, 8, 0, 4, gfx::WithAlpha(pal::kInk, 0.25));
  card(cr);
  gfx::FillLinear(cr, 0, 8, 0, 140, pal::kWhite, gfx::Hex(0xfff0f6), true);
  gfx::Set(cr, gfx::Hex(0xffb3d1));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The badge under the post's number.
  gfx::Circle(cr, 76, 74, 48);
  gfx::FillLinear(cr, 0, 26, 0, 122, gfx::Hex(0xff9fcb), pal::kHotPink, true);
  gfx::Set(cr, pal::kWhite);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gfx::Ellipse(cr, 76, 48, 30, 14);
  gfx::Set(cr, Rgba{1, 1, 1, 0.35});
  cairo_fill(cr);
  // The pill behind the heart and the like count.
  gfx::RoundRect(cr, 690, 34, 200, 80, 40);
  gfx::Set(cr, gfx::Hex(0xffe3ef));
  cairo_fill(cr);
  gfx::Sparkle(cr, 878, 30, 30, Rgba{1, 1, 1, 1}, 0.5);
}

}  // namespace

void AddAlbumJobs(JobList& jobs) {
  const std::string ui = "Sprites/ui/";
  constexpr int kSide = 64;
  constexpr int kMid = kStripH / 2;
  jobs.push_back({ui + "album-strip-top", kStripW, kBand, [](cairo_t* cr) { StripPiece(cr, 0, 0); }});
  jobs.push_back(
      {ui + "album-strip-bottom", kStripW, kBand, [](cairo_t* cr) { StripPiece(cr, 0, kStripH - kBand); }});
  jobs.push_back({ui + "album-strip-left", kSide, kSide, [](cairo_t* cr) { StripPiece(cr, 0, kMid); }});
  jobs.push_back(
      {ui + "album-strip-right", kSide, kSide, [](cairo_t* cr) { StripPiece(cr, kStripW - kSide, kMid); }});
  jobs.push_back({ui + "post-row", 920, 150, PostRow});
}

}  // namespace artgen
