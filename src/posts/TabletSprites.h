// TabletSprites: the names of the tablet's pictures, shared by the composer
// and the album so a saved post is redrawn with exactly what was chosen.
// Makeup pictures live in "Sprites/tableta-makeup" with the suffix "L1",
// dress-up pictures in "Sprites/tableta-dressup" with "L2".
#pragma once

#include <string>

namespace tablet {

enum class Studio { Makeup, Dressup };

// "Sprites/tableta-makeup/fundal3-tableta-L1"
std::string Background(Studio s, int n);
// "Sprites/tableta-dressup/filter2-L2"
std::string Filter(Studio s, int n);
// "Sprites/tableta-makeup/sticker1-L1"
std::string Sticker(Studio s, int n);
// "Sprites/tableta-dressup/E-descriere4-dressup"
std::string Description(Studio s, int n);

}  // namespace tablet
