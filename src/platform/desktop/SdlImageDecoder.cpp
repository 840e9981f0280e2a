#include "platform/desktop/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// GS_DIRECT_PNG (the desktop): the packaged pictures' layouts are ours,
// inflated by libdeflate, and libpng decodes everything else.
// GS_ZLIB_PNG (the browser): the same layouts are ours, inflated by zlib,
// and SDL_image decodes everything else.
#if GS_DIRECT_PNG || GS_ZLIB_PNG
#define GS_COMMON_PNG 1
#if GS_DIRECT_PNG
#include <libdeflate.h>
#include <png.h>
#endif
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

#if GS_COMMON_PNG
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
#endif

// The kinds every packaged picture is (8-bit RGB or RGBA, not interlaced,
// no transparent colour), decoded without libpng: libdeflate inflates the
// stream, and unfiltering and the turn into ARGB words are ours, in one pass
// over each row, which costs a fraction of libpng's byte-at-a-time filters
// and its two transform passes. Anything else, and any file that is not
// exactly well formed, is left to libpng (false), so errors and unusual files
// behave as they did (in the browser, SDL_image has them). The chunks'
// CRC-32 is checked as libpng checks it; the inflater checks the zlib Adler-32 too, and a file with only that wrong
// goes to libpng, which skips it (see above).
// libpng's default limit on either side (PNG_USER_WIDTH_MAX, PNG_USER_HEIGHT_MAX).
constexpr std::uint32_t kMaxSide = 1000000;
#if GS_DIRECT_PNG
static_assert(kMaxSide == PNG_USER_WIDTH_MAX && kMaxSide == PNG_USER_HEIGHT_MAX);
#endif

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

#if defined(__SSE2__)
// One pixel's bytes in the low lanes of a register, and back.
template <int kBpp>
__m128i LoadPixel(const unsigned char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, kBpp);
  return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <int kBpp>
void StorePixel(unsigned char* p, __m128i v) {
  const auto t = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
  std::memcpy(p, &t, kBpp);
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
#else
inline unsigned char Paeth(unsigned char a, unsigned char b, unsigned char c) {
  const int pa = std::abs(int{b} - int{c});
  const int pb = std::abs(int{a} - int{c});
  const int pc = std::abs(int{a} + int{b} - 2 * int{c});
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}
#endif

// Undoes one row's filter in place; `prev` is the row above, unfiltered
// (zeros above the first). False for an unknown filter. Sub, Average and
// Paeth depend on the pixel to the left, so they go a pixel at a time, all
// its bytes at once.
template <int kBpp>
bool Unfilter(unsigned char filter, unsigned char* __restrict row, const unsigned char* __restrict prev,
              std::size_t n) {
  switch (filter) {
    case 0:
      return true;
#if defined(__SSE2__)
    case 2: {
      std::size_t i = 0;
      for (; i + 16 <= n; i += 16) {
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
        auto* at = reinterpret_cast<__m128i*>(row + i);
        _mm_storeu_si128(at, _mm_add_epi8(_mm_loadu_si128(at), up));
      }
      for (; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
      return true;
    }
    case 1: {
      __m128i a = _mm_setzero_si128();
      for (std::size_t i = 0; i < n; i += kBpp) {
        a = _mm_add_epi8(LoadPixel<kBpp>(row + i), a);
        StorePixel<kBpp>(row + i, a);
      }
      return true;
    }
    case 3: {
      const __m128i one = _mm_set1_epi8(1);
      __m128i a = _mm_setzero_si128();
      for (std::size_t i = 0; i < n; i += kBpp) {
        const __m128i b = LoadPixel<kBpp>(prev + i);
        // The rounded-up average less the rounding: (a + b) >> 1.
        const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        a = _mm_add_epi8(LoadPixel<kBpp>(row + i), avg);
        StorePixel<kBpp>(row + i, a);
      }
      return true;
    }
    case 4: {
      const __m128i zero = _mm_setzero_si128();
      __m128i a = zero;  // left, above left: 16-bit lanes
      __m128i c = zero;
      for (std::size_t i = 0; i < n; i += kBpp) {
        const __m128i b = _mm_unpacklo_epi8(LoadPixel<kBpp>(prev + i), zero);
        const __m128i d = _mm_unpacklo_epi8(LoadPixel<kBpp>(row + i), zero);
        const __m128i pa0 = _mm_sub_epi16(b, c);
        const __m128i pb0 = _mm_sub_epi16(a, c);
        const __m128i pa = Abs16(pa0);
        const __m128i pb = Abs16(pb0);
        const __m128i pc = Abs16(_mm_add_epi16(pa0, pb0));
        const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // The first of a, b, c whose distance is the least, as the filter's ties go.
        const __m128i nearest =
            Select(_mm_cmpeq_epi16(least, pa), a, Select(_mm_cmpeq_epi16(least, pb), b, c));
        const __m128i out = _mm_and_si128(_mm_add_epi16(d, nearest), _mm_set1_epi16(0xff));
        StorePixel<kBpp>(row + i, _mm_packus_epi16(out, out));
        a = out;
        c = b;
      }
      return true;
    }
#else
    case 2:
      for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
      return true;
    case 1:
      for (std::size_t i = kBpp; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - kBpp]);
      return true;
    case 3:
      for (std::size_t i = 0; i < kBpp; ++i) row[i] = static_cast<unsigned char>(row[i] + (prev[i] >> 1));
      for (std::size_t i = kBpp; i < n; ++i)
        row[i] = static_cast<unsigned char>(row[i] + ((row[i - kBpp] + prev[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < kBpp; ++i) row[i] = static_cast<unsigned char>(row[i] + prev[i]);
      for (std::size_t i = kBpp; i < n; ++i)
        row[i] = static_cast<unsigned char>(row[i] + Paeth(row[i - kBpp], prev[i], prev[i - kBpp]));
      return true;
#endif
    default:
      return false;
  }
}

// Bytes R, G, B (and A) to words 0xAARRGGBB. Each pixel is read as one
// little-endian word (the row buffer has a spare byte after it, for the last
// RGB pixel).
template <int kBpp>
void ToArgb(const unsigned char* __restrict src, std::uint32_t* __restrict out, std::size_t w) {
  std::size_t x = 0;
#if defined(__SSE2__)
  if constexpr (kBpp == 3) {
    // Four pixels from twelve bytes: each moved down to a lane of its own
    // (a 16-byte load ends inside the row while six pixels remain), then
    // R and B swapped and the alpha set, as below.
    const __m128i green = _mm_set1_epi32(0x0000ff00);
    const __m128i low = _mm_set1_epi32(0xff);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; x + 6 <= w; x += 4, src += 12) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
      const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
      const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
      const __m128i p = _mm_unpacklo_epi64(p01, p23);  // R | G << 8 | B << 16 | junk << 24
      const __m128i argb = _mm_or_si128(
          _mm_or_si128(_mm_and_si128(p, green), _mm_slli_epi32(_mm_and_si128(p, low), 16)),
          _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low), opaque));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), argb);
    }
  }
#endif
  for (; x < w; ++x, src += kBpp) {
    std::uint32_t v;
    std::memcpy(&v, src, 4);
    if constexpr (kBpp == 4)
      out[x] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
    else
      out[x] = 0xff000000u | (__builtin_bswap32(v) >> 8);
  }
}

// A PNG of the kinds above, its chunks checked: where the compressed data lies.
struct CommonPng {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bpp = 0;
  std::vector<std::string_view> idat;
};

// The whole zlib stream into exactly `size` bytes, its Adler-32 checked;
// false for a broken stream or one longer or shorter than that.
bool InflateExactly(std::string_view stream, unsigned char* out, std::size_t size) {
#if GS_DIRECT_PNG
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  std::unique_ptr<libdeflate_decompressor, Free> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return false;
  std::size_t used = 0;
  std::size_t made = 0;
  return libdeflate_zlib_decompress_ex(inflater.get(), stream.data(), stream.size(), out, size, &used, &made) ==
             LIBDEFLATE_SUCCESS &&
         used == stream.size() && made == size;
#else
  if (stream.size() > 0xffffffffu || size > 0xffffffffu) return false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  const int status = inflate(&z, Z_FINISH);
  const bool whole = status == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
  inflateEnd(&z);
  return whole;
#endif
}

// Inflates, unfilters and turns the rows into ARGB words at `out.At(y)`, then
// hands each to `out.Done(y, row)` (false: no more rows wanted, which is
// success). libdeflate inflates the whole stream at once, three to four times
// as fast as zlib on these pictures' long runs; the filtered rows are held
// (a quarter less than the ARGB picture for RGB) and never the ARGB one.
// False for a stream that is broken, or longer or shorter than the rows.
template <int kBpp, typename Out>
bool InflateRows(const CommonPng& png, Out& out) {
  const std::size_t n = static_cast<std::size_t>(png.width) * kBpp;
  const std::size_t size = (n + 1) * png.height;
  std::string joined;
  std::string_view stream = png.idat.front();
  if (png.idat.size() > 1) {
    for (std::string_view part : png.idat) joined.append(part);
    stream = joined;
  }
  // One spare byte after the last row, for ToArgb's last RGB pixel.
  std::unique_ptr<unsigned char[]> raw(new unsigned char[size + 1]);
  raw[size] = 0;
  if (!InflateExactly(stream, raw.get(), size)) return false;
  const std::vector<unsigned char> zeros(n, 0);  // the row above the first
  const unsigned char* prev = zeros.data();
  for (std::uint32_t y = 0; y < png.height; ++y) {
    unsigned char* row = raw.get() + static_cast<std::size_t>(y) * (n + 1);
    if (!Unfilter<kBpp>(row[0], row + 1, prev, n)) return false;
    std::uint32_t* argb = out.At(y);
    ToArgb<kBpp>(row + 1, argb, png.width);
    if (!out.Done(y, argb)) return true;
    prev = row + 1;
  }
  return true;
}

template <typename Out>
bool InflateCommon(const CommonPng& png, Out& out) {
  return png.bpp == 4 ? InflateRows<4>(png, out) : InflateRows<3>(png, out);
}

// True when the file is one of the kinds above and every chunk up to IEND
// is well formed, its critical chunks' CRC-32 right.
bool ParseCommon(std::string_view bytes, CommonPng& png) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 8;
  bool ended = false;
  bool idatClosed = false;
  while (!ended) {
    if (size - at < 12) return false;
    const std::uint32_t len = BigEndian32(p + at);
    if (len > 0x7fffffffu || len > size - at - 12) return false;
    const unsigned char* type = p + at + 4;
    const unsigned char* data = type + 4;
    const bool critical = (type[0] & 0x20) == 0;
    const bool isIdat = std::memcmp(type, "IDAT", 4) == 0;
    if (at == 8 && std::memcmp(type, "IHDR", 4) != 0) return false;
    if (critical) {
      const auto crc = static_cast<std::uint32_t>(crc32(crc32(0, type, 4), data, len));
      if (crc != BigEndian32(data + len)) return false;
    }
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (at != 8 || len != 13) return false;
      png.width = BigEndian32(data);
      png.height = BigEndian32(data + 4);
      // libpng's own limits, which it refuses pictures past.
      if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) return false;
      // Bit depth 8, RGB or RGBA, deflate, the one filter method, not interlaced.
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
      png.bpp = data[9] == 6 ? 4 : 3;
    } else if (isIdat) {
      if (idatClosed) return false;
      png.idat.emplace_back(reinterpret_cast<const char*>(data), len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (len != 0) return false;
      ended = true;
    } else if (critical || std::memcmp(type, "tRNS", 4) == 0) {
      return false;  // a palette, a transparent colour, or a chunk we do not know
    }
    if (!isIdat && !png.idat.empty()) idatClosed = true;
    at += 12 + static_cast<std::size_t>(len);
  }
  return png.bpp != 0 && !png.idat.empty();
}

bool DecodeCommon(std::string_view bytes, ArgbImage& out) {
  CommonPng png;
  if (!ParseCommon(bytes, png)) return false;
  const std::size_t w = png.width;
  struct Whole {
    std::vector<std::uint32_t> pixels;
    std::size_t w;
    std::uint32_t* At(std::uint32_t y) { return pixels.data() + y * w; }
    bool Done(std::uint32_t, const std::uint32_t*) { return true; }
  } whole{std::vector<std::uint32_t>(w * png.height), w};
  if (!InflateCommon(png, whole)) return false;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.pixels = std::move(whole.pixels);
  return true;
}

#if GS_DIRECT_PNG
bool DecodeDirect(std::string_view bytes, ArgbImage& out, std::string& error, bool& tried) {
  constexpr std::size_t kSignature = 8;
  tried = bytes.size() >= kSignature &&
          png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignature) == 0;
  if (!tried) return false;
  if (DecodeCommon(bytes, out)) return true;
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
#endif

}  // namespace

bool SdlImageDecoder::DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) {
#if GS_DIRECT_PNG
  bool tried = false;
  const bool decoded = DecodeDirect(bytes, out, error, tried);
  if (tried) return decoded;
#elif GS_COMMON_PNG
  if (DecodeCommon(bytes, out)) return true;
#endif
  return DecodeWithSdlImage(bytes, out, error);
}

bool SdlImageDecoder::DecodePngRows(std::string_view bytes, ArgbRowSink& sink, std::string& error) {
#if GS_COMMON_PNG
  CommonPng png;
  if (ParseCommon(bytes, png)) {
    if (!sink.Begin(static_cast<int>(png.width), static_cast<int>(png.height))) {
      error = "not wanted";
      return false;
    }
    struct Rows {
      ArgbRowSink& sink;
      std::vector<std::uint32_t> row;
      std::uint32_t* At(std::uint32_t) { return row.data(); }
      bool Done(std::uint32_t y, const std::uint32_t* argb) { return sink.Row(static_cast<int>(y), argb); }
    } rows{sink, std::vector<std::uint32_t>(png.width)};
    if (InflateCommon(png, rows)) return true;
    // Broken after all: libpng says how, and the sink starts over if it decodes.
  }
#endif
  return ImageDecoder::DecodePngRows(bytes, sink, error);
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
