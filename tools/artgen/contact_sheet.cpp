// The contact sheet: every sprite as a labelled thumbnail, grouped by folder,
// so the whole art set can be checked at a glance.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "draw.h"
#include "jobs.h"
#include "trim.h"

namespace fs = std::filesystem;

namespace artgen {

using gfx::Rgba;
namespace pal = gfx::pal;

namespace {

// The parts of a cell must add up. The thumbnail starts 6 below the cell's top and is 150 high,
// and the second label's baseline lies 40 below it, at 196. That leaves 18 of the 214 for
// descenders and spacing.
constexpr int kCellW = 176;
constexpr int kCellH = 214;
constexpr int kThumb = 150;
constexpr int kMargin = 24;
constexpr int kHeading = 64;

// "ruj2" before "ruj10": digit runs compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  // Two cursors walk the names together. For "ruj2" and "ruj10" the letters match up to index 3,
  // then the runs "2" and "10" are compared, and the shorter run wins.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      // Longer digit runs are bigger numbers once leading zeros are ignored.
      const auto strip = [](const std::string& s) {
        size_t k = s.find_first_not_of('0');
        return k == std::string::npos ? std::string("0") : s.substr(k);
      };
      const std::string sa = strip(na), sb = strip(nb);
      // With equal lengths, character order is also number order. Comparing text rather than
      // parsed integers means that a very long digit run cannot overflow.
      if (sa.size() != sb.size()) return sa.size() < sb.size();
      if (sa != sb) return sa < sb;
      // Runs of equal value may differ in length, as "02" and "2" do, so each cursor jumps to the
      // end of its own run and i and j can drift apart.
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name has run out, so the one with less left sorts first. Identical names give 0 < 0,
  // false, as std::sort requires of its comparison.
  return a.size() - i < b.size() - j;
}

void FitText(cairo_t* cr, const std::string& text, double size, bool bold, double max_w) {
  // Measures at the wanted size and shrinks in proportion if the text is too wide: an advance of
  // 210 at size 15 with 168 allowed gives size 12. The font stays selected on cr, so the caller
  // measures and shows the text straight after.
  gfx::SelectFont(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.x_advance > max_w) cairo_set_font_size(cr, size * max_w / ext.x_advance);
}

// A stored picture back on its whole canvas, as the game draws it; `name` is
// its file name inside the Sprites folder. Takes ownership of `img`.
cairo_surface_t* Whole(cairo_surface_t* img, const Manifest& manifest, const std::string& name,
                       std::string* trimNote) {
  // A failed load comes back unchanged, so the caller can test the status and destroy the surface
  // as with a good one.
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) return img;
  const auto it = manifest.find(name);
  if (it == manifest.end() || !it->second.trimmed()) return img;
  const Trim& t = it->second;
  // Uncropping relies on the stored picture having exactly the recorded size. On a mismatch the
  // picture is returned as stored, after a message.
  if (cairo_image_surface_get_width(img) != t.w || cairo_image_surface_get_height(img) != t.h) {
    std::fprintf(stderr, "artgen: %s does not match its manifest entry\n", name.c_str());
    return img;
  }
  cairo_surface_t* whole = Uncrop(img, t);
  // Ownership moves from img to whole here, so the caller has one surface to destroy whichever way
  // the function returns.
  cairo_surface_destroy(img);
  if (trimNote) *trimNote = " (" + std::to_string(t.w) + "x" + std::to_string(t.h) + " kept)";
  return whole;
}

void Checker(cairo_t* cr, double x, double y, double size) {
  gfx::RoundRect(cr, x, y, size, size, 10);
  cairo_save(cr);
  // The rounded path is kept because it serves twice, as the clip for the squares and as the shape
  // of the white fill.
  cairo_clip_preserve(cr);
  gfx::Set(cr, pal::kWhite);
  cairo_fill(cr);
  const double sq = 10;
  for (int r = 0; r * sq < size; ++r) {
    for (int c = 0; c * sq < size; ++c) {
      // Squares with an odd row plus column stay white. The others gather in one path, 15 by 15
      // positions for a size of 150, and are filled together; the clip trims them at the rounded
      // corners.
      if ((r + c) % 2) continue;
      cairo_rectangle(cr, x + c * sq, y + r * sq, sq, sq);
    }
  }
  gfx::Set(cr, gfx::Hex(0xf1e8ef));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// Lists the files first because the sheet's size depends on the number per folder, then draws
// group by group and writes the PNG. Returns true only if the sheet was written and every picture
// could be read.
bool WriteContactSheet(const std::string& asset_dir, const std::string& out_png) {
  const fs::path root = fs::path(asset_dir);
  const fs::path sprites = root / "Sprites";
  std::error_code ec;
  if (!fs::is_directory(sprites, ec)) {
    std::fprintf(stderr, "artgen: no sprite folder at %s\n", sprites.string().c_str());
    return false;
  }
  // Folder (relative to the asset dir) -> file names.
  std::map<std::string, std::vector<std::string>> groups;
  // The error_code overloads report through ec instead of throwing. A failed step leaves ec set,
  // which ends the loop, and the check after it gives up.
  for (fs::recursive_directory_iterator it(sprites, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    const fs::path rel = fs::relative(it->path(), root, ec);
    if (ec) break;
    // generic_string uses forward slashes on every platform, which the folder comparisons below
    // depend on. The map keeps the folders in sorted order.
    groups[rel.parent_path().generic_string()].push_back(rel.filename().string());
  }
  if (ec) {
    std::fprintf(stderr, "artgen: cannot list %s: %s\n", sprites.string().c_str(),
                 ec.message().c_str());
    return false;
  }
  if (groups.empty()) {
    std::fprintf(stderr, "artgen: no pictures under %s\n", sprites.string().c_str());
    return false;
  }

  int cols = 14;
  // Captures cols by reference, so each call uses the current column count. The sums must match
  // the steps of y in the drawing loop, or the last groups would run off the sheet.
  auto sheet_height = [&] {
    int h = kMargin + 80;
    for (const auto& [folder, files] : groups) {
      // Rounds up to whole rows: 15 files in 14 columns give (15 + 13) / 14 = 2.
      const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
      h += kHeading + rows * kCellH + kMargin;
    }
    return h;
  };
  // Cairo images stop at 32767 pixels a side; widen the sheet instead.
  while (sheet_height() > 32000 && cols < 60) cols += 2;
  // Fourteen columns give 48 + 14 * 176 = 2512 pixels. At the cap of 60 columns the width is
  // 10608, still well inside cairo's limit.
  const int width = 2 * kMargin + cols * kCellW;
  const int height = sheet_height();

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_rectangle(cr, 0, 0, width, height);
  gfx::FillLinear(cr, 0, 0, 0, height, gfx::Hex(0xfffafc), gfx::Hex(0xf8f0ff));

  const Manifest manifest = ReadManifest((sprites / "manifest.json").string());
  // "Sprites/ui" + "logo.png" -> "ui/logo.png", the manifest's key.
  const auto inSprites = [](const std::string& folder, const std::string& file) {
    // "Sprites/" has 8 characters. A picture directly in "Sprites", which has 7, gets its bare
    // file name as key.
    const std::string sub = folder.size() > 8 ? folder.substr(8) + "/" : std::string();
    return sub + file;
  };

  size_t total = 0, unreadable = 0;
  for (const auto& g : groups) total += g.second.size();
  gfx::SelectFont(cr, 40, true);
  gfx::Set(cr, pal::kInk);
  cairo_move_to(cr, kMargin, kMargin + 44);
  const std::string title = "Glam Studio sprites: " + std::to_string(total) + " pictures";
  cairo_show_text(cr, title.c_str());

  double y = kMargin + 80;
  for (auto& [folder, files] : groups) {
    // Directory iteration has no defined order, so sorting here keeps the sheet stable between
    // runs.
    std::sort(files.begin(), files.end(), NaturalLess);
    // The band is 64 - 16 = 48 high, so a radius of 24 makes its ends fully round.
    gfx::RoundRect(cr, kMargin, y + 8, width - 2 * kMargin, kHeading - 16, 24);
    gfx::Set(cr, gfx::Hex(0xffd6e7));
    cairo_fill(cr);
    gfx::SelectFont(cr, 28, true);
    gfx::Set(cr, pal::kInk);
    cairo_move_to(cr, kMargin + 24, y + kHeading / 2.0 + 10);
    const std::string head = folder + "  (" + std::to_string(files.size()) + ")";
    cairo_show_text(cr, head.c_str());
    y += kHeading;
    // Character layers are mostly empty canvas; a faint copy of the body
    // under each one shows what it is and whether it sits in the right place.
    cairo_surface_t* ghost = nullptr;
    std::string ghost_name;
    if (folder == "Sprites/personaj dressup") {
      ghost_name = "E-L2-corp.png";
    } else if (folder == "Sprites/personaj makeup" || folder == "Sprites/personaj LS" ||
               folder == "Sprites/pers intro") {
      ghost_name = "E-L1-corp.png";
    }
    if (!ghost_name.empty()) {
      // Character 3 of the name is the digit after "E-L", which picks the body's folder. The body
      // may therefore come from another folder than the group being drawn.
      const fs::path body_dir = root / (ghost_name[3] == '2' ? "Sprites/personaj dressup"
                                                              : "Sprites/personaj makeup");
      ghost = Whole(cairo_image_surface_create_from_png((body_dir / ghost_name).string().c_str()), manifest,
                    inSprites(ghost_name[3] == '2' ? "Sprites/personaj dressup" : "Sprites/personaj makeup",
                              ghost_name),
                    nullptr);
      // A body that cannot be loaded only costs the group its faint copy; it is not counted as
      // unreadable here.
      if (cairo_surface_status(ghost) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(ghost);
        ghost = nullptr;
      }
    }
    for (size_t i = 0; i < files.size(); ++i) {
      // With 14 columns, picture 16 lands in column 2 of row 1, both counted from 0.
      const double cx = kMargin + static_cast<double>(i % cols) * kCellW;
      const double cy = y + static_cast<double>(i / cols) * kCellH;
      const double tx = cx + (kCellW - kThumb) / 2.0, ty = cy + 6;
      Checker(cr, tx, ty, kThumb);
      const std::string file = (root / folder / files[i]).string();
      std::string trimNote;
      cairo_surface_t* img = Whole(cairo_image_surface_create_from_png(file.c_str()), manifest,
                                   inSprites(folder, files[i]), &trimNote);
      std::string size_text;
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(img);
        const int h = cairo_image_surface_get_height(img);
        // The smaller ratio makes the whole picture fit and keeps its proportions. A 640 x 1500
        // canvas gets 0.1, so it is 64 wide and starts 43 in from the thumbnail's edge. Small
        // pictures are enlarged.
        const double s = std::min(kThumb / double(w), kThumb / double(h));
        cairo_save(cr);
        cairo_translate(cr, tx + (kThumb - w * s) / 2, ty + (kThumb - h * s) / 2);
        cairo_scale(cr, s, s);
        // The body lines up only on a canvas of the same size, and it is not drawn beneath itself.
        // Both surfaces have been through Whole, so trimmed layers are compared at full canvas
        // size.
        if (ghost && files[i] != ghost_name && cairo_image_surface_get_width(ghost) == w &&
            cairo_image_surface_get_height(ghost) == h) {
          cairo_set_source_surface(cr, ghost, 0, 0);
          cairo_paint_with_alpha(cr, 0.3);
        }
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source is
        // chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        size_text = std::to_string(w) + "x" + std::to_string(h) + trimNote;
      } else {
        // The loop carries on after a bad picture, so one run shows every failure, and the count
        // turns the final result false.
        ++unreadable;
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", file.c_str(),
                     cairo_status_to_string(cairo_surface_status(img)));
        gfx::RoundRect(cr, tx, ty, kThumb, kThumb, 10);
        gfx::Set(cr, gfx::Hex(0xff4060, 0.5));
        cairo_fill(cr);
        size_text = "UNREADABLE";
      }
      // Error surfaces are released here too, so both branches above leave img alone.
      cairo_surface_destroy(img);
      // Label: the sprite path as the game names it, in two lines.
      std::string stem = files[i].substr(0, files[i].size() - 4);
      FitText(cr, stem, 15, true, kCellW - 8);
      gfx::Set(cr, pal::kInk);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, stem.c_str(), &ext);
      cairo_move_to(cr, cx + (kCellW - ext.x_advance) / 2, ty + kThumb + 22);
      cairo_show_text(cr, stem.c_str());
      const std::string sub = folder + "/  " + size_text;
      FitText(cr, sub, 11, false, kCellW - 8);
      gfx::Set(cr, gfx::Hex(0x9a7a90));
      cairo_text_extents(cr, sub.c_str(), &ext);
      // Centred by the advance measured after FitText, since the font may have been shrunk.
      cairo_move_to(cr, cx + (kCellW - ext.x_advance) / 2, ty + kThumb + 40);
      cairo_show_text(cr, sub.c_str());
    }
    if (ghost) cairo_surface_destroy(ghost);
    // Uses the same row count as sheet_height, which keeps the next heading inside the space
    // reserved for it.
    y += ((static_cast<int>(files.size()) + cols - 1) / cols) * kCellH + kMargin;
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  const bool written = WritePngAtomically(sheet, out_png);
  cairo_surface_destroy(sheet);
  if (written) {
    std::printf("artgen: contact sheet of %zu pictures (%dx%d) at %s\n", total, width, height,
                out_png.c_str());
  }
  if (unreadable) std::fprintf(stderr, "artgen: %zu pictures could not be read\n", unreadable);
  // False does not mean that no sheet exists: with unreadable pictures it is still written, and
  // they are marked on it.
  return written && unreadable == 0;
}

}  // namespace artgen
