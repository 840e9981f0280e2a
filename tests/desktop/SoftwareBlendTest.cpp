// [Desktop][Drawing] our faded and tinted blend looks like SDL's own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/SoftwareBlend.h"

namespace {

// At 32 the steps below stay within a byte (31 * 8 = 248, 255 - 31 * 7 = 38), so no channel spills
// into its neighbour when shifted. A larger side would need smaller steps.
constexpr int kSide = 32;

// Every alpha from clear to opaque across, colours changing down.
std::vector<std::uint32_t> Picture() {
  std::vector<std::uint32_t> p(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Dividing by kSide - 1 makes the last column exactly 255; column 16 gives 131.
      const std::uint32_t a = static_cast<std::uint32_t>(x * 255 / (kSide - 1));
      // The low channel's sum reaches 1488, so it is masked to wrap within its byte.
      p[static_cast<std::size_t>(y * kSide + x)] =
          (a << 24) | (static_cast<std::uint32_t>(y * 8) << 16) | (static_cast<std::uint32_t>(255 - y * 7) << 8) |
          static_cast<std::uint32_t>((x * 37 + y * 11) & 0xff);
    }
  return p;
}

// The caller frees the surface; null means SDL could not create it.
SDL_Surface* Backdrop() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) return nullptr;
  // The pitch is in bytes, so a quarter of it steps one row of 32-bit pixels.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
          (static_cast<std::uint32_t>(x * 8) << 16) | (static_cast<std::uint32_t>(y * 5) << 8) | 0x40u;
  return s;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

TEST(SoftwareBlend, AFadedOrTintedPictureLooksLikeSdlsOwnBlend) {
  // White tints test fading alone, with alphas 1 and 254 next to the two ends; alpha 255 with a
  // dark colour tests tinting alone.
  const eng::Color tints[] = {{255, 255, 255, 96}, {255, 255, 255, 1},   {255, 255, 255, 254},
                              {255, 128, 0, 200},  {10, 20, 30, 255},    {0, 0, 0, 128}};
  std::vector<std::uint32_t> picture = Picture();
  for (const eng::Color& t : tints) {
    SCOPED_TRACE("tint " + std::to_string(t.r) + "," + std::to_string(t.g) + "," + std::to_string(t.b) + "," +
                 std::to_string(t.a));
    SDL_Surface* ours = Backdrop();
    SDL_Surface* theirs = Backdrop();
    // This surface borrows the vector's pixels rather than copying them, so picture must outlive
    // it, and freeing src leaves the vector intact for the next tint.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kSide, kSide, 32, kSide * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(ours && theirs && src);
    // The blend mode and both modulations belong to the source surface and are read by the blit,
    // so they must be set before it.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
    SDL_SetSurfaceAlphaMod(src, t.a);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, theirs, nullptr), 0);
    eng::BlendTinted(picture.data(), kSide, kSide, kSide, static_cast<std::uint8_t*>(ours->pixels), ours->pitch, t);
    // The largest difference in any colour channel of any pixel. The top byte is left out because
    // this format does not use it.
    int worst = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const std::uint32_t a = static_cast<const std::uint32_t*>(ours->pixels)[y * (ours->pitch / 4) + x];
        const std::uint32_t b = static_cast<const std::uint32_t*>(theirs->pixels)[y * (theirs->pitch / 4) + x];
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
      }
    // SDL rounds its two divisions down, we round each to nearest.
    EXPECT_LE(worst, 3);
    SDL_FreeSurface(src);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
  }
}

TEST(SoftwareBlend, ClearPixelsLeaveTheScreenAloneAndOpaqueOnesReplaceIt) {
  const std::uint32_t src[4] = {0x00ffffffu, 0xff102030u, 0x80ff0000u, 0xff000000u};
  struct Case {
    eng::Color tint;
    // One result per source pixel. Half-clear red has alpha 128: red is (255 * 128 + 68 * 127) /
    // 255 = 161.9, so 0xa2, and green is 85 * 127 / 255 = 42.3, so 0x2a. With the green tint the
    // source red becomes 0, leaving 33.9, so 0x22.
    std::uint32_t want[4];
  } cases[] = {
      // Fully faded: nothing changes, not even the unused top byte.
      {{255, 255, 255, 0}, {0xab445566u, 0xab445566u, 0xab445566u, 0xab445566u}},
      // Untinted: opaque pixels replace the screen; half-clear red lands halfway.
      {{255, 255, 255, 255}, {0xab445566u, 0xab102030u, 0xaba22a33u, 0xab000000u}},
      // A tint multiplies the colour in before it is laid over.
      {{0, 255, 0, 255}, {0xab445566u, 0xab002000u, 0xab222a33u, 0xab000000u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tint alpha " + std::to_string(c.tint.a) + " red " + std::to_string(c.tint.r));
    // Blending writes in place, so each case starts from a fresh screen.
    std::uint32_t screen[4] = {0xab445566u, 0xab445566u, 0xab445566u, 0xab445566u};
    eng::BlendTinted(src, 4, 4, 1, reinterpret_cast<std::uint8_t*>(screen), 16, c.tint);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen[i], c.want[i]) << "pixel " << i << std::hex << " got " << screen[i];
  }
}

}  // namespace

// The browser's screen (XBGR8888) and the desktop's (XRGB8888): SDL's own
// translucent fill and ours agree on every bit.
TEST(SoftwareBlend, ATranslucentFillIsSdlsOwnToTheBit) {
  const eng::Color colours[] = {{0, 0, 0, 128}, {255, 126, 182, 1}, {42, 22, 48, 254}, {255, 255, 255, 77}};
  // The two formats swap the places of red and blue, so a fill with fixed shifts would fail in one
  // of them.
  for (const Uint32 format : {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGB888}) {
    for (const eng::Color& c : colours) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " colour " + std::to_string(c.r) + "," +
                   std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a));
      SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
      SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format);
      ASSERT_TRUE(ours && theirs);
      for (SDL_Surface* s : {ours, theirs})
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGB(s->format, static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 5 + x), static_cast<Uint8>(255 - y * 3));
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs);
      ASSERT_NE(r, nullptr);
      // A renderer starts with blending off, which would overwrite the pixels instead of mixing
      // the colour in.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      // The area stays clear of all four edges, so a fill that strays outside it shows up in the
      // comparison.
      const SDL_Rect area{3, 5, 20, 17};
      SDL_RenderFillRect(r, &area);
      // SDL may queue draw commands; without the flush the comparison could read pixels not yet
      // filled.
      SDL_RenderFlush(r);
      const SDL_PixelFormat& f = *ours->format;
      // BlendFill takes no position, so the pointer is moved to the area's first pixel: 5 rows
      // down and 3 * 4 = 12 bytes along.
      eng::BlendFill(static_cast<std::uint8_t*>(ours->pixels) + area.y * ours->pitch + area.x * 4, ours->pitch,
                     area.w, area.h, f.Rshift, f.Gshift, f.Bshift, c);
      EXPECT_EQ(std::memcmp(ours->pixels, theirs->pixels, static_cast<std::size_t>(ours->pitch) * kSide), 0);
      // The renderer draws into theirs without owning it, so it goes first and the surface is
      // freed separately.
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(ours);
      SDL_FreeSurface(theirs);
    }
  }
}
