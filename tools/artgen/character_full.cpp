// The full-body character of the dress-up studio.
#include <cstdio>

#include "character.h"
#include "character_body.h"
#include "character_face.h"
#include "character_garments.h"
#include "character_paint.h"
#include "palette.h"

namespace artgen {

using namespace palette;
using namespace paint;
using body::kCx;
using body::kLine;

namespace {

// Paints the bare figure from back to front: floor shadow, skin, small lines, leotard, then the
// head. The order matters because each step covers part of the one before; the head goes last so
// that it lies over the top of the neck.
void DrawFigure(cairo_t* cr) {
  // A soft shadow on the floor.
  cairo_save(cr);
  cairo_translate(cr, kCx, body::kFloorY);
  cairo_scale(cr, 150, 18);
  cairo_arc(cr, 0, 0, 1, 0, 6.2832);
  // The gradient is built under the same translate and scale as the circle, so its radius 1 ends
  // exactly on the rim. The 150 by 18 scale flattens both, and alpha falls from 0.28 to 0, leaving
  // no hard edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.25, 0.3, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.25, 0.3, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);

  // The neck is stored in close-up coordinates, hence the head transform. The line width handed in
  // is ignored because Union draws the outline.
  auto neck = [&] {
    body::InHead(cr, [&](double) { face::NeckPath(cr); });
  };
  // All the skin pieces go in as one list so that the outline runs round the whole body and not
  // round each limb.
  Union(cr,
        {neck, [&] { body::TorsoPath(cr); },
         [&] { LimbPath(cr, body::Leg(-1), 0, 1, 0, false, false); },
         [&] { LimbPath(cr, body::Leg(1), 0, 1, 0, false, false); },
         [&] { body::FootPath(cr, -1); }, [&] { body::FootPath(cr, 1); },
         [&] { LimbPath(cr, body::Arm(-1), 0, 1, 0, true, false); },
         [&] { LimbPath(cr, body::Arm(1), 0, 1, 0, true, false); },
         [&] { body::HandPath(cr, -1); }, [&] { body::HandPath(cr, 1); }},
        kLine, [&] { FillH(cr, kSkinShade, kSkin, 150, 320); });
  // Mirror the shading for the right half.
  cairo_save(cr);
  // The clip covers x from kCx to twice kCx and must be undone by the restore below, or the left
  // half of the later steps would vanish.
  cairo_rectangle(cr, kCx, 0, kCx, body::kFloorY + 10);
  cairo_clip(cr);
  // Only pieces that reach the right half are listed. The first ramp ends in kSkin at 320 and this
  // one starts there, so no step shows down the middle.
  Union(cr,
        {neck, [&] { body::TorsoPath(cr); },
         [&] { LimbPath(cr, body::Leg(1), 0, 1, 0, false, false); },
         [&] { body::FootPath(cr, 1); },
         [&] { LimbPath(cr, body::Arm(1), 0, 1, 0, true, false); },
         [&] { body::HandPath(cr, 1); }},
        kLine, [&] { FillH(cr, kSkin, kSkinShade, 320, 490); });
  cairo_restore(cr);
  // Knees, thumbs and the line between the legs.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, kCx + side * 28, 1010);
    cairo_curve_to(cr, kCx + side * 34, 1018, kCx + side * 44, 1018, kCx + side * 50, 1010);
    Stroke(cr, kLine * 0.6, Dark(kSkinShade, 0.35), 0.7);
    const Pt c = body::HandCentre(side);
    // Subtracting side times an offset puts the thumb line on the edge of the hand that faces the
    // body, on both sides.
    cairo_move_to(cr, c.x - side * 6, c.y - 18);
    cairo_curve_to(cr, c.x - side * 2, c.y - 4, c.x - side * 4, c.y + 6, c.x - side * 8, c.y + 12);
    Stroke(cr, kLine * 0.6, Dark(kSkinShade, 0.4));
  }
  cairo_move_to(cr, kCx, 752);
  cairo_curve_to(cr, kCx, 820, kCx - 2, 860, kCx - 6, 900);
  Stroke(cr, kLine, kOutline);

  // The plain leotard.
  cairo_save(cr);
  // The suit points are set generously wide and the torso clip trims them to the body. The clip
  // also uses up the torso path, so Smooth starts afresh.
  body::TorsoPath(cr);
  cairo_clip(cr);
  std::vector<Pt> suit = {{200, 420}, {250, 410}, {284, 440}, {320, 452}, {356, 440}, {390, 410},
                          {440, 420}, {450, 660}, {410, 664}, {350, 740}, {290, 740}, {230, 664},
                          {190, 660}};
  Smooth(cr, suit);
  FillV(cr, Light(kLeotard, 0.3), kLeotard, 410, 740);
  Stroke(cr, kLine);
  cairo_restore(cr);
  for (int side : {-1, 1}) {
    // Each strap is stroked twice, 7 wide in the outline colour and 3.5 on top, which leaves a
    // 1.75 edge on either side.
    cairo_move_to(cr, kCx + side * 60, 418);
    cairo_line_to(cr, kCx + side * 48, 348);
    Stroke(cr, 7, kOutline);
    cairo_move_to(cr, kCx + side * 60, 418);
    cairo_line_to(cr, kCx + side * 48, 348);
    Stroke(cr, 3.5, Light(kLeotard, 0.2));
  }
  body::InHead(cr, [&](double lw) { face::DrawHead(cr, lw); });
}

}  // namespace

// Draws one layer in its own saved state. The index is checked for the body too, though the figure
// ignores it. Index 0 passes the check, but the garment functions draw nothing for it.
void DrawFullLayer(cairo_t* cr, FullLayer layer, int index) {
  if (index < 0 || index >= kItems) {
    std::fprintf(stderr, "artgen: full-body item %d out of range\n", index);
    return;
  }
  cairo_save(cr);
  // A cairo save does not cover the current path, so leftovers from earlier drawing are dropped
  // here.
  cairo_new_path(cr);
  using F = FullLayer;
  switch (layer) {
    case F::Body: DrawFigure(cr); break;
    case F::Lips: body::InHead(cr, [&](double lw) { face::DrawLips(cr, lw, index); }); break;
    case F::Blush: body::InHead(cr, [&](double lw) { face::DrawBlush(cr, lw, index); }); break;
    case F::Eyeshadow:
      body::InHead(cr, [&](double lw) { face::DrawEyeshadow(cr, lw, index); });
      break;
    case F::Lashes: body::InHead(cr, [&](double lw) { face::DrawLashes(cr, lw, index); }); break;
    case F::Brows: body::InHead(cr, [&](double lw) { face::DrawBrows(cr, lw, index); }); break;
    case F::Lenses: body::InHead(cr, [&](double lw) { face::DrawEyes(cr, lw, index); }); break;
    case F::Hair: body::InHead(cr, [&](double lw) { face::DrawHair(cr, lw, index); }); break;
    case F::Tights: garments::DrawTights(cr, index); break;
    case F::Trousers: garments::DrawTrousers(cr, index); break;
    case F::Shoes: garments::DrawShoes(cr, index); break;
    case F::Skirt: garments::DrawSkirt(cr, index); break;
    case F::Dress: garments::DrawDress(cr, index); break;
    case F::Purse: garments::DrawPurse(cr, index); break;
    case F::Blouse: garments::DrawBlouse(cr, index); break;
    case F::Jacket: garments::DrawJacket(cr, index); break;
    case F::Necklace: garments::DrawNecklace(cr, index); break;
    case F::Tiara: garments::DrawTiara(cr, index); break;
  }
  cairo_restore(cr);
}

namespace {

// A close-up box moved onto this canvas through the head transform.
Box HeadBox(CloseLayer layer) {
  // Position is scaled and shifted, size only scaled: a box at 0, 0 lands on kHeadX, kHeadY.
  const Box b = CloseLayerBox(layer);
  return {body::kHeadX + b.x * body::kHeadScale, body::kHeadY + b.y * body::kHeadScale,
          b.w * body::kHeadScale, b.h * body::kHeadScale};
}

}  // namespace

// Boxes are x, y, width, height. The garment ones are typed by hand and do not follow a changed
// design: the skirt box ends at 540 + 820 = 1360, just below skirt 5, whose 1310 hem sags by 30 in
// the middle.
Box FullLayerBox(FullLayer layer) {
  using F = FullLayer;
  switch (layer) {
    case F::Body: return {100, 20, 440, 1440};
    case F::Lips: return HeadBox(CloseLayer::Lips);
    case F::Blush: return HeadBox(CloseLayer::Blush);
    case F::Eyeshadow: return HeadBox(CloseLayer::Eyeshadow);
    case F::Lashes: return HeadBox(CloseLayer::Lashes);
    case F::Brows: return HeadBox(CloseLayer::Brows);
    case F::Lenses: return HeadBox(CloseLayer::Lenses);
    case F::Hair: return HeadBox(CloseLayer::Hair);
    case F::Tights: return {180, 540, 280, 910};
    case F::Trousers: return {170, 540, 300, 820};
    case F::Shoes: return {230, 1200, 180, 250};
    case F::Skirt: return {80, 540, 480, 820};
    case F::Dress: return {40, 320, 560, 1100};
    case F::Purse: return {400, 720, 140, 240};
    case F::Blouse: return {150, 320, 340, 480};
    case F::Jacket: return {130, 320, 380, 760};
    case F::Necklace: return {260, 320, 120, 130};
    case F::Tiara: return {220, 0, 200, 110};
  }
  // Reached only by a value outside the enum; the whole canvas is the fallback.
  return {0, 0, kFullW, kFullH};
}

}  // namespace artgen
