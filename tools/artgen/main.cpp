// artgen: draws every picture the game loads by path.
//
//   artgen [--near-lossless N] [--cache DIR] <asset dir>
//                                               writes <asset dir>/Sprites/...png, each
//                                               trimmed, and Sprites/manifest.json;
//                                               icons/glamstudio-<size>.png. Sprites may
//                                               be stored within N levels of 255 of
//                                               what was drawn (png_encode.h; 0: exact);
//                                               DIR keeps each encoded file, so a redraw
//                                               encodes only pictures that changed
//   artgen --whole <dir> <asset dir>            the same pictures untrimmed, no manifest, at
//                                               the sizes the asset dir's manifest gives
//                                               (tests compare the two)
//   artgen --originals <dir> <asset dir>        only the pictures stored at another size than
//                                               their drawing's (drawn_size.h), untrimmed,
//                                               at the drawing's size
//   artgen --contact-sheet <asset dir> <out.png>  one overview picture of them all
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "drawn_size.h"
#include "jobs.h"
#include "png_encode.h"
#include "trim.h"

namespace fs = std::filesystem;

namespace artgen {

namespace {

// Renames `tmp` over `file`; on failure says why and removes `tmp`.
bool MoveIntoPlace(const std::string& tmp, const std::string& file) {
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& bytes, const std::string& file) {
  const std::string tmp = file + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return MoveIntoPlace(tmp, file);
}

bool WritePngAtomically(cairo_surface_t* surface, const std::string& file) {
  const std::string tmp = file + ".tmp";
  cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", tmp.c_str(),
                 cairo_status_to_string(st));
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return MoveIntoPlace(tmp, file);
}

namespace {

std::mutex g_log_mutex;

// One transparent pixel around the visible box: bilinear scaling reads one
// neighbour, so a crop scaled samples what the whole picture would.
constexpr int kTrimMargin = 1;

// What one job wrote, for the summary line.
struct Written {
  std::size_t bytes = 0;
  bool lossy = false;
  int maxError = 0;
  std::vector<std::string> cacheFiles;  // its files in the cache, if any
};

// The game's pictures go through our encoder (smaller files; sprites within
// `bound`); the untrimmed reference pictures for the tests are cairo's own
// files, exactly what was drawn.
struct Options {
  bool trim = true;
  int bound = 0;
  fs::path cache;  // empty: none
  // Untrimmed runs: each picture at the size the build stored it at (by
  // its manifest), or (originals) only those stored at another size than
  // their drawing's, at the drawing's size: the tests' full-size reference.
  Manifest sizes;
  bool originals = false;
};

// The encoded file of a picture, from the cache when it was encoded before.
// `used` gets the cache file's name.
EncodedPng Encode(const Job& job, cairo_surface_t* out, int bound, const fs::path& cache, std::string& used) {
  const std::vector<std::uint8_t> rgba = UnpremultipliedRgba(out);
  const int w = cairo_image_surface_get_width(out);
  const int h = cairo_image_surface_get_height(out);
  if (cache.empty()) return EncodePng(rgba, w, h, bound);
  char key[32];
  std::snprintf(key, sizeof key, "%016llx",
                static_cast<unsigned long long>(EncodingKey(rgba, w, h, bound, job.path)));
  // The file's name also says how far it is from the drawing.
  for (int error = 0; error <= bound; ++error) {
    const fs::path file = cache / (std::string(key) + "-e" + std::to_string(error) + ".png");
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) continue;
    EncodedPng png;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) png.bytes.append(buf, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    if (ok && !png.bytes.empty()) {
      used = file.filename().string();
      png.maxError = error;
      png.lossy = error > 0;
      return png;
    }
  }
  EncodedPng png = EncodePng(rgba, w, h, bound);
  // A cache that cannot be written only costs the next build its time.
  if (!png.bytes.empty()) {
    used = std::string(key) + "-e" + std::to_string(png.maxError) + ".png";
    WriteFileAtomically(png.bytes, (cache / used).string());
  }
  return png;
}

// The job drawn at w x h, its own units scaled onto them; nullptr (said why)
// when that failed.
cairo_surface_t* Draw(const Job& job, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_set_device_scale(surface, static_cast<double>(w) / job.w, static_cast<double>(h) / job.h);
  cairo_t* cr = cairo_create(surface);
  job.draw(cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::lock_guard lock(g_log_mutex);
    std::fprintf(stderr, "artgen: drawing %s failed: %s\n", job.path.c_str(), cairo_status_to_string(status));
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  // From here on the surface is plain pixels (the crop copies them 1:1).
  cairo_surface_set_device_scale(surface, 1, 1);
  return surface;
}

// One picture drawn at one size, trimmed (sprites) and encoded.
struct Stored {
  EncodedPng png;
  Trim box;
  std::string cacheFile;
};

bool StoreAt(const Job& job, int w, int h, const Options& options, bool sprite, Stored& out) {
  cairo_surface_t* surface = Draw(job, w, h);
  if (!surface) return false;
  out.box = Trim{0, 0, w, h, w, h};
  cairo_surface_t* cut = surface;
  // Only the game's sprites are trimmed (the manifest covers them); icons keep their square.
  if (sprite) {
    out.box = VisibleBox(surface, kTrimMargin);
    cut = Crop(surface, out.box);
  }
  out.png = Encode(job, cut, sprite ? options.bound : 0, options.cache, out.cacheFile);
  if (cut != surface) cairo_surface_destroy(cut);
  cairo_surface_destroy(surface);
  return !out.png.bytes.empty();
}

// The size the build stored the picture at (its manifest entry), else its drawing's.
StoredSize SizeInManifest(const Job& job, const Manifest& sizes) {
  const std::string prefix = "Sprites/";
  if (job.path.compare(0, prefix.size(), prefix) != 0) return {job.w, job.h};
  const auto it = sizes.find(job.path.substr(prefix.size()) + ".png");
  return it == sizes.end() ? StoredSize{job.w, job.h} : StoredSize{it->second.sourceW, it->second.sourceH};
}

bool RunJob(const Job& job, const fs::path& root, const Options& options, Trim& box, Written& written) {
  const std::string file = (root / (job.path + ".png")).string();
  if (!options.trim) {
    // The tests' references, as cairo's own files: at the size the build
    // stored each picture at, or (originals) at its drawing's size.
    const StoredSize size = options.originals ? StoredSize{job.w, job.h} : SizeInManifest(job, options.sizes);
    cairo_surface_t* surface = Draw(job, size.w, size.h);
    if (!surface) return false;
    box = Trim{0, 0, size.w, size.h, size.w, size.h};
    const bool ok = WritePngAtomically(surface, file);
    std::error_code ignored;
    written.bytes = ok ? static_cast<std::size_t>(fs::file_size(file, ignored)) : 0;
    cairo_surface_destroy(surface);
    return ok;
  }
  const bool sprite = job.path.rfind("Sprites/", 0) == 0;
  bool sized = true;
  const StoredSize drawn = StoredSizeOf(job.path, job.w, job.h, sized);
  Stored best;
  if (!sized || !StoreAt(job, drawn.w, drawn.h, options, sprite, best)) return false;
  written.cacheFiles.push_back(best.cacheFile);
  if (drawn.orDrawingSize && (drawn.w != job.w || drawn.h != job.h) &&
      best.png.bytes.size() >= kTryDrawingSizeFrom) {
    // A fine pattern whose period no longer falls on whole pixels can pack
    // larger at the smaller size; the drawing's own size then stays (the
    // screen shows either at its size, up to the scaler's resampling).
    Stored own;
    if (StoreAt(job, job.w, job.h, options, sprite, own)) {
      written.cacheFiles.push_back(own.cacheFile);
      if (own.png.bytes.size() < best.png.bytes.size()) best = std::move(own);
    }
  }
  box = best.box;
  written.bytes = best.png.bytes.size();
  written.lossy = best.png.lossy;
  written.maxError = best.png.maxError;
  return WriteFileAtomically(best.png.bytes, file);
}

int Generate(const fs::path& root, const Options& options) {
  const bool trim = options.trim;
  const auto start = std::chrono::steady_clock::now();
  JobList jobs;
  AddCharacterJobs(jobs);
  AddItemButtonJobs(jobs);
  AddTabJobs(jobs);
  AddTabletJobs(jobs);
  AddAlbumJobs(jobs);
  AddUiJobs(jobs);
  AddAppIconJobs(jobs);
  if (options.originals) {
    std::erase_if(jobs, [&options](const Job& job) {
      const StoredSize size = SizeInManifest(job, options.sizes);
      return size.w == job.w && size.h == job.h;
    });
  }

  // Two jobs writing the same file would race on its ".tmp" name.
  std::set<std::string> seen;
  for (const Job& job : jobs) {
    if (!seen.insert(job.path).second) {
      std::fprintf(stderr, "artgen: picture %s is listed twice\n", job.path.c_str());
      return 1;
    }
  }

  // Folders first, on one thread, so the workers never race to create them.
  std::set<fs::path> folders;
  for (const Job& job : jobs) folders.insert((root / (job.path + ".png")).parent_path());
  for (const fs::path& folder : folders) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      std::fprintf(stderr, "artgen: cannot create %s: %s\n", folder.string().c_str(),
                   ec.message().c_str());
      return 1;
    }
  }

  // Biggest canvases first keeps the cores busy until the end.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    return static_cast<long>(a.w) * a.h > static_cast<long>(b.w) * b.h;
  });

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  // Each worker writes only its own jobs' entries.
  std::vector<Trim> boxes(jobs.size());
  std::vector<Written> written(jobs.size());
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!RunJob(jobs[i], root, options, boxes[i], written[i])) ++failures;
    }
  };
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  n = std::min<unsigned>(n, static_cast<unsigned>(jobs.size()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i + 1 < n; ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  // The cache keeps only this drawing's files.
  if (!options.cache.empty() && failures.load() == 0) {
    std::set<std::string> keep;
    for (const Written& w : written) keep.insert(w.cacheFiles.begin(), w.cacheFiles.end());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options.cache, ec)) {
      std::error_code ignored;
      if (!keep.count(entry.path().filename().string())) fs::remove(entry.path(), ignored);
    }
  }

  // The Sprites folder holds only this drawing's pictures: one a table no
  // longer names would be shipped and drawn untrimmed.
  if (failures.load() == 0) {
    std::set<fs::path> wrote;
    for (const Job& job : jobs) wrote.insert(root / (job.path + ".png"));
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Sprites", ec))
      if (entry.path().extension() == ".png" && !wrote.count(entry.path())) stale.push_back(entry.path());
    for (const fs::path& file : stale) {
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  }

  // The manifest lists the Sprites folder's pictures by their name inside it.
  const fs::path manifestFile = root / "Sprites" / "manifest.json";
  std::error_code ignored;
  if (!trim) {
    fs::remove(manifestFile, ignored);  // whole pictures need none; a stale one would mislead
  } else if (failures.load() == 0) {
    Manifest manifest;
    const std::string prefix = "Sprites/";
    for (size_t i = 0; i < jobs.size(); ++i)
      if (jobs[i].path.compare(0, prefix.size(), prefix) == 0)
        manifest[jobs[i].path.substr(prefix.size()) + ".png"] = boxes[i];
    if (!WriteManifest(manifestFile.string(), manifest)) ++failures;
  }

  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int failed = failures.load();
  std::size_t bytes = 0, lossy = 0;
  int maxError = 0;
  for (const Written& w : written) {
    bytes += w.bytes;
    lossy += w.lossy;
    maxError = std::max(maxError, w.maxError);
  }
  std::printf("artgen: wrote %zu pictures (%.2f MB, %zu near-lossless, off by at most %d) in %.2f s on %u threads%s\n",
              jobs.size() - static_cast<size_t>(failed), static_cast<double>(bytes) / 1e6, lossy, maxError,
              secs, n, failed ? " (some failed)" : "");
  if (failed) std::fprintf(stderr, "artgen: %d pictures could not be written\n", failed);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
    return artgen::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc == 4 && (std::string(argv[1]) == "--whole" || std::string(argv[1]) == "--originals")) {
    artgen::Options options;
    options.trim = false;
    options.originals = std::string(argv[1]) == "--originals";
    options.sizes = artgen::ReadManifest((std::filesystem::path(argv[3]) / "Sprites" / "manifest.json").string());
    return artgen::Generate(argv[2], options);
  }
  artgen::Options options;
  bool usage = argc < 2;
  int i = 1;
  for (; i + 1 < argc && !usage; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--near-lossless") {
      char* end = nullptr;
      const long bound = std::strtol(argv[i + 1], &end, 10);
      usage = end == argv[i + 1] || *end != '\0' || bound < 0 || bound > 8;
      options.bound = static_cast<int>(bound);
    } else if (flag == "--cache") {
      options.cache = argv[i + 1];
      std::error_code ec;
      std::filesystem::create_directories(options.cache, ec);
      if (ec) options.cache.clear();  // drawn without one
    } else {
      usage = true;
    }
  }
  if (!usage && i == argc - 1 && argv[i][0] != '-') return artgen::Generate(argv[i], options);
  std::fprintf(stderr,
               "usage: artgen [--near-lossless 0..8] [--cache DIR] <asset dir>\n"
               "       artgen --whole <dir> <asset dir>\n"
               "       artgen --originals <dir> <asset dir>\n"
               "       artgen --contact-sheet <asset dir> <out.png>\n");
  return 2;
}
