// The girl's head, drawn in close-up canvas coordinates. The close-up
// layers draw it as is; the full-body layers draw the very same pictures
// under a scale, so makeup and hair match between the two studios.
// `lw` is the outline width in the current user units.
#pragma once

#include <cairo.h>

namespace artgen::face {

// Where the features sit on the close-up canvas.
constexpr double kCx = 450;
constexpr double kEyeY = 535, kEyeDx = 92;
constexpr double kMouthY = 690;
constexpr double kCheekY = 628, kCheekDx = 128;

// The face outline (forehead to chin), as a path.
void FacePath(cairo_t* cr);
// The neck as a path, from under the chin to the collarbones.
void NeckPath(cairo_t* cr);

void DrawHead(cairo_t* cr, double lw);  // ears, face, nose (no features)
void DrawLips(cairo_t* cr, double lw, int index);
void DrawBlush(cairo_t* cr, double lw, int index);
void DrawEyeshadow(cairo_t* cr, double lw, int index);
void DrawLashes(cairo_t* cr, double lw, int index);
void DrawBrows(cairo_t* cr, double lw, int index);
void DrawEyes(cairo_t* cr, double lw, int index);
void DrawHair(cairo_t* cr, double lw, int index);
void DrawLids(cairo_t* cr, double lw, bool closed, bool lashes = true);
// A closed blink's overlays: the eyeshadow on the lid, the lashes hanging from it.
void DrawClosedLidShadow(cairo_t* cr, double lw, int index);
void DrawClosedLashes(cairo_t* cr, double lw, int index);

}  // namespace artgen::face
