#include "png_encode.h"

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

// One row through one filter: the stored bytes (after the change the bound
// allows) into `row`, the filtered bytes into `filtered`; returns the sum of
// the residuals' sizes, the usual guess at how well a row compresses.
long FilterRow(const std::uint8_t* in, const std::uint8_t* above, std::size_t stride, std::size_t channels,
               int filter, int bound, std::uint8_t* row, std::uint8_t* filtered) {
  const int step = 2 * bound + 1;
  long cost = 0;
  for (std::size_t i = 0; i < stride; ++i) {
    const int a = i >= channels ? row[i - channels] : 0;
    const int b = above ? above[i] : 0;
    const int c = (above && i >= channels) ? above[i - channels] : 0;
    const int predicted = Predict(filter, a, b, c);
    const int original = in[i];
    const std::size_t channel = i % channels;
    const int alpha = channels == 4 ? in[i - channel + 3] : 255;
    int stored = original;
    // Transparent pixels and the ends of the alpha range stay exact.
    const bool exact = bound == 0 || alpha == 0 || (channel == 3 && channels == 4);
    if (!exact) {
      // The residual rounded to a multiple of step: within the bound, and
      // in smooth areas mostly zero.
      const int d = original - predicted;
      const int k = d >= 0 ? (d + bound) / step : -((-d + bound) / step);
      const int v = predicted + k * step;
      if (v >= 0 && v <= 255 && std::abs(v - original) <= bound) stored = v;
    }
    row[i] = static_cast<std::uint8_t>(stored);
    const auto residual = static_cast<std::uint8_t>(stored - predicted);
    filtered[i] = residual;
    cost += residual < 128 ? residual : 256 - residual;
  }
  return cost;
}

// The filtered image data (a filter byte before each row) for one way of
// choosing filters; the stored pixels go to `stored`.
std::string FilterImage(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t channels,
                        int mode, int bound, std::vector<std::uint8_t>& stored) {
  const std::size_t stride = static_cast<std::size_t>(w) * channels;
  stored.assign(pixels.size(), 0);
  std::string out;
  out.reserve((stride + 1) * static_cast<std::size_t>(h));
  std::vector<std::uint8_t> bestRow(stride), bestFiltered(stride), row(stride), filtered(stride);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* above = y > 0 ? stored.data() + static_cast<std::size_t>(y - 1) * stride : nullptr;
    int bestFilter = mode;
    if (mode == kAdaptive) {
      long bestCost = -1;
      for (int f = 0; f < kFilterCount; ++f) {
        const long cost = FilterRow(in, above, stride, channels, f, bound, row.data(), filtered.data());
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestFilter = f;
          bestRow.swap(row);
          bestFiltered.swap(filtered);
        }
      }
    } else {
      FilterRow(in, above, stride, channels, mode, bound, bestRow.data(), bestFiltered.data());
    }
    std::memcpy(stored.data() + static_cast<std::size_t>(y) * stride, bestRow.data(), stride);
    out.push_back(static_cast<char>(bestFilter));
    out.append(reinterpret_cast<const char*>(bestFiltered.data()), stride);
  }
  return out;
}

std::string Deflate(const std::string& data, int level, int strategy) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, 15, 9, strategy) != Z_OK) return {};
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

// The smallest file found for one bound. Every filter mode is tried with a
// fast zlib level; the best two are then packed at level 9 (the best also
// with zlib's strategy for filtered data). Trying every mode and strategy at
// level 9 found files under 0.5 % smaller, at several times the time.
EncodedPng Smallest(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t channels, int bound) {
  struct Candidate {
    std::size_t estimate = 0;
    std::string filtered;
    int error = 0;
  };
  std::vector<Candidate> candidates;
  std::vector<std::uint8_t> stored;
  // Whole pictures filtered with Average or Paeth alone were never the
  // smallest; the per-row choice still uses them.
  for (const int mode : {0, 1, 2, kAdaptive}) {
    Candidate c;
    c.filtered = FilterImage(pixels, w, h, channels, mode, bound, stored);
    c.estimate = Deflate(c.filtered, 3, Z_DEFAULT_STRATEGY).size();
    for (std::size_t i = 0; i < pixels.size(); ++i)
      c.error = std::max(c.error, std::abs(int(stored[i]) - int(pixels[i])));
    if (c.estimate > 0) candidates.push_back(std::move(c));
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
  if (candidates.size() > 2) candidates.resize(2);
  std::string bestIdat;
  int bestError = 0;
  for (const Candidate& c : candidates) {
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
      if (strategy == Z_FILTERED && &c != &candidates.front()) continue;  // it rarely wins
      std::string idat = Deflate(c.filtered, 9, strategy);
      if (idat.empty() || (!bestIdat.empty() && idat.size() >= bestIdat.size())) continue;
      bestIdat.swap(idat);
      bestError = c.error;
    }
  }
  EncodedPng out;
  if (bestIdat.empty()) return out;
  out.bytes = PngFile(w, h, channels, bestIdat);
  out.maxError = bestError;
  out.lossy = bestError > 0;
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
  constexpr int kEncoderVersion = 2;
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
  EncodedPng exact = Smallest(pixels, w, h, channels, 0);
  if (bound <= 0) return exact;
  EncodedPng near = Smallest(pixels, w, h, channels, bound);
  if (!near.bytes.empty() &&
      static_cast<double>(near.bytes.size()) <= (1.0 - kLossyGain) * static_cast<double>(exact.bytes.size()))
    return near;
  return exact;
}

}  // namespace artgen
