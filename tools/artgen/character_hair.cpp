// The thirteen hairstyles, in close-up coordinates (see character_face.h).
// Back hair and front hair share one layer: the back is drawn first, the
// face, neck and chest are cut out of it, then the fringe goes on top.
#include <cmath>
#include <functional>
#include <vector>

#include "character_face.h"
#include "character_paint.h"
#include "palette.h"

namespace artgen::face {

using namespace palette;
using namespace paint;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The skull: the hair's top follows this circle.
constexpr double kSkullX = 450, kSkullY = 420, kSkullR = 262;

// Long and Bob share LongContour, Volume has its own contour, and Cap is a slice of the skull
// circle drawn directly in DrawHair.
enum class Back { Long, Bob, Cap, Volume };
enum class Fringe { CenterPart, SideSwept, Blunt, Curly, Pixie };
// DrawHair switches on this twice, once behind the head and once in front of the face, so an extra
// such as Pigtails has a part in each pass.
enum class Extra { None, Pigtails, Bun, Ponytail, Braids, Bow, SpaceBuns };

// The back style decides which fields count: Cap ignores flare and wave. For Long and Bob, len
// must exceed 420, because the contour divides by len - kSkullY; for Cap it must not pass 682, the
// foot of the skull circle.
struct HairSpec {
  Back back;
  double len;    // where the back hair ends
  double flare;  // half width at the ends
  double wave;   // waviness of the long sides
  Fringe fringe;
  Extra extra;
  // Zero skips the chest cut in CutFront, which suits hair that ends above the chest.
  double gap;    // half width of the chest left free at the canvas bottom
};

// The row number is the style index. It also picks the entry in kHairColor, and DrawHair names
// indices 3, 5 and 9 for special colours, so reordering rows means changing those too.
constexpr HairSpec kSpecs[kItems] = {
    {Back::Long, 900, 292, 0, Fringe::CenterPart, Extra::None, 175},
    {Back::Long, 1090, 330, 16, Fringe::SideSwept, Extra::None, 190},
    {Back::Bob, 770, 275, 0, Fringe::Blunt, Extra::None, 0},
    {Back::Cap, 560, 0, 0, Fringe::Blunt, Extra::Pigtails, 0},
    {Back::Cap, 560, 0, 0, Fringe::CenterPart, Extra::Bun, 0},
    {Back::Cap, 560, 0, 0, Fringe::SideSwept, Extra::Ponytail, 0},
    {Back::Volume, 960, 330, 0, Fringe::Curly, Extra::None, 175},
    {Back::Cap, 600, 0, 0, Fringe::CenterPart, Extra::Braids, 0},
    {Back::Cap, 540, 0, 0, Fringe::Pixie, Extra::None, 0},
    {Back::Long, 1100, 300, 0, Fringe::CenterPart, Extra::None, 185},
    {Back::Long, 980, 320, 20, Fringe::SideSwept, Extra::Bow, 185},
    {Back::Cap, 560, 0, 0, Fringe::Blunt, Extra::SpaceBuns, 0},
    {Back::Volume, 790, 365, 0, Fringe::Curly, Extra::None, 0},
};

// The gradient runs between fixed canvas heights, not the bounds of each piece, so separate locks
// at the same height get the same colour and join without a visible step.
struct Ink {
  Rgb top, bottom;
  double y0, y1;
  double lw;
};

// Stroke clears the path, so a caller that wants strands afterwards has to build the same path
// again.
void Fill(cairo_t* cr, const Ink& ink) {
  FillV(cr, ink.top, ink.bottom, ink.y0, ink.y1);
  Stroke(cr, ink.lw);
}

// Light strands inside the current path (which is used as a clip).
void Strands(cairo_t* cr, const Ink& ink, const std::vector<std::vector<Pt>>& lines) {
  // The clip consumes the path and stays until the restore; without this pair it would cut off
  // everything drawn later.
  cairo_save(cr);
  cairo_clip(cr);
  for (const auto& l : lines) {
    Smooth(cr, l, false);
    Stroke(cr, ink.lw * 0.5, Dark(ink.bottom, 0.35), 0.6);
  }
  cairo_restore(cr);
}

// Half the width of the skull circle at height y, and zero above its top. At y = 160 it is
// sqrt(262² - 260²), about 32. Keep y at or above the circle's foot at 682, since beyond it the
// root is of a negative number.
double SkullHalf(double y) {
  const double d = kSkullY - y;
  return d >= kSkullR ? 0 : std::sqrt(kSkullR * kSkullR - d * d);
}

// The long back hair: two sides from the crown down to `len`, with the hem
// in between. Sampled densely; Smooth rounds it.
std::vector<Pt> LongContour(const HairSpec& h) {
  std::vector<Pt> right;
  // Starting 2 below the top gives the first sample some width, so the two sides do not meet in a
  // single point at the crown.
  const double y0 = kSkullY - kSkullR + 2;
  for (double y = y0; y <= h.len; y += 24) {
    double hw;
    if (y < kSkullY) {
      hw = SkullHalf(y);
    } else {
      // u is 0 at the skull's centre and 1 at the hem. At u = 0 the width equals the skull radius,
      // so this branch continues the circle without a jump.
      const double u = (y - kSkullY) / (h.len - kSkullY);
      hw = kSkullR + (h.flare - kSkullR) * std::pow(u, 1.2);
      if (h.back == Back::Bob) hw -= 26 * u * u * u * u;  // the ends curl in
      // Two and a half waves over the length. The last factor fades them in across the first
      // third, so the side leaves the skull smoothly.
      hw += h.wave * std::sin(u * 5 * kPi) * std::min(1.0, u * 3);
    }
    right.push_back({kSkullX + hw, y});
  }
  std::vector<Pt> pts;
  for (const Pt& p : right) pts.push_back(p);
  // The hem takes its width from the last sampled row, which can lie up to 24 above len: for len
  // 900 the rows stop at 880.
  const double hw = right.back().x - kSkullX;
  // The hem: small tips for straight hair, scallops for waves.
  const int tips = 9;
  for (int i = 1; i < tips; ++i) {
    // The hem runs from right to left, continuing from the foot of the right side. Even points are
    // lifted and odd ones hang 8 below len.
    const double x = kSkullX + hw - 2 * hw * i / tips;
    const double lift = (i % 2 == 0) ? (h.wave > 0 ? 26 : 12) : 0;
    pts.push_back({x, h.len + 8 - lift});
  }
  // The left side is the right one mirrored and walked upwards, which keeps the points in order
  // around the shape; Smooth then closes it across the crown.
  for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back({2 * kSkullX - it->x, it->y});
  return pts;
}

std::vector<Pt> VolumeContour(const HairSpec& h) {
  // The ellipse reaches from 148, just above the skull, down to len. For len 960 the centre is 554
  // and the vertical radius 406.
  const double cy = (kSkullY - kSkullR - 10 + h.len) / 2;
  const double ry = (h.len - (kSkullY - kSkullR - 10)) / 2;
  std::vector<Pt> pts;
  const int bumps = 22;
  for (int i = 0; i < bumps * 2; ++i) {
    // The 44 points make one full turn from the top, alternating between the full radius and 93
    // percent of it to form the bumps.
    const double a = -kPi / 2 + i * kPi / bumps;
    const double r = (i % 2 == 0) ? 1.0 : 0.93;
    pts.push_back({kSkullX + h.flare * r * std::cos(a), cy + ry * r * std::sin(a)});
  }
  return pts;
}

// The hair over the skull down to the temples, leaving the forehead free.
void CapPath(cairo_t* cr, double low) {
  // low must stay within the skull radius of the centre, or the root here and the arc sine below
  // have no value.
  const double hw = SkullHalf(low);
  cairo_move_to(cr, kSkullX - hw, low);
  // The arc goes clockwise over the top from the left end at low to the right end. For low = 520
  // the arc sine is about 0.39, so both ends dip that many radians below the horizontal.
  cairo_arc(cr, kSkullX, kSkullY, kSkullR, kPi - std::asin((low - kSkullY) / kSkullR),
            std::asin((low - kSkullY) / kSkullR) + 2 * kPi);
  cairo_line_to(cr, 670, low);
  cairo_curve_to(cr, 676, 380, 640, 268, 450, 262);
  cairo_curve_to(cr, 260, 268, 224, 380, 230, low);
  cairo_close_path(cr);
}

// Reflects in place about the face's centre line, so a second call restores the points.
void Mirror(std::vector<Pt>& pts) {
  for (Pt& p : pts) p.x = 2 * kSkullX - p.x;
}

// Points along the crown, left to right, so a fringe's top edge lies on the
// outline of the cap instead of drawing a band across it.
std::vector<Pt> Crown(double inset) {
  std::vector<Pt> pts;
  for (int i = 0; i <= 10; ++i) {
    // The margin of 0.12 radians at each end stops the points just above the skull's horizontal
    // middle.
    const double a = kPi + 0.12 + (kPi - 0.24) * i / 10;
    pts.push_back({kSkullX + (kSkullR - inset) * std::cos(a), kSkullY + (kSkullR - inset) * std::sin(a)});
  }
  return pts;
}

void DrawFringe(cairo_t* cr, const HairSpec& h, const Ink& ink) {
  switch (h.fringe) {
    case Fringe::CenterPart: {
      // The lock starts at 452, 2 past the centre line, so it and its mirror image overlap by 4
      // and leave no gap at the parting.
      std::vector<Pt> left = {{452, 250}, {395, 262}, {330, 292}, {282, 350}, {254, 430},
                              {238, 520}, {214, 520}, {214, 420}, {252, 318}, {330, 246}};
      for (int side = 0; side < 2; ++side) {
        Smooth(cr, left);
        Fill(cr, ink);
        Smooth(cr, left);
        Strands(cr, ink, {{{420, 258}, {330, 300}, {262, 420}}});
        Mirror(left);
      }
      // Drawn last, because it marks the parting over the seam of the two locks.
      cairo_move_to(cr, 450, 168);
      cairo_line_to(cr, 450, 255);
      Stroke(cr, ink.lw * 0.8);
      break;
    }
    case Fringe::SideSwept:
    case Fringe::Pixie: {
      const bool pixie = h.fringe == Fringe::Pixie;
      // The points go up the left side, along the crown and down the right; the lists below then
      // return from right to left as the fringe's lower edge.
      std::vector<Pt> pts = {{228, 480}};
      for (const Pt& p : Crown(2)) pts.push_back(p);
      pts.push_back({668, 530});
      if (pixie) {
        pts.insert(pts.end(), {{640, 470}, {632, 430}, {600, 420}, {590, 370}, {540, 350},
                               {520, 320}, {460, 318}, {420, 300}, {370, 312}, {330, 300},
                               {300, 340}, {270, 340}, {258, 420}});
      } else {
        pts.insert(pts.end(), {{646, 470}, {622, 396}, {570, 340}, {490, 300}, {410, 282},
                               {340, 282}, {288, 322}, {256, 410}});
      }
      Smooth(cr, pts);
      Fill(cr, ink);
      Smooth(cr, pts);
      Strands(cr, ink,
              {{{330, 230}, {470, 250}, {580, 310}, {640, 420}},
               {{400, 215}, {520, 240}, {610, 300}},
               {{300, 260}, {280, 330}, {262, 420}}});
      break;
    }
    case Fringe::Blunt: {
      std::vector<Pt> pts = {{236, 450}};
      for (const Pt& p : Crown(2)) pts.push_back(p);
      pts.push_back({664, 450});
      for (int i = 0; i <= 10; ++i) {
        // The lower edge runs back from 640 to 260 with heights alternating between 392 and 380,
        // which gives slightly uneven ends.
        const double x = 640 - i * 38;
        pts.push_back({x, (i % 2 == 0) ? 392.0 : 380.0});
      }
      Smooth(cr, pts);
      Fill(cr, ink);
      Smooth(cr, pts);
      std::vector<std::vector<Pt>> lines;
      for (int i = 0; i < 6; ++i) {
        const double x = 300 + i * 60;
        lines.push_back({{x + 10, 230}, {x, 320}, {x - 4, 384}});
      }
      Strands(cr, ink, lines);
      break;
    }
    case Fringe::Curly: {
      std::vector<std::function<void()>> curls;
      for (int i = 0; i < 9; ++i) {
        const double x = 262 + i * 47;
        const double y = 300 - 40 * std::sin(i / 8.0 * kPi) + (i % 2) * 14;
        // The capture must be by value: Union calls these after the loop, when x and y of each
        // round are gone.
        curls.push_back([=] { Ellipse(cr, x, y, 42, 40); });
      }
      Union(cr, curls, ink.lw, [&] { FillV(cr, ink.top, ink.bottom, ink.y0, ink.y1); });
      for (int i = 0; i < 9; ++i) {
        // Same centres as in the loop above; change both together or the curl lines slip off their
        // curls.
        const double x = 262 + i * 47;
        const double y = 300 - 40 * std::sin(i / 8.0 * kPi) + (i % 2) * 14;
        cairo_arc(cr, x + 4, y + 4, 20, kPi * 0.9, kPi * 1.9);
        Stroke(cr, ink.lw * 0.5, Dark(ink.bottom, 0.35), 0.6);
      }
      break;
    }
  }
}

void Tie(cairo_t* cr, double x, double y, double r, Rgb c, double lw) {
  Ellipse(cr, x, y, r, r * 0.75);
  FillR(cr, x - r * 0.3, y - r * 0.3, r * 1.2, Light(c, 0.4), c);
  Stroke(cr, lw);
}

void Bun(cairo_t* cr, double x, double y, double r, const Ink& ink) {
  Ellipse(cr, x, y, r, r * 0.92);
  Fill(cr, ink);
  cairo_arc(cr, x, y, r * 0.6, kPi * 0.8, kPi * 1.7);
  Stroke(cr, ink.lw * 0.5, Dark(ink.bottom, 0.35), 0.6);
  cairo_arc(cr, x + r * 0.1, y + r * 0.1, r * 0.35, kPi * 1.6, kPi * 2.6);
  Stroke(cr, ink.lw * 0.5, Dark(ink.bottom, 0.35), 0.6);
}

// A braid: interlocking lobes along a line, narrowing to a tie and a tuft.
void Braid(cairo_t* cr, double x0, double y0, double x1, double y1, const Ink& ink, Rgb tie) {
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / (n - 1);
    const double x = x0 + (x1 - x0) * u, y = y0 + (y1 - y0) * u;
    const double w = 64 - 20 * u;
    // Neighbouring lobes shift and tilt in opposite directions, and each covers part of the one
    // before, which gives the woven look. The first has w = 64 and moves 12.8 to the left.
    const double off = (i % 2 == 0) ? -w * 0.2 : w * 0.2;
    cairo_save(cr);
    cairo_translate(cr, x + off, y);
    cairo_rotate(cr, (i % 2 == 0) ? 0.45 : -0.45);
    Ellipse(cr, 0, 0, w * 0.6, 40);
    // Restoring before the fill keeps the gradient in canvas coordinates; otherwise it would move
    // and turn with each lobe.
    cairo_restore(cr);
    Fill(cr, ink);
  }
  const double ty = y1 + 38;
  std::vector<Pt> tuft = {{x1 - 6, ty}, {x1 - 30, ty + 50}, {x1 - 8, ty + 40}, {x1, ty + 62},
                          {x1 + 10, ty + 40}, {x1 + 30, ty + 50}, {x1 + 6, ty}};
  Smooth(cr, tuft);
  Fill(cr, ink);
  // Comes after the tuft so that it hides the joint with the last lobe.
  Tie(cr, x1, ty, 16, tie, ink.lw);
}

void Pigtail(cairo_t* cr, int side, const Ink& ink) {
  std::vector<Pt> pts = {{230, 290}, {140, 330}, {90, 460}, {100, 620}, {80, 780},
                         {120, 900}, {200, 930}, {170, 850}, {215, 720}, {240, 580},
                         {232, 450}, {262, 340}};
  // The points describe the left pigtail; the right one is their mirror image, and its strands
  // must be mirrored as well to stay inside the clip.
  if (side > 0) Mirror(pts);
  Smooth(cr, pts);
  Fill(cr, ink);
  std::vector<std::vector<Pt>> lines = {{{210, 330}, {160, 460}, {170, 640}, {150, 820}},
                                        {{232, 360}, {196, 520}, {200, 700}}};
  if (side > 0)
    for (auto& l : lines) Mirror(l);
  Smooth(cr, pts);
  Strands(cr, ink, lines);
}

void Bow(cairo_t* cr, double x, double y, double s, Rgb c, double lw) {
  for (int side : {-1, 1}) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * s * 0.6, y - s * 0.9, x + side * s * 1.3, y - s * 0.5,
                   x + side * s * 1.2, y + s * 0.1);
    cairo_curve_to(cr, x + side * s * 1.1, y + s * 0.6, x + side * s * 0.5, y + s * 0.5, x, y);
    cairo_close_path(cr);
    FillR(cr, x + side * s * 0.6, y - s * 0.2, s, Light(c, 0.45), c);
    Stroke(cr, lw);
  }
  // The knot goes on last to cover the point where both loops meet.
  Ellipse(cr, x, y, s * 0.25, s * 0.3);
  FillR(cr, x, y, s * 0.3, Light(c, 0.3), Dark(c, 0.2));
  Stroke(cr, lw);
}

// Removes the face, the neck and the chest from the back hair, and draws an
// outline along the cut where hair remains.
void CutFront(cairo_t* cr, const HairSpec& h, double lw) {
  // Each piece on its own: their windings differ, and overlaps must not cancel.
  std::vector<std::function<void()>> pieces = {[&] { FacePath(cr); }, [&] { NeckPath(cr); }};
  if (h.gap > 0) {
    pieces.push_back([&] {
      std::vector<Pt> chest = {{402, 872}, {498, 872}, {450 + h.gap * 0.6, 960},
                               {450 + h.gap, 1180}, {450 - h.gap, 1180}, {450 - h.gap * 0.6, 960}};
      Smooth(cr, chest);
    });
  }
  cairo_new_path(cr);
  // This operator erases by the source's alpha, so the white below is just an opaque eraser. It
  // relies on the group opened in DrawHair: drawn straight to the canvas it would remove the
  // picture underneath too.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  for (const auto& piece : pieces) {
    piece();
    Set(cr, kWhite);
    cairo_fill(cr);
  }
  // Paints just where hair is left. The inner half of the double-width stroke falls on the erased
  // area and vanishes, leaving a line lw wide.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  for (const auto& piece : pieces) {
    piece();
    Stroke(cr, lw * 2);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

// An index outside the table draws nothing.
void DrawHair(cairo_t* cr, double lw, int index) {
  if (index < 0 || index >= kItems) return;
  const HairSpec& h = kSpecs[index];
  const Rgb base = kHairColor[static_cast<size_t>(index)];
  const Rgb tip = index == 9 ? kHairTip9 : Dark(base, 0.25);
  // Caps use a fixed lower end of 700 instead of len, so their longer extras, such as braids, keep
  // shading below the cap.
  const Ink ink{Light(base, 0.22), tip, 160, h.back == Back::Cap ? 700 : h.len, lw};
  // Read by the ties of the pigtails and the ponytail, styles 3 and 5.
  const Rgb accent = index == 3 ? Hex(0xFFF07A) : index == 5 ? Hex(0xFF6FA8) : Hex(0xFFFFFF);

  // The hair is built on its own layer so that CutFront can erase parts of it without touching
  // what is already on the canvas.
  cairo_push_group(cr);
  // Behind the head.
  switch (h.extra) {
    case Extra::Bun:
      Bun(cr, 450, 150, 92, ink);
      break;
    case Extra::SpaceBuns:
      Bun(cr, 268, 210, 78, ink);
      Bun(cr, 632, 210, 78, ink);
      break;
    case Extra::Pigtails:
      Pigtail(cr, -1, ink);
      Pigtail(cr, 1, ink);
      break;
    case Extra::Ponytail: {
      std::vector<Pt> tail = {{610, 180}, {750, 200}, {830, 360}, {830, 560}, {790, 760},
                              {720, 900}, {730, 760}, {720, 580}, {690, 400}, {630, 290}};
      Smooth(cr, tail);
      Fill(cr, ink);
      Smooth(cr, tail);
      Strands(cr, ink, {{{660, 230}, {760, 380}, {755, 600}, {715, 820}},
                        {{650, 270}, {730, 420}, {720, 620}}});
      break;
    }
    default:
      break;
  }
  // The back hair.
  switch (h.back) {
    case Back::Long:
    case Back::Bob: {
      const auto pts = LongContour(h);
      Smooth(cr, pts);
      Fill(cr, ink);
      std::vector<std::vector<Pt>> lines;
      for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
          // The three strands on each side sit 24, 62 and 100 inside the edge.
          const double off = 60 + k * 70.0;
          std::vector<Pt> l;
          for (double y = 330; y < h.len - 10; y += 60) {
            const double u = (y - kSkullY) / (h.len - kSkullY);
            const double hw = y < kSkullY ? SkullHalf(y) : kSkullR + (h.flare - kSkullR) * u;
            // The clamp keeps the wave at zero over the skull, where u is negative.
            l.push_back({kSkullX + side * (hw - off * 0.4 - k * 10) +
                             h.wave * std::sin(std::max(0.0, u) * 5 * kPi),
                         y});
          }
          lines.push_back(l);
        }
      }
      Smooth(cr, pts);
      Strands(cr, ink, lines);
      break;
    }
    case Back::Volume: {
      const auto pts = VolumeContour(h);
      Smooth(cr, pts);
      Fill(cr, ink);
      for (int i = 0; i < 22; ++i) {
        const double a = i * 2 * kPi / 22;
        const double x = kSkullX + h.flare * 0.78 * std::cos(a);
        const double y = (160 + h.len) / 2 + (h.len - 160) / 2 * 0.8 * std::sin(a);
        cairo_arc(cr, x, y, 22, a + kPi * 0.2, a + kPi * 1.1);
        Stroke(cr, lw * 0.5, Dark(ink.bottom, 0.35), 0.6);
      }
      break;
    }
    case Back::Cap: {
      cairo_move_to(cr, kSkullX - SkullHalf(h.len), h.len);
      cairo_arc(cr, kSkullX, kSkullY, kSkullR, kPi - std::asin((h.len - kSkullY) / kSkullR),
                std::asin((h.len - kSkullY) / kSkullR) + 2 * kPi);
      cairo_close_path(cr);
      Fill(cr, ink);
      break;
    }
  }
  // Must follow the back hair and precede the cap and fringe, which would otherwise be cut away
  // over the forehead.
  CutFront(cr, h, lw);
  // Over the forehead.
  CapPath(cr, h.back == Back::Cap ? std::min(h.len, 520.0) : 520);
  Fill(cr, ink);
  // The shine across the crown.
  cairo_arc(cr, kSkullX, kSkullY + 10, kSkullR - 38, kPi * 1.18, kPi * 1.62);
  Stroke(cr, 16, kWhite, 0.35);
  DrawFringe(cr, h, ink);
  // In front of the face.
  switch (h.extra) {
    case Extra::Braids:
      Braid(cr, 250, 560, 232, 960, ink, Hex(0xFFD1E8));
      Braid(cr, 650, 560, 668, 960, ink, Hex(0xFFD1E8));
      break;
    case Extra::Pigtails:
      Tie(cr, 222, 320, 26, accent, lw);
      Tie(cr, 678, 320, 26, accent, lw);
      break;
    case Extra::Ponytail:
      Tie(cr, 632, 214, 28, accent, lw);
      break;
    case Extra::Bow:
      Bow(cr, 610, 210, 62, Hex(0xFF8FB8), lw);
      break;
    case Extra::Bun:
      cairo_move_to(cr, 380, 200);
      cairo_curve_to(cr, 420, 214, 480, 214, 520, 200);
      Stroke(cr, 14, Hex(0xFF8FB8));
      break;
    default:
      break;
  }
  // Ends the layer and lays the finished hair over the canvas in one step.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace artgen::face
