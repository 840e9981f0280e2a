#include "platform/desktop/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#if GS_DIRECT_PNG
#include <png.h>
#endif

#include "platform/resources/Resources.h"

namespace eng {

namespace {

// The image library's usual layouts for a PNG turned straight into ARGB
// words, in one pass and without a second surface; false for any other
// layout (palettes, grey) or a colour key (a single transparent colour),
// which SDL converts.
bool ConvertCommon(SDL_Surface& raw, std::uint32_t* out) {
  const auto w = static_cast<std::size_t>(raw.w);
  const Uint32 format = raw.format->format;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_RGB24) return false;
  if (SDL_HasColorKey(&raw) || SDL_MUSTLOCK(&raw)) return false;
  for (int y = 0; y < raw.h; ++y) {
    const auto* src = static_cast<const std::uint8_t*>(raw.pixels) + static_cast<std::ptrdiff_t>(y) * raw.pitch;
    std::uint32_t* row = out + static_cast<std::size_t>(y) * w;
    if (format == SDL_PIXELFORMAT_ABGR8888) {
      // Bytes R, G, B, A in memory.
      for (std::size_t x = 0; x < w; ++x, src += 4)
        row[x] = (std::uint32_t{src[3]} << 24) | (std::uint32_t{src[0]} << 16) | (std::uint32_t{src[1]} << 8) | src[2];
    } else {
      for (std::size_t x = 0; x < w; ++x, src += 3)
        row[x] = 0xff000000u | (std::uint32_t{src[0]} << 16) | (std::uint32_t{src[1]} << 8) | src[2];
    }
  }
  return true;
}

#if GS_DIRECT_PNG
// libpng writes the rows straight into the ARGB words (bytes B, G, R, A in
// memory), with the transforms SDL_image asks for (16-bit samples keep their
// high bytes, palettes and grey expand, a transparent colour becomes alpha
// 0): no surface of the image library's layout first, and no second pass.
// The zlib stream's own Adler-32 is not checked: the IDAT chunks' CRC-32,
// which libpng still checks, covers the same bytes.
// `tried` false (out untouched) when the bytes are not a PNG, for SDL_image
// to try; false with `error` set when it is one but broken.
struct PngSource {
  std::string_view bytes;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->bytes.size() - src->at) png_error(png, "the file ends early");
  std::memcpy(to, src->bytes.data() + src->at, n);
  src->at += n;
}

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message ? message : "broken PNG";
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool DecodeDirect(std::string_view bytes, ArgbImage& out, std::string& error, bool& tried) {
  constexpr std::size_t kSignature = 8;
  tried = bytes.size() >= kSignature &&
          png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignature) == 0;
  if (!tried) return false;
  // Everything with a destructor lives outside the jump's reach.
  PngSource source{bytes, 0};
  std::vector<std::uint32_t> pixels;
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palettes, grey below 8 bits, the transparent colour
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected row layout");
  pixels.resize(static_cast<std::size_t>(w) * h);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * w);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.pixels = std::move(pixels);
  return true;
}
#endif

}  // namespace

bool SdlImageDecoder::DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) {
#if GS_DIRECT_PNG
  bool tried = false;
  const bool decoded = DecodeDirect(bytes, out, error, tried);
  if (tried) return decoded;
#endif
  return DecodeWithSdlImage(bytes, out, error);
}

bool SdlImageDecoder::DecodeWithSdlImage(std::string_view bytes, ArgbImage& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return false;
  }
  out.width = raw->w;
  out.height = raw->h;
  const auto rowWords = static_cast<std::size_t>(raw->w);
  out.pixels.resize(rowWords * static_cast<std::size_t>(raw->h));
  if (ConvertCommon(*raw, out.pixels.data())) {
    SDL_FreeSurface(raw);
    return true;
  }
  SDL_Surface* argb = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? raw
                          : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != raw) SDL_FreeSurface(raw);
  if (!argb) {
    error = SDL_GetError();
    out = ArgbImage{};
    return false;
  }
  const auto* src = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * rowWords,
                src + static_cast<std::ptrdiff_t>(y) * argb->pitch, rowWords * sizeof(std::uint32_t));
  SDL_FreeSurface(argb);
  return true;
}

void SdlImageDecoder::Install() {
  static SdlImageDecoder decoder;
  Resources::SetImageDecoder(&decoder);
}

}  // namespace eng
