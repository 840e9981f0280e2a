#include "drawn_size.h"

#include <cstdio>
#include <string_view>

namespace artgen {

namespace {

struct Family {
  std::string_view prefix;  // every picture whose path starts so
  int drawnW, drawnH;       // the size its drawing is made at
  int storedW, storedH;     // the largest size a scene draws it at
  bool orDrawingSize = false;  // StoredSize::orDrawingSize
};

// Where each is drawn largest (reference pixels); the first entry whose
// prefix fits counts.
constexpr Family kFamilies[] = {
    // The round buttons, 150 x 150 at most (the studios' navigation), but
    // the album icon, 400 x 400 on the empty album.
    {"Sprites/ui/icon-album", 160, 160, 160, 160},
    {"Sprites/ui/icon-", 160, 160, 150, 150},
    {"Sprites/ui/btn-round", 160, 160, 150, 150},
    // The makeup studio's item buttons, 150 x 150.
    {"Sprites/btn-elemente-makeup/", 200, 200, 150, 150},
    // The dress-up studios' item buttons, 184 x 184 (the makeup studio
    // shows the hairstyle ones at 150).
    {"Sprites/btn-elemente-dressup/", 200, 200, 184, 184},
    // The full-body girl, 580 x 1359 in the dress-up studios (512 x 1200 in
    // the tablet's photo, 314 x 735 on the title, 57 x 134 in the album).
    // Striped and dotted garments: a few pack smaller at 640 x 1500.
    {"Sprites/personaj dressup/", 640, 1500, 580, 1359, true},
    // The tablet photo's backgrounds and filters, 720 x 720 (tablet and album).
    {"Sprites/tableta-makeup/fundal", 860, 860, 720, 720},
    {"Sprites/tableta-dressup/fundal", 860, 860, 720, 720},
    {"Sprites/tableta-makeup/filter", 860, 860, 720, 720},
    {"Sprites/tableta-dressup/filter", 860, 860, 720, 720},
    // The dress-up studios' tabs, 112 x 112.
    {"Sprites/butoane/", 130, 130, 112, 112},
    // The photo's stickers, 260 x 260.
    {"Sprites/tableta-makeup/sticker", 300, 300, 260, 260},
    {"Sprites/tableta-dressup/sticker", 300, 300, 260, 260},
};

}  // namespace

StoredSize StoredSizeOf(const std::string& path, int w, int h, bool& ok) {
  for (const Family& f : kFamilies) {
    if (path.compare(0, f.prefix.size(), f.prefix) != 0) continue;
    if (w != f.drawnW || h != f.drawnH) {
      std::fprintf(stderr, "artgen: %s is drawn at %d x %d, its family's table says %d x %d\n", path.c_str(), w, h,
                   f.drawnW, f.drawnH);
      ok = false;
      return {w, h};
    }
    return {f.storedW, f.storedH, f.orDrawingSize};
  }
  return {w, h};
}

}  // namespace artgen
