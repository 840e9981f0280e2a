// Drawing of the character's layer pictures, in two sizes.
//
// Every layer of one size is drawn on the same canvas, so that the game can
// stack the layer images on one rectangle and they line up. The item buttons
// reuse these drawings: they crop a layer's box out of its canvas.
#pragma once

#include <cairo.h>

namespace artgen {

// Close-up (makeup studio) canvas: face, shoulders and hair.
constexpr int kCloseW = 900;
constexpr int kCloseH = 1100;

// Full-body (dress-up studio) canvas: the whole girl, head to shoes.
constexpr int kFullW = 640;
constexpr int kFullH = 1500;

enum class CloseLayer {
  Body,       // face, neck and shoulders ("Sprites/personaj makeup/E-L1-corp")
  Lips,       // index 0..12
  Blush,      // 1..12
  Eyeshadow,  // 1..12
  Lashes,     // 0..12
  Brows,      // 0..12
  Lenses,     // 0..12, the eyes themselves (iris colour)
  Hair,       // 0..12
  LidHalf,    // eyelids half closed; index 0 = makeup-studio set, 1 = intro set
  LidClosed,  // eyelids closed; same index meaning
  LidShadow,  // 1..12: that eyeshadow on the closed lids
  LidLashes,  // 0..12: that lash set hanging from the closed lids
};

enum class FullLayer {
  Body,       // the whole girl in plain underwear ("Sprites/personaj dressup/E-L2-corp")
  Lips, Blush, Eyeshadow, Lashes, Brows, Lenses,  // makeup, as CloseLayer but small
  Hair,       // 0..12
  Tights, Trousers, Shoes, Skirt, Dress, Purse, Blouse, Jacket, Necklace, Tiara,  // 1..12
};

// Draws one layer picture on a transparent canvas of the matching size
// (kCloseW x kCloseH or kFullW x kFullH). cr's origin is the canvas' top-left.
void DrawCloseLayer(cairo_t* cr, CloseLayer layer, int index);
void DrawFullLayer(cairo_t* cr, FullLayer layer, int index);

// Where a layer's item sits on its canvas, for cropping it into a button.
struct Box {
  double x, y, w, h;
};
Box CloseLayerBox(CloseLayer layer);
Box FullLayerBox(FullLayer layer);

}  // namespace artgen
