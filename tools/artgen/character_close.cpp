// The close-up character of the makeup studio.
#include <cstdio>

#include "character.h"
#include "character_face.h"
#include "character_paint.h"
#include "palette.h"

namespace artgen {

using namespace palette;
using namespace paint;

namespace {

constexpr double kLine = 3.5;  // outline width on this canvas
constexpr Rgb kTop = Hex(0xF9B8D3);

// The outline is symmetrical about x = 450: each right-hand x is 900 minus its left-hand partner,
// as with 340 and 560. Move both when reshaping. The top edge at y 868 overlaps the foot of the
// neck, which ends at 878.
void ShouldersPath(cairo_t* cr) {
  cairo_move_to(cr, 340, 868);
  cairo_curve_to(cr, 250, 890, 150, 915, 110, 990);
  cairo_curve_to(cr, 88, 1030, 80, 1070, 78, 1110);
  cairo_line_to(cr, 822, 1110);
  cairo_curve_to(cr, 820, 1070, 812, 1030, 790, 990);
  cairo_curve_to(cr, 750, 915, 650, 890, 560, 868);
  cairo_close_path(cr);
}

// Paints from back to front: skin, camisole, then the head. The head has to come last because the
// neck starts at y 660, well above the chin at 772, and the face must hide that part.
void DrawBody(cairo_t* cr) {
  Union(
      cr, {[&] { ShouldersPath(cr); }, [&] { face::NeckPath(cr); }}, kLine,
      [&] { FillV(cr, kSkin, kSkinShade, 700, 1100); });
  // Shade under the chin and the collarbones.
  cairo_save(cr);
  // The clip keeps the shade on the neck, and the restore drops it again; otherwise the
  // collarbones and camisole would be cut to the neck as well.
  face::NeckPath(cr);
  cairo_clip(cr);
  Ellipse(cr, 450, 700, 90, 70);
  Set(cr, kSkinShade, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, 360, 930);
  cairo_curve_to(cr, 390, 940, 420, 942, 440, 936);
  Stroke(cr, kLine * 0.6, Dark(kSkinShade, 0.35), 0.7);
  cairo_move_to(cr, 540, 930);
  cairo_curve_to(cr, 510, 940, 480, 942, 460, 936);
  Stroke(cr, kLine * 0.6, Dark(kSkinShade, 0.35), 0.7);
  // A camisole with thin straps.
  cairo_move_to(cr, 92, 1110);
  cairo_curve_to(cr, 110, 1040, 180, 1004, 300, 994);
  cairo_line_to(cr, 306, 886);
  cairo_line_to(cr, 334, 880);
  cairo_line_to(cr, 334, 996);
  cairo_curve_to(cr, 380, 1052, 520, 1052, 566, 996);
  cairo_line_to(cr, 566, 880);
  cairo_line_to(cr, 594, 886);
  cairo_line_to(cr, 600, 994);
  cairo_curve_to(cr, 720, 1004, 790, 1040, 808, 1110);
  cairo_close_path(cr);
  FillV(cr, Light(kTop, 0.3), kTop, 990, 1100);
  Stroke(cr, kLine);
  // Lace edge along the neckline.
  for (int i = 0; i < 9; ++i) {
    // Nine dots follow a parabola from y 1000 at both ends to 1042 in the middle: i = 4 gives t =
    // 0.5, x = 450, y = 1042. They collect in one path, which is filled once after the loop.
    const double t = i / 8.0;
    const double x = 340 + 220 * t;
    const double y = 1000 + 42 * (1 - (2 * t - 1) * (2 * t - 1));
    Ellipse(cr, x, y + 6, 8, 6);
  }
  Set(cr, kWhite, 0.9);
  cairo_fill(cr);
  face::DrawHead(cr, kLine);
}

}  // namespace

// An index outside 0 to kItems - 1 is reported on stderr and nothing is drawn. Body and LidHalf
// ignore the index beyond that check, and LidClosed uses it as a switch: 1 draws the lid with its
// own lashes, other values without.
void DrawCloseLayer(cairo_t* cr, CloseLayer layer, int index) {
  if (index < 0 || index >= kItems) {
    std::fprintf(stderr, "artgen: close-up item %d out of range\n", index);
    return;
  }
  cairo_save(cr);
  switch (layer) {
    case CloseLayer::Body: DrawBody(cr); break;
    case CloseLayer::Lips: face::DrawLips(cr, kLine, index); break;
    case CloseLayer::Blush: face::DrawBlush(cr, kLine, index); break;
    case CloseLayer::Eyeshadow: face::DrawEyeshadow(cr, kLine, index); break;
    case CloseLayer::Lashes: face::DrawLashes(cr, kLine, index); break;
    case CloseLayer::Brows: face::DrawBrows(cr, kLine, index); break;
    case CloseLayer::Lenses: face::DrawEyes(cr, kLine, index); break;
    case CloseLayer::Hair: face::DrawHair(cr, kLine, index); break;
    case CloseLayer::LidHalf: face::DrawLids(cr, kLine, false); break;
    // The studio's closed lids get their lashes from the LidLashes layer.
    case CloseLayer::LidClosed: face::DrawLids(cr, kLine, true, index == 1); break;
    case CloseLayer::LidShadow: face::DrawClosedLidShadow(cr, kLine, index); break;
    case CloseLayer::LidLashes: face::DrawClosedLashes(cr, kLine, index); break;
  }
  cairo_restore(cr);
}

// Boxes are x, y, width and height, written by hand, so a layer whose shapes grow needs its box
// enlarged here too. Each layer's box is centred on x = 450: for Lips, 370 + 160 / 2.
Box CloseLayerBox(CloseLayer layer) {
  switch (layer) {
    case CloseLayer::Body: return {60, 120, 780, 980};
    case CloseLayer::Lips: return {370, 640, 160, 100};
    case CloseLayer::Blush: return {230, 560, 440, 140};
    case CloseLayer::Eyeshadow: return {260, 430, 380, 160};
    case CloseLayer::Lashes: return {260, 440, 380, 150};
    case CloseLayer::Brows: return {260, 400, 380, 100};
    case CloseLayer::Lenses: return {270, 460, 360, 150};
    case CloseLayer::Hair: return {60, 40, 780, 1060};
    case CloseLayer::LidHalf:
    case CloseLayer::LidClosed:
    case CloseLayer::LidShadow: return {270, 460, 360, 150};
    case CloseLayer::LidLashes: return {260, 460, 380, 170};
  }
  return {0, 0, kCloseW, kCloseH};
}

}  // namespace artgen
