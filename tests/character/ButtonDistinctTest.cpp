// [Character][Art] the twelve item buttons of every category can be told
// apart: between any two of them a perceptual difference (the mean colour
// difference, on a display-sized copy, over the pixels the items paint) stays
// above a floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "character/SpritePaths.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"
#include "support/Picture.h"

namespace {

using testsupport::Picture;

// About the size a button shows at on a phone held upright (150 reference
// pixels of 1080 on a 360-point-wide screen): 50 x 50.
constexpr int kSide = 50;
// Summed channel spread, out of 765, that marks a pixel as painted by the item.
constexpr int kVisible = 60;
// No two buttons of a category may differ by less than this, as the mean
// colour difference over what the items paint (1.0 = white against black).
// Two copies of a button score 0; the softest category, blush, scores about
// 1.9 % for its closest pair and most pairs of a category score 8 % or more.
constexpr double kFloor = 0.015;

// A box-filtered kSide x kSide copy of the picture, composited on white.
std::vector<int> Small(const Picture& p) {
  std::vector<int> out(kSide * kSide * 3, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int x0 = x * p.w / kSide, x1 = std::max(x0 + 1, (x + 1) * p.w / kSide);
      const int y0 = y * p.h / kSide, y1 = std::max(y0 + 1, (y + 1) * p.h / kSide);
      long sum[3] = {0, 0, 0};
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
          for (int c = 0; c < 3; ++c) sum[c] += p.rgb[static_cast<std::size_t>((yy * p.w + xx) * 3 + c)];
      const long n = static_cast<long>(x1 - x0) * (y1 - y0);
      for (int c = 0; c < 3; ++c) out[static_cast<std::size_t>((y * kSide + x) * 3 + c)] = static_cast<int>(sum[c] / n);
    }
  return out;
}

// The pixels where the category's buttons are not all alike: what the item
// paints. The rest (badge, face, background) is the same on every button.
std::vector<bool> ItemRegion(const std::vector<std::vector<int>>& small) {
  std::vector<bool> region(kSide * kSide, false);
  for (std::size_t px = 0; px < region.size(); ++px) {
    int spread = 0;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (const auto& s : small) {
        lo = std::min(lo, s[px * 3 + static_cast<std::size_t>(c)]);
        hi = std::max(hi, s[px * 3 + static_cast<std::size_t>(c)]);
      }
      spread += hi - lo;
    }
    region[px] = spread > kVisible;
  }
  return region;
}

// Mean summed channel difference inside the region, as a share of white
// against black.
double RegionDifference(const std::vector<int>& a, const std::vector<int>& b, const std::vector<bool>& region) {
  long total = 0;
  int n = 0;
  for (std::size_t px = 0; px < region.size(); ++px) {
    if (!region[px]) continue;
    ++n;
    for (int c = 0; c < 3; ++c) total += std::abs(a[px * 3 + static_cast<std::size_t>(c)] - b[px * 3 + static_cast<std::size_t>(c)]);
  }
  return n ? static_cast<double>(total) / (765.0 * n) : 0.0;
}

struct Category {
  std::string label;
  std::vector<std::string> paths;  // the twelve buttons
};

std::vector<Category> Categories() {
  std::vector<Category> out;
  for (int c = 0; c < static_cast<int>(SelectItemMenu::ItemNames.size()); ++c) {
    Category cat{"makeup " + std::string(SelectItemMenu::ItemNames[static_cast<std::size_t>(c)]), {}};
    for (int k = 1; k <= sprites::kItemsPerCategory; ++k) cat.paths.push_back(sprites::MakeupButton(c, k));
    out.push_back(cat);
  }
  for (std::string_view name : SelectItemMenuDressup::ItemNames) {
    if (name == "coafura") continue;  // the makeup studio's hairstyle buttons, checked above
    Category cat{"dress-up " + std::string(name), {}};
    for (int k = 1; k <= sprites::kItemsPerCategory; ++k) cat.paths.push_back(sprites::DressupButton(name, k));
    out.push_back(cat);
  }
  return out;
}

TEST(ButtonArt, NoTwoItemButtonsOfACategoryLookAlike) {
  double lowest = 1.0;
  std::string lowestPair;
  for (const Category& cat : Categories()) {
    SCOPED_TRACE(cat.label);
    std::vector<std::vector<int>> small;
    for (const std::string& path : cat.paths) {
      Picture p;
      // The untrimmed pictures: every button of a kind has the same canvas.
      ASSERT_TRUE(p.Load(std::string(GS_TEST_WHOLE_ART_DIR) + "/" + path + ".png")) << path;
      small.push_back(Small(p));
    }
    const std::vector<bool> region = ItemRegion(small);
    double catLowest = 1.0;
    for (std::size_t i = 0; i < small.size(); ++i)
      for (std::size_t j = i + 1; j < small.size(); ++j) {
        const double d = RegionDifference(small[i], small[j], region);
        EXPECT_GE(d, kFloor) << "items " << i + 1 << " and " << j + 1 << " differ by only " << d * 100 << " %";
        catLowest = std::min(catLowest, d);
        if (d < lowest) {
          lowest = d;
          lowestPair = cat.label + " " + std::to_string(i + 1) + "/" + std::to_string(j + 1);
        }
      }
    std::printf("%-22s closest pair differs in %5.1f %%\n", cat.label.c_str(), catLowest * 100);
  }
  std::printf("closest of all: %s, %.1f %%\n", lowestPair.c_str(), lowest * 100);
}

}  // namespace
