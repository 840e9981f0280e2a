// The game's own icon: a lipstick with a sparkle on a pink tile. Drawn on a
// 512-unit grid and scaled, so every size of the desktop theme is the same
// picture; the smallest sizes drop the fine details that would only blur.
//
// Written as "icons/glamstudio-<size>" for sizes 16 to 512; the window uses
// the 128 one, the install rules put the others in the hicolor theme, and
// the browser build's web app manifest names the 192 and 512 ones.
#include <cairo.h>

#include <string>

#include "draw.h"
#include "jobs.h"

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

void DrawIcon(cairo_t* cr, int size) {
  const double s = size / 512.0;
  cairo_scale(cr, s, s);
  const bool tiny = size < 32;

  // The tile, with a small transparent margin as desktop icons have.
  const double m = tiny ? 8 : 24;
  gfx::RoundRect(cr, m, m, 512 - 2 * m, 512 - 2 * m, 104);
  gfx::FillLinear(cr, 0, m, 0, 512 - m, gfx::Lighter(pal::kPink, 0.15), pal::kDeepLilac, true);
  if (!tiny) {
    gfx::Set(cr, gfx::WithAlpha(pal::kWhite, 0.55));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }

  // The lipstick, leaning a little: case, collar, then the bullet.
  cairo_save(cr);
  cairo_translate(cr, 256, 276);
  cairo_rotate(cr, 0.32);
  gfx::RoundRect(cr, -70, 20, 140, 170, 22);  // case
  gfx::FillLinear(cr, -70, 0, 70, 0, pal::kDeepGold, pal::kGold);
  gfx::RoundRect(cr, -58, -30, 116, 60, 10);  // collar
  gfx::FillLinear(cr, -58, 0, 58, 0, gfx::Lighter(pal::kGold, 0.4), pal::kDeepGold);
  // The bullet, slanted at the tip.
  cairo_move_to(cr, -46, -28);
  cairo_line_to(cr, -46, -150);
  cairo_curve_to(cr, -46, -190, -10, -205, 46, -215);
  cairo_line_to(cr, 46, -28);
  cairo_close_path(cr);
  gfx::FillLinear(cr, -46, 0, 46, 0, pal::kDeepPink, pal::kHotPink, !tiny);
  if (!tiny) {
    gfx::Set(cr, gfx::Darker(pal::kDeepPink, 0.3));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Shine down the bullet.
    gfx::RoundRect(cr, -30, -160, 16, 120, 8);
    gfx::Set(cr, gfx::WithAlpha(pal::kWhite, 0.55));
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // Sparkles.
  gfx::Sparkle(cr, 372, 140, tiny ? 150 : 120, gfx::WithAlpha(pal::kWhite, 0.95), 0.6);
  if (!tiny) gfx::Sparkle(cr, 140, 380, 70, gfx::WithAlpha(pal::kWhite, 0.9), 0.5);
}

}  // namespace

void AddAppIconJobs(JobList& jobs) {
  for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
    jobs.push_back({"icons/glamstudio-" + std::to_string(size), size, size,
                    [size](cairo_t* cr) { DrawIcon(cr, size); }});
  }
}

}  // namespace artgen
