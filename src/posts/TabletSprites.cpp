/*
 * Builds the tablet's picture names from a studio's folder, a picture number and a studio ending,
 * without checking that such a picture exists.
 */
#include "posts/TabletSprites.h"

namespace tablet {

namespace {
std::string Folder(Studio s) { return s == Studio::Makeup ? "Sprites/tableta-makeup/" : "Sprites/tableta-dressup/"; }
std::string Suffix(Studio s) { return s == Studio::Makeup ? "L1" : "L2"; }
}  // namespace

std::string Background(Studio s, int n) { return Folder(s) + "fundal" + std::to_string(n) + "-tableta-" + Suffix(s); }
std::string Filter(Studio s, int n) { return Folder(s) + "filter" + std::to_string(n) + "-" + Suffix(s); }
std::string Sticker(Studio s, int n) { return Folder(s) + "sticker" + std::to_string(n) + "-" + Suffix(s); }
std::string Description(Studio s, int n) {
  return Folder(s) + "E-descriere" + std::to_string(n) + (s == Studio::Makeup ? "-makeup" : "-dressup");
}
std::string DescriptionIn(Studio s, int n, std::string_view language) {
  // Only captions 1 to 4 get a language ending: 2 with "ro" ends in "descriere2-dressup-ro", while
  // 0 or 5 keeps the plain name.
  if (n < 1 || n > 4 || language.empty() || language == "en") return Description(s, n);
  return Description(s, n) + "-" + std::string(language);
}

}  // namespace tablet
