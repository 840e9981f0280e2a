// Trimmed pictures: each picture is stored cropped to the box of its visible
// pixels (plus one transparent pixel of margin, so a scaled draw of the crop
// samples the same neighbours as a draw of the whole picture), and
// Sprites/manifest.json records where that box sits on the whole canvas, in
// the "frames" shape the common sprite packers write:
//
//   "personaj makeup/E-L1-ruj5.png": { "frame": {x, y, w, h}, "rotated": false,
//     "trimmed": true, "spriteSourceSize": {x, y, w, h}, "sourceSize": {w, h} }
//
// "frame" is the rectangle inside the stored file (all of it: one picture per
// file), "spriteSourceSize" the same pixels' place on the whole canvas.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

namespace artgen {

struct Trim {
  int x = 0, y = 0, w = 0, h = 0;  // the stored pixels' place on the whole canvas
  int sourceW = 0, sourceH = 0;    // the whole canvas
  bool trimmed() const { return x != 0 || y != 0 || w != sourceW || h != sourceH; }
};

// The box of pixels with any alpha, grown by `margin` and kept on the canvas.
// A picture with nothing visible keeps one transparent pixel.
Trim VisibleBox(cairo_surface_t* surface, int margin);

// A new surface holding only the trim's box of `whole`.
cairo_surface_t* Crop(cairo_surface_t* whole, const Trim& trim);

// The whole canvas again, the stored pixels at their place (contact sheet).
cairo_surface_t* Uncrop(cairo_surface_t* stored, const Trim& trim);

// Keys are file names relative to the manifest's folder ("ui/logo.png").
using Manifest = std::map<std::string, Trim>;
bool WriteManifest(const std::string& file, const Manifest& manifest);
// An unreadable or missing manifest reads as empty (pictures drawn whole).
Manifest ReadManifest(const std::string& file);

}  // namespace artgen
