// SoftwareBlend: a picture drawn tinted or faded onto 32-bit screen pixels.
//
// SDL's software renderer blends a texture with a colour or alpha mod
// through a general per-pixel routine that costs several times its plain
// blend; the sparkles of an effect are drawn faded every frame. This is the
// same blend ("over", straight alpha, the tint multiplied in first), written
// for the one case we need: ARGB8888 source, XRGB8888 destination, no scaling.
// Fully transparent source pixels are skipped.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

// Blends w x h source pixels (ARGB8888, `srcPitch` pixels a row) tinted by
// `tint` onto the destination (XRGB8888, `dstPitch` bytes a row; the unused
// top byte is kept).
void BlendTinted(const std::uint32_t* src, int srcPitch, int w, int h, std::uint8_t* dst, int dstPitch, Color tint);

}  // namespace eng
