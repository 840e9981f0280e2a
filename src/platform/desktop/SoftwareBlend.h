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

// A translucent fill over w x h destination pixels of 8-bit channels at the
// given bit shifts (no alpha channel: the top byte is cleared), with SDL's
// own integer blend, so that it matches SDL's fill to the bit. SDL has a
// fast fill only for XRGB8888; the browser's screen is XBGR8888, where SDL
// reads and maps every pixel through the format.
void BlendFill(std::uint8_t* dst, int dstPitch, int w, int h, int rShift, int gShift, int bShift, Color color);

}  // namespace eng
