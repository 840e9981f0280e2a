// SpritePaths: the rule that names every character, button and tab picture.
//
// There is no item table: an item exists because a picture with the right
// name is packaged. A path is a fixed prefix followed by the item index in
// plain decimal ("Sprites/personaj makeup/E-L1-blush" + 12). Index 0 is the
// bare-look picture of the five always-drawn layers (lips, eyebrows,
// eyelashes, eyes, hair); the other layers have none.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sprites {

constexpr int kItemsPerCategory = 12;
constexpr int kMakeupCategories = 7;  // blush, fard, ruj, gene, sprancene, lentile, coafura

// The makeup menu's category numbers, and the names that form their paths.
enum MakeupCategory : int { kBlush = 0, kFard, kRuj, kGene, kSprancene, kLentile, kCoafura };
constexpr std::array<std::string_view, kMakeupCategories> kMakeupNames{
    "blush", "fard", "ruj", "gene", "sprancene", "lentile", "coafura"};

// prefix + index, the index in plain decimal.
std::string Numbered(std::string_view prefix, int index);

// Makeup category 0..6 (the makeup menu's numbers) on the close-up character,
// "Sprites/personaj makeup/E-L1-<name>"; empty for other numbers.
std::string_view CloseLayerPrefix(int makeupCategory);
// The same category on the full-body character: "Sprites/personaj dressup/L2-<name>",
// the hairstyle "Sprites/personaj dressup/E-L2-coafura"; empty for other numbers.
std::string_view FullMakeupPrefix(int makeupCategory);
// Whether the category's layer shows picture 0 at index 0 (else it is hidden).
bool HasPictureZero(int makeupCategory);

// Garment or accessory by its dress-up name ("bluza", "rochie", ...):
// "Sprites/personaj dressup/E-<name>". The hairstyle "coafura" gives the
// full-body hair prefix.
std::string FullGarmentPrefix(std::string_view name);

// Item button k (1..12) of makeup category 0..6; the hairstyle uses the
// dress-up hairstyle buttons.
std::string MakeupButton(int makeupCategory, int k);
// Item button k of a dress-up name: "Sprites/btn-elemente-dressup/B-<name><k>".
std::string DressupButton(std::string_view name, int k);
// Tab picture of a dress-up tab name: "Sprites/butoane/btn-<name>-ON" / "-OFF".
std::string TabPicture(std::string_view tabName, bool on);

}  // namespace sprites
