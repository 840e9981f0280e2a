// Pictures stored at the size the screen draws them. A picture is drawn in
// its own units (the job's w x h) and stored at the largest size any scene
// draws it at on the 1080 x 1920 reference canvas, where a 1080-pixel-wide
// phone draws at scale 1: a bigger file only gives the scaler more pixels to
// throw away. The surface carries the scale as cairo's device scale, so
// shapes, text and shadows (gfx::SurfaceLike) come out as drawn, only finer
// or coarser. A family's layers share one size, so they still stack.
//
// The sizes come from the scenes (the tests hold every scene to them: no
// picture of these families is drawn larger than it is stored, and a scene
// drawn from these pictures matches one drawn from the full-size ones).
#pragma once

#include <cstddef>
#include <string>

namespace artgen {

struct StoredSize {
  int w = 0, h = 0;
  // Also encode the picture at its drawing's size and keep the smaller file
  // (from kTryDrawingSizeFrom bytes at the smaller size): for families with
  // fine patterns, whose period may no longer fall on whole pixels at the
  // smaller size and then packs larger. Those are the large files; trying
  // every picture would cost the whole family's time again.
  bool orDrawingSize = false;
};
inline constexpr std::size_t kTryDrawingSizeFrom = 20000;

// The size to store the picture `path` (drawn w x h) at; w x h itself for a
// picture stored as drawn. `ok` turns false when the path belongs to a
// resized family but its drawing is not the size the family expects (the
// table would then be out of date).
StoredSize StoredSizeOf(const std::string& path, int w, int h, bool& ok);

}  // namespace artgen
