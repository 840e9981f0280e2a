#include "png_encode.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace artgen {

namespace {

constexpr int kFilterCount = 5;  // PNG's None, Sub, Up, Average, Paeth
constexpr int kAdaptive = kFilterCount;  // per row, the filter with the smallest residuals

int PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

int Predict(int filter, int a, int b, int c) {
  switch (filter) {
    case 1: return a;
    case 2: return b;
    case 3: return (a + b) / 2;
    case 4: return PaethPredictor(a, b, c);
    default: return 0;
  }
}

// One row through one filter: the stored bytes (after the change `slack`
// allows each pixel of the row) into `row`, the filtered bytes into
// `filtered`; returns the sum of the residuals' sizes, the usual guess at how
// well a row compresses.
long FilterRow(const std::uint8_t* in, const std::uint8_t* above, const std::uint8_t* slack, std::size_t stride,
               std::size_t channels, int filter, int step, std::uint8_t* row, std::uint8_t* filtered) {
  long cost = 0;
  for (std::size_t i = 0; i < stride; ++i) {
    const int a = i >= channels ? row[i - channels] : 0;
    const int b = above ? above[i] : 0;
    const int c = (above && i >= channels) ? above[i - channels] : 0;
    const int predicted = Predict(filter, a, b, c);
    const int original = in[i];
    int stored = original;
    // Alpha stays exact, and so does every channel of a pixel without slack.
    const int allowed = (channels == 4 && i % 4 == 3) || !slack ? 0 : slack[i / channels];
    if (allowed > 0) {
      // The residual nearest zero among the multiples of step within the
      // slack: in smooth areas mostly zero, and otherwise a few repeating
      // values.
      const int d = original - predicted;
      const int k = std::abs(d) <= allowed ? 0 : (std::abs(d) - allowed + step - 1) / step;
      const int v = predicted + (d >= 0 ? k : -k) * step;
      if (v >= 0 && v <= 255 && std::abs(v - original) <= allowed) stored = v;
    }
    row[i] = static_cast<std::uint8_t>(stored);
    const auto residual = static_cast<std::uint8_t>(stored - predicted);
    filtered[i] = residual;
    cost += residual < 128 ? residual : 256 - residual;
  }
  return cost;
}

// The filtered image data (a filter byte before each row) for one way of
// choosing filters; the stored pixels go to `stored`. `slack` (one a pixel,
// or empty: exact) is how far each colour channel may move.
std::string FilterImage(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t channels,
                        int mode, int bound, const std::vector<std::uint8_t>& slack,
                        std::vector<std::uint8_t>& stored) {
  const std::size_t stride = static_cast<std::size_t>(w) * channels;
  const int step = 2 * bound + 1;
  stored.assign(pixels.size(), 0);
  std::string out;
  out.reserve((stride + 1) * static_cast<std::size_t>(h));
  std::vector<std::uint8_t> bestRow(stride), bestFiltered(stride), row(stride), filtered(stride);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* above = y > 0 ? stored.data() + static_cast<std::size_t>(y - 1) * stride : nullptr;
    const std::uint8_t* rowSlack = slack.empty() ? nullptr : slack.data() + static_cast<std::size_t>(y) * w;
    int bestFilter = mode;
    if (mode == kAdaptive) {
      long bestCost = -1;
      for (int f = 0; f < kFilterCount; ++f) {
        const long cost = FilterRow(in, above, rowSlack, stride, channels, f, step, row.data(), filtered.data());
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestFilter = f;
          bestRow.swap(row);
          bestFiltered.swap(filtered);
        }
      }
    } else {
      FilterRow(in, above, rowSlack, stride, channels, mode, step, bestRow.data(), bestFiltered.data());
    }
    std::memcpy(stored.data() + static_cast<std::size_t>(y) * stride, bestRow.data(), stride);
    out.push_back(static_cast<char>(bestFilter));
    out.append(reinterpret_cast<const char*>(bestFiltered.data()), stride);
  }
  return out;
}

// The most opaque alpha around each pixel (itself and its eight
// neighbours): every pixel the scaler may blend with it.
std::vector<std::uint8_t> NeighbourAlpha(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t channels) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h, 255);
  if (channels != 4) return out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int most = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
          most = std::max<int>(most, pixels[(static_cast<std::size_t>(ny) * w + nx) * 4 + 3]);
      out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(most);
    }
  }
  return out;
}

std::string Deflate(const std::string& data, int level) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&zs, data.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return status == Z_STREAM_END ? out : std::string();
}

void PutU32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  PutU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
}

std::string PngFile(int w, int h, std::size_t channels, const std::string& idat) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(w));
  PutU32(header, static_cast<std::uint32_t>(h));
  header.push_back(8);                             // bits per channel
  header.push_back(channels == 4 ? 6 : 2);         // RGBA, or RGB for an opaque picture
  header += std::string("\x00\x00\x00", 3);     // deflate, filtered rows, not interlaced
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", idat);
  PutChunk(out, "IEND", "");
  return out;
}

// The best filtering found for one bound. Every filter mode is packed with a
// fast zlib level and the smallest kept: the order of the modes by that
// estimate is nearly always their order after the final packing.
struct Filtered {
  std::string rows;           // the filtered image data
  std::size_t estimate = 0;   // its size at the fast level; 0: none found
  int error = 0;              // the largest change on screen (EncodedPng::maxError)
};

// How far each pixel's colour may move; transparent pixels stay exact (0).
// Uniform: `bound` levels. Faint: a change scaled up where the pixel and
// everything the scaler blends it with are faint, so that its share of the
// screen (the change times that alpha) stays within `bound`.
std::vector<std::uint8_t> Slack(const std::vector<std::uint8_t>& pixels, std::size_t channels,
                                const std::vector<std::uint8_t>& neighbourAlpha, int bound, bool faint) {
  std::vector<std::uint8_t> out(neighbourAlpha.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int most = neighbourAlpha[i];
    if (channels == 4 && pixels[i * 4 + 3] == 0) out[i] = 0;
    else out[i] = static_cast<std::uint8_t>(faint ? std::min(255, bound * 255 / most) : bound);
  }
  return out;
}

Filtered BestFiltering(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t channels, int bound) {
  Filtered best;
  std::vector<std::uint8_t> stored;
  const std::vector<std::uint8_t> neighbourAlpha =
      bound > 0 ? NeighbourAlpha(pixels, w, h, channels) : std::vector<std::uint8_t>();
  const auto consider = [&](int mode, const std::vector<std::uint8_t>& slack) {
    Filtered c;
    c.rows = FilterImage(pixels, w, h, channels, mode, bound, slack, stored);
    c.estimate = Deflate(c.rows, 3).size();
    if (c.estimate == 0 || (best.estimate > 0 && c.estimate >= best.estimate)) return;
    // The change as the screen sees it: a colour channel's change times the
    // most opaque alpha it is blended with.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const int change = std::abs(int(stored[i]) - int(pixels[i]));
      if (change == 0) continue;
      const int alpha = neighbourAlpha.empty() ? 255 : neighbourAlpha[i / channels];
      c.error = std::max(c.error, (change * alpha + 254) / 255);
    }
    best = std::move(c);
  };
  const std::vector<std::uint8_t> uniform =
      bound > 0 ? Slack(pixels, channels, neighbourAlpha, bound, false) : std::vector<std::uint8_t>();
  // Whole pictures filtered with Average or Paeth alone were never the
  // smallest; the per-row choice still uses them.
  for (const int mode : {0, 1, 2, kAdaptive}) consider(mode, uniform);
  // Soft shadows and glows pack much smaller with a faint slack; a shape
  // with soft edges sometimes packs larger (the edge pulls its colour away
  // from the inside's), so it is one more candidate, with the per-row filter
  // choice that wins most often.
  if (bound > 0 && channels == 4) consider(kAdaptive, Slack(pixels, channels, neighbourAlpha, bound, true));
  return best;
}

// The final packing: libdeflate's slowest level searches its matches
// exhaustively and writes about 5 % under zlib's level 9 (zopfli, a few
// per cent smaller still, takes a hundred times as long).
std::string DeflateBest(const std::string& data) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(12);
  if (!compressor) return {};
  std::string out(libdeflate_zlib_compress_bound(compressor, data.size()), '\0');
  out.resize(libdeflate_zlib_compress(compressor, data.data(), data.size(), out.data(), out.size()));
  libdeflate_free_compressor(compressor);
  return out;
}

}  // namespace

std::vector<std::uint8_t> UnpremultipliedRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int pitch = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * pitch);
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, dst += 4) {
      const std::uint32_t p = src[x];
      const unsigned alpha = hasAlpha ? p >> 24 : 255;
      if (alpha == 0) continue;  // cairo stores transparent pixels as 0, 0, 0, 0
      // The rounding of cairo's own PNG writer, so exact means exact.
      const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      dst[0] = static_cast<std::uint8_t>((r * 255 + alpha / 2) / alpha);
      dst[1] = static_cast<std::uint8_t>((g * 255 + alpha / 2) / alpha);
      dst[2] = static_cast<std::uint8_t>((b * 255 + alpha / 2) / alpha);
      dst[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return out;
}

std::uint64_t EncodingKey(const std::vector<std::uint8_t>& rgba, int w, int h, int bound,
                          const std::string& name) {
  // Bump when the encoder's output changes.
  constexpr int kEncoderVersion = 4;
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  const int header[] = {kEncoderVersion, w, h, bound};
  mix(header, sizeof header);
  mix(name.data(), name.size());
  mix(rgba.data(), rgba.size());
  return hash;
}

EncodedPng EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h, int bound) {
  // An opaque picture is stored without its alpha, as cairo's writer does.
  bool opaque = true;
  for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  std::vector<std::uint8_t> rgb;
  if (opaque) {
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i] + 3);
  }
  const std::vector<std::uint8_t>& pixels = opaque ? rgb : rgba;
  const std::size_t channels = opaque ? 3 : 4;
  // Only the chosen form gets the slow final packing, chosen by the fast
  // estimates.
  Filtered chosen = BestFiltering(pixels, w, h, channels, 0);
  if (bound > 0) {
    Filtered near = BestFiltering(pixels, w, h, channels, bound);
    if (near.estimate > 0 &&
        static_cast<double>(near.estimate) <= (1.0 - kLossyGain) * static_cast<double>(chosen.estimate))
      chosen = std::move(near);
  }
  EncodedPng out;
  if (chosen.estimate == 0) return out;
  const std::string idat = DeflateBest(chosen.rows);
  if (idat.empty()) return out;
  out.bytes = PngFile(w, h, channels, idat);
  out.maxError = chosen.error;
  out.lossy = chosen.error > 0;
  return out;
}

}  // namespace artgen
