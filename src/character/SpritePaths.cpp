/*
 * Joins fixed prefixes, names and decimal indices into picture paths, without checking that a
 * picture exists. The prefix tables are indexed by makeup category, so their order must stay that
 * of the MakeupCategory enum and of kMakeupNames. The prefixes returned as string_view point at
 * constants and stay valid throughout the run.
 */
#include "character/SpritePaths.h"

#include <array>

namespace sprites {
namespace {
constexpr std::array<std::string_view, kMakeupCategories> kClose{
    "Sprites/personaj makeup/E-L1-blush",     "Sprites/personaj makeup/E-L1-fard",
    "Sprites/personaj makeup/E-L1-ruj",       "Sprites/personaj makeup/E-L1-gene",
    "Sprites/personaj makeup/E-L1-sprancene", "Sprites/personaj makeup/E-L1-lentile",
    "Sprites/personaj makeup/E-L1-coafura"};
constexpr std::array<std::string_view, kMakeupCategories> kFull{
    "Sprites/personaj dressup/L2-blush",     "Sprites/personaj dressup/L2-fard",
    "Sprites/personaj dressup/L2-ruj",       "Sprites/personaj dressup/L2-gene",
    "Sprites/personaj dressup/L2-sprancene", "Sprites/personaj dressup/L2-lentile",
    "Sprites/personaj dressup/E-L2-coafura"};

bool InRange(int c) { return c >= 0 && c < kMakeupCategories; }
}  // namespace

std::string Numbered(std::string_view prefix, int index) {
  std::string s(prefix);
  s += std::to_string(index);
  return s;
}

std::string_view CloseLayerPrefix(int c) { return InRange(c) ? kClose[static_cast<size_t>(c)] : ""; }
std::string_view FullMakeupPrefix(int c) { return InRange(c) ? kFull[static_cast<size_t>(c)] : ""; }
bool HasPictureZero(int c) { return InRange(c) && c >= 2; }

std::string FullGarmentPrefix(std::string_view name) {
  // Without this case the hairstyle would become "E-coafura" instead of "E-L2-coafura".
  if (name == "coafura") return std::string(kFull[6]);
  return "Sprites/personaj dressup/E-" + std::string(name);
}

// Category 2 with k 5 gives "Sprites/btn-elemente-makeup/B-L1-ruj5"; category 6 with k 5 gives
// "Sprites/btn-elemente-dressup/B-coafura5". A number outside 0 to 6 gives an empty path.
std::string MakeupButton(int c, int k) {
  if (!InRange(c)) return {};
  if (c == 6) return DressupButton("coafura", k);
  return "Sprites/btn-elemente-makeup/B-L1-" + std::string(kMakeupNames[static_cast<size_t>(c)]) + std::to_string(k);
}

std::string DressupButton(std::string_view name, int k) {
  return "Sprites/btn-elemente-dressup/B-" + std::string(name) + std::to_string(k);
}

std::string TabPicture(std::string_view tabName, bool on) {
  return "Sprites/butoane/btn-" + std::string(tabName) + (on ? "-ON" : "-OFF");
}

}  // namespace sprites
