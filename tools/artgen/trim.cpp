/*
 * Cuts the transparent border off drawn pictures, puts it back, and keeps the record that makes
 * this reversible. VisibleBox measures a surface and yields a Trim, which Crop uses to cut the
 * picture down and Uncrop to place it back on a canvas of the original size. The same Trim has to
 * serve both ways, so WriteManifest stores it under the picture's name in a JSON file and
 * ReadManifest restores it.
 */
#include "trim.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace artgen {

Trim VisibleBox(cairo_surface_t* surface, int margin) {
  // Pending drawing has to reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  Trim t;
  t.sourceW = cairo_image_surface_get_width(surface);
  t.sourceH = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int x0 = t.sourceW, y0 = t.sourceH, x1 = -1, y1 = -1;
  for (int y = 0; y < t.sourceH; ++y) {
    // The stride counts bytes and may exceed the row's pixels, so the offset is added before the
    // cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < t.sourceW; ++x) {
      if ((row[x] >> 24) == 0) continue;  // ARGB32: alpha in the top byte
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // No visible pixel was found. A 1 x 1 box at the origin keeps the size valid for Crop, which
  // could not hold a picture of zero size.
  if (x1 < 0) {
    t.w = t.h = 1;
    return t;
  }
  t.x = std::max(0, x0 - margin);
  t.y = std::max(0, y0 - margin);
  // The margin is cut off at the picture's edges. With a width of 100, visible columns 10 to 19
  // and a margin of 2, x is 8 and w is min(100, 22) - 8 = 14.
  t.w = std::min(t.sourceW, x1 + 1 + margin) - t.x;
  t.h = std::min(t.sourceH, y1 + 1 + margin) - t.y;
  return t;
}

// The negative offset moves the box's corner to (0, 0) of the new surface. The caller owns the
// result and must destroy it.
cairo_surface_t* Crop(cairo_surface_t* whole, const Trim& trim) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, trim.w, trim.h);
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, whole, -trim.x, -trim.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

// Inverse of Crop: only the box is filled, and the rest stays transparent as created. The caller
// owns the result.
cairo_surface_t* Uncrop(cairo_surface_t* stored, const Trim& trim) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, trim.sourceW, trim.sourceH);
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, stored, trim.x, trim.y);
  cairo_rectangle(cr, trim.x, trim.y, trim.w, trim.h);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

bool WriteManifest(const std::string& file, const Manifest& manifest) {
  // One picture a line: small, and still easy to read and diff.
  std::string text = "{\"frames\": {\n";
  bool first = true;
  for (const auto& [name, t] : manifest) {
    nlohmann::ordered_json f;
    // The frame starts at (0, 0) because each picture is stored in a file of its own; the offset
    // within the original is in spriteSourceSize.
    f["frame"] = {{"x", 0}, {"y", 0}, {"w", t.w}, {"h", t.h}};
    f["rotated"] = false;
    f["trimmed"] = t.trimmed();
    f["spriteSourceSize"] = {{"x", t.x}, {"y", t.y}, {"w", t.w}, {"h", t.h}};
    f["sourceSize"] = {{"w", t.sourceW}, {"h", t.sourceH}};
    text += (first ? " " : ",\n ") + nlohmann::json(name).dump() + ": " + f.dump();
    first = false;
  }
  const nlohmann::ordered_json meta = {
      {"app", "Glam Studio artgen"}, {"version", "1"}, {"format", "RGBA8888"}, {"scale", "1"}};
  text += "\n},\n\"meta\": " + meta.dump() + "}\n";
  // Written beside the target and renamed only when complete, so a failed write leaves the old
  // manifest intact. The inner block closes the stream before the rename.
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

// A missing file gives an empty manifest silently; one that is not a manifest gives an empty one
// with a message.
Manifest ReadManifest(const std::string& file) {
  Manifest m;
  std::ifstream in(file, std::ios::binary);
  if (!in) return m;
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("frames") || !doc["frames"].is_object()) {
    std::fprintf(stderr, "artgen: %s is not a sprite manifest\n", file.c_str());
    return m;
  }
  for (const auto& [name, f] : doc["frames"].items()) {
    try {
      Trim t;
      const auto& s = f.at("spriteSourceSize");
      t.x = s.at("x").get<int>();
      t.y = s.at("y").get<int>();
      t.w = s.at("w").get<int>();
      t.h = s.at("h").get<int>();
      t.sourceW = f.at("sourceSize").at("w").get<int>();
      t.sourceH = f.at("sourceSize").at("h").get<int>();
      // Reached only when all six numbers were read, so an incomplete entry is reported and left
      // out while the others are kept.
      m[name] = t;
    } catch (const nlohmann::json::exception&) {
      std::fprintf(stderr, "artgen: %s: entry %s is incomplete\n", file.c_str(), name.c_str());
    }
  }
  return m;
}

}  // namespace artgen
