// Item buttons: a soft rounded badge showing the item itself, cut out of the
// same drawing as its character layer so the button always matches.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "character.h"
#include "character_body.h"
#include "draw.h"
#include "jobs.h"

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

constexpr int kSize = 200;
constexpr double kBadgeX = 12, kBadgeY = 10, kBadgeW = 176, kBadgeH = 176, kBadgeR = 40;
constexpr double kInX = 24, kInY = 22, kInW = 152, kInH = 152, kInR = 30;

void BadgeShape(cairo_t* cr) { gfx::RoundRect(cr, kBadgeX, kBadgeY, kBadgeW, kBadgeH, kBadgeR); }

void DrawBadge(cairo_t* cr, Rgba tint) {
  gfx::SoftShadow(cr, kSize, kSize, BadgeShape, 12, 0, 5, gfx::WithAlpha(pal::kInk, 0.28));
  BadgeShape(cr);
  gfx::FillLinear(cr, 0, kBadgeY, 0, kBadgeY + kBadgeH, pal::kWhite, gfx::Lighter(tint, 0.55),
                    true);
  gfx::Set(cr, gfx::Darker(tint, 0.05));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Glossy inner rim along the top.
  gfx::RoundRect(cr, kBadgeX + 5, kBadgeY + 5, kBadgeW - 10, kBadgeH - 10, kBadgeR - 5);
  gfx::Set(cr, Rgba{1, 1, 1, 0.8});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void FinishBadge(cairo_t* cr, Rgba tint) {
  gfx::RoundRect(cr, kInX, kInY, kInW, kInH, kInR);
  gfx::Set(cr, gfx::WithAlpha(gfx::Darker(tint, 0.1), 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  gfx::Sparkle(cr, 164, 32, 22, Rgba{1, 1, 1, 0.95}, 0.6);
}

// Maps `box` into the square inner area, scaled to fit with a margin.
void FitBox(cairo_t* cr, const Box& box, double margin) {
  const double s = std::min(kInW / box.w, kInH / box.h) * margin;
  cairo_translate(cr, kInX + kInW / 2, kInY + kInH / 2);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -(box.x + box.w / 2), -(box.y + box.h / 2));
}

// Wide boxes (both eyes, both cheeks) are cut to their left half: one eye
// drawn big reads far better on a small button than two tiny ones.
Box OneSide(Box b) {
  if (b.w > 1.6 * b.h) b.w /= 2;
  return b;
}

struct CloseFace {
  CloseLayer item;
  int index;
};

// The bare face with one item swapped in, in the game's stacking order.
void DrawFace(cairo_t* cr, const CloseFace& f, bool with_hair) {
  const struct {
    CloseLayer layer;
    int bare;  // picture shown when this is not the item; -1 = hidden
  } order[] = {
      {CloseLayer::Body, 0},       {CloseLayer::Lips, 0},   {CloseLayer::Blush, -1},
      {CloseLayer::Eyeshadow, -1}, {CloseLayer::Lashes, 0}, {CloseLayer::Brows, 0},
      {CloseLayer::Lenses, 0},     {CloseLayer::Hair, 0},
  };
  for (const auto& o : order) {
    if (o.layer == CloseLayer::Hair && !with_hair) continue;
    const int idx = (o.layer == f.item) ? f.index : o.bare;
    if (idx < 0) continue;
    cairo_save(cr);
    DrawCloseLayer(cr, o.layer, idx);
    cairo_restore(cr);
  }
}

void DrawMakeupButton(cairo_t* cr, CloseLayer layer, int index, Rgba tint) {
  DrawBadge(cr, tint);
  cairo_save(cr);
  gfx::RoundRect(cr, kInX, kInY, kInW, kInH, kInR);
  cairo_clip(cr);
  // Skin behind the crop, in case the face does not fill the whole square.
  gfx::RoundRect(cr, kInX, kInY, kInW, kInH, kInR);
  gfx::Set(cr, gfx::Hex(0xfde3d6));
  cairo_fill(cr);
  const bool hair = layer == CloseLayer::Hair;
  const Box box = hair ? CloseLayerBox(layer) : OneSide(CloseLayerBox(layer));
  FitBox(cr, box, hair ? 0.98 : 0.92);
  DrawFace(cr, {layer, index}, hair);
  cairo_restore(cr);
  FinishBadge(cr, tint);
}

// The box round what one item actually paints on its canvas, found from a
// quick low-resolution drawing: a mini skirt and a maxi dress then both fill
// their buttons, and tall boots are not cut off.
Box PaintedBox(FullLayer layer, int index) {
  constexpr double kProbe = 0.25;
  const int w = static_cast<int>(kFullW * kProbe), h = static_cast<int>(kFullH * kProbe);
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* pc = cairo_create(probe);
  cairo_scale(pc, kProbe, kProbe);
  DrawFullLayer(pc, layer, index);
  cairo_destroy(pc);
  cairo_surface_flush(probe);
  const unsigned char* data = cairo_image_surface_get_data(probe);
  const int stride = cairo_image_surface_get_stride(probe);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t pixel;  // native-endian ARGB, alpha in the top byte
      std::memcpy(&pixel, row + 4 * x, sizeof pixel);
      if ((pixel >> 24) > 16) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  cairo_surface_destroy(probe);
  if (x1 < 0) {
    std::fprintf(stderr, "artgen: full-body item %d of layer %d draws nothing\n", index,
                 static_cast<int>(layer));
    return FullLayerBox(layer);
  }
  // A pixel of slack round the probe, and never so small a box that a
  // choker is blown up to fat outlines.
  constexpr double kPad = 2, kMinSide = 80;
  Box b{(x0 - kPad) / kProbe, (y0 - kPad) / kProbe, (x1 - x0 + 1 + 2 * kPad) / kProbe,
        (y1 - y0 + 1 + 2 * kPad) / kProbe};
  if (b.w < kMinSide) {
    b.x -= (kMinSide - b.w) / 2;
    b.w = kMinSide;
  }
  if (b.h < kMinSide) {
    b.y -= (kMinSide - b.h) / 2;
    b.h = kMinSide;
  }
  return b;
}

// Garments are drawn alone, with a soft shadow so that white and pale
// clothes still stand out from the badge.
void DrawGarmentButton(cairo_t* cr, FullLayer layer, int index, Rgba tint) {
  DrawBadge(cr, tint);
  const body::ItemAlone alone;
  cairo_surface_t* item = gfx::SurfaceLike(cairo_get_target(cr), CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* ic = cairo_create(item);
  FitBox(ic, PaintedBox(layer, index), 0.9);
  DrawFullLayer(ic, layer, index);
  cairo_destroy(ic);
  cairo_surface_t* shadow = gfx::BlurredAlpha(item, 8);
  gfx::Set(cr, gfx::WithAlpha(pal::kInk, 0.35));
  cairo_mask_surface(cr, shadow, 0, 4);
  cairo_set_source_surface(cr, item, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(shadow);
  cairo_surface_destroy(item);
  FinishBadge(cr, tint);
}

}  // namespace

void AddItemButtonJobs(JobList& jobs) {
  const struct {
    const char* name;
    CloseLayer layer;
  } makeup[] = {
      {"blush", CloseLayer::Blush}, {"fard", CloseLayer::Eyeshadow}, {"ruj", CloseLayer::Lips},
      {"gene", CloseLayer::Lashes}, {"sprancene", CloseLayer::Brows},
      {"lentile", CloseLayer::Lenses},
  };
  for (const auto& m : makeup) {
    for (int k = 1; k <= 12; ++k) {
      const CloseLayer layer = m.layer;
      jobs.push_back({std::string("Sprites/btn-elemente-makeup/B-L1-") + m.name + std::to_string(k),
                      kSize, kSize, [layer, k](cairo_t* cr) {
                        DrawMakeupButton(cr, layer, k, pal::kBlush);
                      }});
    }
  }

  // Both studios show these hairstyle buttons; the close-up hair on the face
  // reads better at this size than the small full-body one.
  for (int k = 1; k <= 12; ++k) {
    jobs.push_back({"Sprites/btn-elemente-dressup/B-coafura" + std::to_string(k), kSize, kSize,
                    [k](cairo_t* cr) {
                      DrawMakeupButton(cr, CloseLayer::Hair, k, gfx::Lighter(pal::kLilac, 0.3));
                    }});
  }
  const struct {
    const char* name;
    FullLayer layer;
  } garments[] = {
      {"bluza", FullLayer::Blouse},   {"fusta", FullLayer::Skirt},
      {"pantaloni", FullLayer::Trousers}, {"colier", FullLayer::Necklace},
      {"coronita", FullLayer::Tiara}, {"poseta", FullLayer::Purse},
      {"pantofi", FullLayer::Shoes},  {"rochie", FullLayer::Dress},
      {"jacheta", FullLayer::Jacket}, {"colanti", FullLayer::Tights},
  };
  for (const auto& g : garments) {
    for (int k = 1; k <= 12; ++k) {
      const FullLayer layer = g.layer;
      jobs.push_back({std::string("Sprites/btn-elemente-dressup/B-") + g.name + std::to_string(k),
                      kSize, kSize, [layer, k](cairo_t* cr) {
                        DrawGarmentButton(cr, layer, k, gfx::Lighter(pal::kLilac, 0.3));
                      }});
    }
  }
}

}  // namespace artgen
