// Colours and looks of the makeup items, shared by the close-up and the
// full-body character so that an item looks the same in both studios.
// Entry k of each table is item k; entry 0 is the bare look where the layer
// has one.
#pragma once

#include <array>

namespace artgen::palette {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

inline constexpr Rgb kOutline = Hex(0x5A3A2E);
inline constexpr Rgb kSkin = Hex(0xFDE3D2);
inline constexpr Rgb kSkinShade = Hex(0xF2C2AC);
inline constexpr Rgb kSkinLight = Hex(0xFFF1E8);
inline constexpr Rgb kWhite = Hex(0xFFFFFF);
inline constexpr Rgb kLeotard = Hex(0xE8DCEB);

inline constexpr int kItems = 13;  // picture 0 plus items 1..12

enum class LipFinish { Natural, Glossy, Matte, Ombre, Glitter, TwoTone };
struct LipLook {
  Rgb color;
  Rgb color2;
  LipFinish finish;
  double width;  // half width of the mouth, close-up pixels
  double upper;  // upper lip height
  double lower;  // lower lip height
  double smile;  // how far the corners rise
};
inline constexpr std::array<LipLook, kItems> kLips = {{
    {Hex(0xE79B93), Hex(0xE79B93), LipFinish::Natural, 52, 16, 20, 3},
    // Every lipstick is saturated well away from the bare lip above, and no
    // two share both a colour family and a finish.
    {Hex(0xD7263D), Hex(0xD7263D), LipFinish::Glossy, 56, 18, 24, 2},   // red gloss
    {Hex(0xFF2E93), Hex(0xFF2E93), LipFinish::Glossy, 54, 17, 23, 6},   // hot pink gloss
    {Hex(0xFF5A1F), Hex(0xFF5A1F), LipFinish::Matte, 58, 16, 22, 4},    // tangerine matte
    {Hex(0x9B1B5A), Hex(0x9B1B5A), LipFinish::Matte, 54, 18, 24, 0},    // berry matte
    {Hex(0xB8124E), Hex(0xFF7DBE), LipFinish::TwoTone, 55, 17, 23, 3},  // raspberry over candy
    {Hex(0x6D1A45), Hex(0xFF6FAE), LipFinish::Ombre, 56, 19, 25, 2},    // plum to pink
    {Hex(0xC98A1A), Hex(0xFFE27A), LipFinish::Glitter, 55, 17, 23, 4},  // gold glitter
    {Hex(0xA259E6), Hex(0xA259E6), LipFinish::Glossy, 50, 18, 24, 5},   // violet gloss
    {Hex(0x4B2270), Hex(0x4B2270), LipFinish::Matte, 57, 17, 22, 1},    // aubergine matte
    {Hex(0x13AFC6), Hex(0x13AFC6), LipFinish::Glossy, 44, 21, 26, 0},   // turquoise pout
    {Hex(0x9E0016), Hex(0xFFA21F), LipFinish::Ombre, 54, 18, 24, 3},    // red to orange
    {Hex(0xE8408A), Hex(0xFFD0E6), LipFinish::Glitter, 56, 18, 24, 6},  // pink glitter
}};

enum class BlushShape { Round, Sweep, Heart, Freckles, Lines, Stars, Big, Hearts, High, Flower,
                        Sparkle, Sunset };
struct BlushLook {
  Rgb color;
  Rgb color2;
  BlushShape shape;
};
inline constexpr std::array<BlushLook, kItems> kBlush = {{
    {Hex(0xFF9AA8), Hex(0xFF9AA8), BlushShape::Round},  // unused: no bare blush
    {Hex(0xFF7A9C), Hex(0xFF7A9C), BlushShape::Round},
    {Hex(0xFF7F50), Hex(0xFF7F50), BlushShape::Sweep},
    {Hex(0xFF6F7D), Hex(0xFF6F7D), BlushShape::Heart},
    {Hex(0xF47F86), Hex(0x8A4A2A), BlushShape::Freckles},
    {Hex(0xF0506E), Hex(0xF0506E), BlushShape::Lines},
    {Hex(0xA77BF0), Hex(0xFFC93A), BlushShape::Stars},
    {Hex(0xFF8A70), Hex(0xFF8A70), BlushShape::Big},
    {Hex(0xE0449A), Hex(0xE0449A), BlushShape::Hearts},
    {Hex(0xCC6A36), Hex(0xCC6A36), BlushShape::High},
    {Hex(0xFF7FBF), Hex(0xFFD0E8), BlushShape::Flower},
    {Hex(0xFF5F6E), Hex(0xFFC83A), BlushShape::Sparkle},
    {Hex(0xFF5FA0), Hex(0xFFB347), BlushShape::Sunset},
}};

enum class ShadowStyle { Soft, Winged, Shimmer, TwoTone, Smoky, Rainbow };
struct ShadowLook {
  Rgb c1;  // near the lashes
  Rgb c2;  // towards the brow
  ShadowStyle style;
};
inline constexpr std::array<ShadowLook, kItems> kShadow = {{
    {Hex(0xF4B6C2), Hex(0xF4B6C2), ShadowStyle::Soft},  // unused: no bare eyeshadow
    {Hex(0xFF4F9A), Hex(0xFF9CC8), ShadowStyle::Soft},
    {Hex(0x2F86E8), Hex(0x8CC4FF), ShadowStyle::Soft},
    {Hex(0xD08A10), Hex(0xFFD35A), ShadowStyle::Shimmer},
    {Hex(0x5B2A86), Hex(0xB98AE0), ShadowStyle::Smoky},
    {Hex(0x14946E), Hex(0x6EDDB0), ShadowStyle::Soft},
    {Hex(0xFF8A65), Hex(0xFF9FCB), ShadowStyle::TwoTone},
    {Hex(0x9A5B34), Hex(0xE0B48C), ShadowStyle::Winged},
    {Hex(0xFF5A7A), Hex(0x6AB8FF), ShadowStyle::Rainbow},
    {Hex(0x2B2430), Hex(0x8C7F95), ShadowStyle::Smoky},
    {Hex(0x7A88A4), Hex(0xD4DBE8), ShadowStyle::Shimmer},
    {Hex(0x1BB8C8), Hex(0x9AF0F0), ShadowStyle::Winged},
    {Hex(0xE0302A), Hex(0xFFC247), ShadowStyle::TwoTone},
}};

struct LashLook {
  Rgb color;
  Rgb tip;
  int count;
  double length;
  double curl;   // how much the lashes bend outwards
  double thick;  // base width of one lash
  bool lower;    // lower lashes too
  double wing;   // eyeliner wing length, 0 for none
};
inline constexpr std::array<LashLook, kItems> kLashes = {{
    {Hex(0x4A2E24), Hex(0x4A2E24), 4, 14, 0.3, 4.5, false, 0},
    // Each set differs from the others in colour or in shape, so the buttons
    // can be told apart: 1 short and brown, 2 a dense curled fan, 3 copper
    // tips with a small wing, 7 dramatic with lower lashes, 10 a few long
    // spiky lashes with teal tips.
    {Hex(0x7A4A2E), Hex(0x9A6440), 6, 22, 0.3, 5.0, false, 0},
    {Hex(0x120A0A), Hex(0x120A0A), 14, 42, 1.5, 4.5, false, 0},
    {Hex(0x4A1E0A), Hex(0xFF7A1A), 8, 34, 0.6, 6.0, false, 20},
    {Hex(0x1A2A6A), Hex(0x3D8BF0), 9, 34, 0.7, 5.5, false, 0},
    {Hex(0x2A1A16), Hex(0xFF3F9A), 8, 34, 0.6, 6.5, true, 0},
    {Hex(0x8A1238), Hex(0xE8303E), 7, 32, 0.5, 6.5, false, 24},
    {Hex(0x1A1012), Hex(0x1A1012), 12, 42, 0.7, 5.0, true, 10},
    {Hex(0x1A1012), Hex(0x1A1012), 6, 30, 0.3, 6.0, false, 42},
    {Hex(0x6A2FB0), Hex(0xB88AF0), 7, 32, 0.7, 5.5, false, 0},
    {Hex(0x0A3A44), Hex(0x22D4E4), 5, 54, 0.0, 9.0, false, 0},
    {Hex(0x9A6410), Hex(0xFFCE3A), 10, 38, 0.9, 6.5, false, 0},
    {Hex(0x1E8A5A), Hex(0x7FF0B0), 8, 34, 0.6, 5.5, true, 20},
}};

enum class BrowStyle { Smooth, Feathered, Straight, Rounded };
struct BrowLook {
  Rgb color;
  double thick;
  double arch;  // height of the arch above the ends
  double tail;  // how far the tail drops
  BrowStyle style;
};
inline constexpr std::array<BrowLook, kItems> kBrows = {{
    {Hex(0x6B4430), 13, 14, 6, BrowStyle::Smooth},
    {Hex(0xE0782A), 11, 22, 12, BrowStyle::Smooth},
    {Hex(0x3A2418), 18, 6, 2, BrowStyle::Straight},
    {Hex(0x8A5A3A), 14, 12, 6, BrowStyle::Feathered},
    {Hex(0xC99A5A), 12, 16, 8, BrowStyle::Smooth},
    {Hex(0x1E1616), 16, 26, 16, BrowStyle::Smooth},
    {Hex(0xE0608F), 12, 18, 8, BrowStyle::Rounded},
    {Hex(0x1FA88C), 12, 16, 8, BrowStyle::Rounded},
    {Hex(0x3D6FD0), 13, 16, 8, BrowStyle::Feathered},
    {Hex(0xA0522D), 16, 10, 4, BrowStyle::Straight},
    {Hex(0x8E5BD0), 11, 24, 14, BrowStyle::Smooth},
    {Hex(0xE8D8C0), 12, 14, 6, BrowStyle::Feathered},
    {Hex(0x2F2A24), 20, 18, 10, BrowStyle::Rounded},
}};

enum class IrisPattern { Plain, HeartPupil, StarPupil, Ring, Flower, Cat, Galaxy, TwoTone };
struct IrisLook {
  Rgb iris;
  Rgb iris2;
  IrisPattern pattern;
};
inline constexpr std::array<IrisLook, kItems> kIris = {{
    {Hex(0x8A5430), Hex(0x4A2A16), IrisPattern::Plain},
    {Hex(0x4A9BEA), Hex(0x1D4F9C), IrisPattern::Plain},
    {Hex(0x52C06A), Hex(0x1E6B34), IrisPattern::Plain},
    {Hex(0x9B63E8), Hex(0x4B2090), IrisPattern::Plain},
    {Hex(0xFF7FB5), Hex(0xC02868), IrisPattern::HeartPupil},
    {Hex(0xF2C14E), Hex(0xB0701A), IrisPattern::StarPupil},
    {Hex(0xB8C4D0), Hex(0x56657A), IrisPattern::Ring},
    {Hex(0x3FE0D0), Hex(0x1478A0), IrisPattern::Ring},
    {Hex(0xF0A830), Hex(0x8A4A10), IrisPattern::Cat},
    {Hex(0x6A5CFF), Hex(0x1A1050), IrisPattern::Galaxy},
    {Hex(0xF05A6A), Hex(0x8A1530), IrisPattern::Flower},
    {Hex(0xFFA23A), Hex(0x2A62D8), IrisPattern::TwoTone},
    {Hex(0x9FF0C8), Hex(0x2A9A7A), IrisPattern::HeartPupil},
}};

inline constexpr std::array<Rgb, kItems> kHairColor = {{
    Hex(0x8B5A3C),  // 0 soft chestnut
    Hex(0xF4C86A),  // 1 wavy blonde
    Hex(0x2F2B3A),  // 2 black bob
    Hex(0xF78CBE),  // 3 pink pigtails
    Hex(0xA5532E),  // 4 auburn bun
    Hex(0xC98A4B),  // 5 caramel ponytail
    Hex(0xE0582E),  // 6 curly red
    Hex(0x4D7FE0),  // 7 blue braids
    Hex(0xB9A2EC),  // 8 lilac pixie
    Hex(0xB48CE8),  // 9 lavender to mint, long and straight
    Hex(0x79D9BF),  // 10 mint waves with a bow
    Hex(0x8E5BD0),  // 11 purple space buns
    Hex(0x4A2C1E),  // 12 cocoa curls
}};
inline constexpr Rgb kHairTip9 = Hex(0x8FF0D2);

}  // namespace artgen::palette
