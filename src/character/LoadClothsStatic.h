// LoadClothsStatic: draws a whole character from an ID vector, for views that
// show a saved look (the album) rather than the live record.
//
// The layers are addressed by child position, so the character object must be
// built with exactly the children each painter lists below; child order is
// also the stacking, back to front. A vector shorter than kIDCount, a null
// object or a missing layer is logged and skipped rather than trusted.
#pragma once

#include <cstddef>
#include <vector>

#include "character/PersonajInit.h"

namespace eng {
class GameObject;
}

class LoadClothsStatic {
 public:
  // Positions of the ID vector.
  enum Pos : std::size_t {
    kRuj, kBlush, kFard, kGene, kSprancene, kOchi, kColanti, kFusta, kPantaloni,
    kRochie, kBluza, kColier, kJacheta, kCoafura, kCoronita, kPantofi, kPoseta,
    kIDCount
  };

  // The seventeen indices of a record in vector order (gloss, eyeliner and
  // earrings have no place in it).
  static std::vector<int> IDVector(const PersonajInit::Car& car);

  // Close-up character. Children: 0 face (untouched), 1 lips, 2 blush,
  // 3 eyeshadow, 4 eyelashes, 5 eyebrows, 6 lenses, 7 hair.
  static void LoadMakeupStaticAll(eng::GameObject* objectRef, const std::vector<int>& VectIDs);

  // Full-body character. Children: 0 body (untouched), 1 makeup group (lips,
  // blush, eyeshadow, eyelashes, eyebrows, lenses), 2 tights, 3 trousers,
  // 4 shoes, 5 skirt, 6 dress, 7 untouched, 8 purse, 9 blouse, 10 jacket,
  // 11 necklace, 12 hair, 13 tiara. No garment rule applies: a saved look
  // shows everything it holds.
  static void LoadClothsStaticAll(eng::GameObject* objectRef, const std::vector<int>& VectIDs);
};
