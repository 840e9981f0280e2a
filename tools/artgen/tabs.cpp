// Category tabs: the dress-up studio's ON/OFF pairs and the makeup studio's
// seven tabs.
#include <string>

#include "draw.h"
#include "icons.h"
#include "jobs.h"

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

constexpr int kDressTab = 130;
constexpr int kMakeupTab = 140;

// Leaves 12 pixels at the sides, 10 above and 14 below in the 130 pixel picture as room for the
// blurred shadow. The same function traces the shadow and the tab, so the two cannot drift apart.
void TabShape(cairo_t* cr) { gfx::RoundRect(cr, 12, 10, 106, 106, 32); }

// Both states share the outline and the icon's place, so a tab does not jump when it is switched.
// The 76 pixel icon at (27, 25) is centred on (65, 63), the middle of the tab.
void DrawDressTab(cairo_t* cr, icons::IconFn icon, bool on) {
  if (on) {
    // Selected: pink, glowing, white icon.
    gfx::SoftShadow(cr, kDressTab, kDressTab, TabShape, 16, 0, 2,
                      gfx::WithAlpha(pal::kHotPink, 0.75));
    TabShape(cr);
    // The white border is stroked along the path this fill keeps; nothing traces the tab again in
    // between.
    gfx::FillLinear(cr, 0, 10, 0, 116, gfx::Hex(0xff9cc8), pal::kHotPink, true);
    gfx::Set(cr, pal::kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Gloss on the upper half.
    gfx::RoundRect(cr, 20, 16, 90, 40, 22);
    gfx::FillLinear(cr, 0, 16, 0, 56, Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0});
    gfx::SoftShadow(
        cr, kDressTab, kDressTab,
        [&](cairo_t* c) { icons::DrawIcon(c, icon, {pal::kWhite, pal::kWhite}, 27, 25, 76); },
        6, 0, 2, gfx::WithAlpha(pal::kDeepPink, 0.6));
    // Drawn a second time, over the shadow made from the same icon at the same place; the shadow
    // separates white from pink.
    icons::DrawIcon(cr, icon, {pal::kWhite, gfx::Hex(0xf76ba8)}, 27, 25, 76);
    gfx::Sparkle(cr, 104, 24, 22, Rgba{1, 1, 1, 1}, 0.8);
  } else {
    // Not selected: white with a pink icon, quiet shadow.
    gfx::SoftShadow(cr, kDressTab, kDressTab, TabShape, 10, 0, 4,
                      gfx::WithAlpha(pal::kInk, 0.22));
    TabShape(cr);
    gfx::FillLinear(cr, 0, 10, 0, 116, pal::kWhite, gfx::Hex(0xfff0f6), true);
    gfx::Set(cr, gfx::Hex(0xffc2dc));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    icons::DrawIcon(cr, icon, {gfx::Hex(0xf59ac2), pal::kWhite}, 27, 25, 76);
  }
}

// Everything is built around (70, 67): a disc of radius 58 in the ring colour, then a pale one of
// radius 50 on top, which leaves a ring 8 pixels wide. The 80 pixel icon at (30, 27) has the same
// centre.
void DrawMakeupTab(cairo_t* cr, icons::IconFn icon, Rgba ring) {
  auto disc = [](cairo_t* c) { gfx::Circle(c, 70, 67, 58); };
  gfx::SoftShadow(cr, kMakeupTab, kMakeupTab, disc, 12, 0, 5,
                    gfx::WithAlpha(pal::kInk, 0.28));
  disc(cr);
  gfx::FillLinear(cr, 0, 9, 0, 125, gfx::Lighter(ring, 0.2), gfx::Darker(ring, 0.08));
  gfx::Circle(cr, 70, 67, 50);
  gfx::FillLinear(cr, 0, 17, 0, 117, pal::kWhite, gfx::Lighter(ring, 0.8));
  gfx::Circle(cr, 70, 67, 55);
  gfx::Set(cr, Rgba{1, 1, 1, 0.6});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  icons::DrawIcon(cr, icon, {gfx::Darker(ring, 0.05), pal::kWhite}, 30, 27, 80);
  // A little sheen on the ring's top left.
  cairo_arc(cr, 70, 67, 54, 3.6, 4.5);
  gfx::Set(cr, Rgba{1, 1, 1, 0.75});
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

// Adds 29 pictures: eleven dress-up tabs in two states and seven makeup tabs in one. The first
// strings become part of the file names.
void AddTabJobs(JobList& jobs) {
  const struct {
    const char* name;
    icons::IconFn icon;
  } dress[] = {
      {"coafuri", icons::Hair},   {"bluze", icons::Blouse},     {"fuste", icons::Skirt},
      {"pantaloni", icons::Trousers}, {"coliere", icons::Necklace}, {"coronite", icons::Tiara},
      {"posete", icons::Purse},   {"pantofi", icons::Shoe},     {"rochii", icons::Dress},
      {"jachete", icons::Jacket}, {"colanti", icons::Tights},
  };
  for (const auto& d : dress) {
    for (bool on : {true, false}) {
      // Copied out of the table so that the lambda holds its own value; the table is local and
      // gone by the time the list is used.
      const icons::IconFn icon = d.icon;
      jobs.push_back({std::string("Sprites/butoane/btn-") + d.name + (on ? "-ON" : "-OFF"),
                      kDressTab, kDressTab,
                      [icon, on](cairo_t* cr) { DrawDressTab(cr, icon, on); }});
    }
  }

  const struct {
    const char* name;
    icons::IconFn icon;
    Rgba ring;
  } makeup[] = {
      {"blush", icons::BlushBrush, pal::kPink},
      {"fard", icons::EyeshadowPalette, pal::kLilac},
      {"ruj", icons::LipstickColour, pal::kHotPink},
      {"gene", icons::Mascara, gfx::Hex(0xb48ee0)},
      {"sprancene", icons::Brow, pal::kPeach},
      {"lentile", icons::Eye, pal::kDeepMint},
      {"coafura", icons::HairColour, pal::kSky},
  };
  for (const auto& m : makeup) {
    const icons::IconFn icon = m.icon;
    const Rgba ring = m.ring;
    jobs.push_back({std::string("Sprites/ui/tab-") + m.name, kMakeupTab, kMakeupTab,
                    [icon, ring](cairo_t* cr) { DrawMakeupTab(cr, icon, ring); }});
  }
}

}  // namespace artgen
