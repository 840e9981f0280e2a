// TabletSprites: the names of the tablet's pictures, shared by the composer
// and the album so a saved post is redrawn with exactly what was chosen.
// Makeup pictures live in "Sprites/tableta-makeup" with the suffix "L1",
// dress-up pictures in "Sprites/tableta-dressup" with "L2".
#pragma once

#include <string>
#include <string_view>

namespace tablet {

enum class Studio { Makeup, Dressup };

// "Sprites/tableta-makeup/fundal3-tableta-L1"
std::string Background(Studio s, int n);
// "Sprites/tableta-dressup/filter2-L2"
std::string Filter(Studio s, int n);
// "Sprites/tableta-makeup/sticker1-L1"
std::string Sticker(Studio s, int n);
// "Sprites/tableta-dressup/E-descriere4-dressup" (the English picture; 0 is
// the empty frame)
std::string Description(Studio s, int n);
// The caption picture in a language: "...E-descriere4-dressup-ro" (English and
// the empty frame 0 keep the plain name).
std::string DescriptionIn(Studio s, int n, std::string_view language);

}  // namespace tablet
