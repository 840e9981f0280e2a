// artgen: draws every picture the game loads by path.
//
//   artgen <asset dir>                          writes <asset dir>/Sprites/...png, each
//                                               trimmed, and Sprites/manifest.json;
//                                               icons/glamstudio-<size>.png
//   artgen --whole <dir>                        the same pictures untrimmed, no manifest
//                                               (tests compare the two)
//   artgen --contact-sheet <asset dir> <out.png>  one overview picture of them all
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "jobs.h"
#include "trim.h"

namespace fs = std::filesystem;

namespace artgen {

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

namespace {

std::mutex g_log_mutex;

// One transparent pixel around the visible box: bilinear scaling reads one
// neighbour, so a crop scaled samples what the whole picture would.
constexpr int kTrimMargin = 1;

bool RunJob(const Job& job, const fs::path& root, bool trim, Trim& box) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_t* cr = cairo_create(surface);
    job.draw(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
      std::lock_guard lock(g_log_mutex);
      std::fprintf(stderr, "artgen: drawing %s failed: %s\n", job.path.c_str(),
                   cairo_status_to_string(cairo_status(cr)));
      ok = false;
    }
    cairo_destroy(cr);
  }
  if (ok) {
    cairo_surface_flush(surface);
    box = Trim{0, 0, job.w, job.h, job.w, job.h};
    cairo_surface_t* out = surface;
    // Only the game's sprites are trimmed (the manifest covers them); icons keep their square.
    if (trim && job.path.rfind("Sprites/", 0) == 0) {
      box = VisibleBox(surface, kTrimMargin);
      out = Crop(surface, box);
    }
    ok = WritePngAtomically(out, (root / (job.path + ".png")).string());
    if (out != surface) cairo_surface_destroy(out);
  }
  cairo_surface_destroy(surface);
  return ok;
}

int Generate(const fs::path& root, bool trim) {
  const auto start = std::chrono::steady_clock::now();
  JobList jobs;
  AddCharacterJobs(jobs);
  AddItemButtonJobs(jobs);
  AddTabJobs(jobs);
  AddTabletJobs(jobs);
  AddAlbumJobs(jobs);
  AddUiJobs(jobs);
  AddAppIconJobs(jobs);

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
  std::vector<Trim> boxes(jobs.size());  // each worker writes only its own jobs' entries
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!RunJob(jobs[i], root, trim, boxes[i])) ++failures;
    }
  };
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  n = std::min<unsigned>(n, static_cast<unsigned>(jobs.size()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i + 1 < n; ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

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
  std::printf("artgen: wrote %zu pictures in %.2f s on %u threads%s\n",
              jobs.size() - static_cast<size_t>(failed), secs, n,
              failed ? " (some failed)" : "");
  if (failed) std::fprintf(stderr, "artgen: %d pictures could not be written\n", failed);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
    return artgen::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc == 2 && argv[1][0] != '-') return artgen::Generate(argv[1], true);
  if (argc == 3 && std::string(argv[1]) == "--whole") return artgen::Generate(argv[2], false);
  std::fprintf(stderr,
               "usage: artgen <asset dir>\n"
               "       artgen --whole <dir>\n"
               "       artgen --contact-sheet <asset dir> <out.png>\n");
  return 2;
}
