// The full-body garments and accessories, items 1..12 of each category,
// each cut to the figure of character_body.h.
#pragma once

#include <cairo.h>

namespace artgen::garments {

void DrawTights(cairo_t* cr, int index);
void DrawTrousers(cairo_t* cr, int index);
void DrawShoes(cairo_t* cr, int index);
void DrawSkirt(cairo_t* cr, int index);
void DrawDress(cairo_t* cr, int index);
void DrawPurse(cairo_t* cr, int index);
void DrawBlouse(cairo_t* cr, int index);
void DrawJacket(cairo_t* cr, int index);
void DrawNecklace(cairo_t* cr, int index);
void DrawTiara(cairo_t* cr, int index);

}  // namespace artgen::garments
