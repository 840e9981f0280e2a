// The full-body girl's figure on the 640x1500 canvas: where the torso, arms,
// legs and feet are, so that every garment can be cut to fit them.
#pragma once

#include <cairo.h>

#include <vector>

#include "character_paint.h"

namespace artgen::body {

constexpr double kCx = 320;
constexpr double kLine = 2.6;  // outline width on this canvas

// The close-up head drawn onto this canvas: x' = kHeadX + x * kHeadScale.
constexpr double kHeadScale = 0.44;
constexpr double kHeadX = kCx - 450 * kHeadScale;
constexpr double kHeadY = -31;

constexpr double kShoulderY = 392, kWaistY = 566, kHipY = 668, kCrotchY = 748;
constexpr double kAnkleY = 1338, kFloorY = 1434;

// Half width of the torso at height y (0 outside it).
double TorsoHalf(double y);
void TorsoPath(cairo_t* cr);
// The line over a shoulder from the neck (u = 0) to its tip (u = 1);
// side -1 is the girl's right, on the left of the picture.
paint::Pt Shoulder(int side, double u);

// Limbs: t = 0 at the shoulder or hip, 1 at the wrist or ankle.
paint::Limb Arm(int side);
paint::Limb Leg(int side);
// Height of a leg at parameter t, and the parameter at height y.
double LegT(double y);

void HandPath(cairo_t* cr, int side);
void FootPath(cairo_t* cr, int side, double extra = 0);
paint::Pt HandCentre(int side);

// Arms and hands in skin, as in the body layer.
void DrawArms(cairo_t* cr);
// Redraws the forearms and hands above a garment, only where the garment
// covers them, so that a wide skirt does not swallow the hands. Where the
// garment's own sleeves cover the arms, they stay on top.
void ArmsOver(cairo_t* cr, const std::vector<std::function<void()>>& garment,
              const std::vector<std::function<void()>>& sleeves = {});

// While one of these lives on a thread, garments drawn on that thread leave
// out the bits of the girl they paint over themselves (forearms over a skirt,
// fingers round a purse handle), so an item button shows the item alone.
class ItemAlone {
 public:
  ItemAlone();
  ~ItemAlone();
  ItemAlone(const ItemAlone&) = delete;
  ItemAlone& operator=(const ItemAlone&) = delete;
  static bool Active();

 private:
  bool was_;
};

// Runs fn with the transform of the head, for the makeup and hair layers.
template <class F>
void InHead(cairo_t* cr, F fn) {
  cairo_save(cr);
  cairo_translate(cr, kHeadX, kHeadY);
  cairo_scale(cr, kHeadScale, kHeadScale);
  fn(kLine / kHeadScale);
  cairo_restore(cr);
}

}  // namespace artgen::body
