// The list of pictures artgen draws: each job is one PNG file.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Job {
  std::string path;  // sprite path without ".png", e.g. "Sprites/ui/logo"
  int w = 0;
  int h = 0;
  std::function<void(cairo_t*)> draw;  // draws on a transparent w x h canvas
};
using JobList = std::vector<Job>;

// Each adds the pictures of one family.
void AddCharacterJobs(JobList& jobs);
void AddItemButtonJobs(JobList& jobs);
void AddTabJobs(JobList& jobs);
void AddTabletJobs(JobList& jobs);
void AddAlbumJobs(JobList& jobs);
void AddUiJobs(JobList& jobs);
void AddAppIconJobs(JobList& jobs);

// Lays every PNG under <asset_dir>/Sprites out as labelled thumbnails.
// Returns false (after printing why) if the sheet could not be written.
bool WriteContactSheet(const std::string& asset_dir, const std::string& out_png);

// Writes a surface as PNG through "<file>.tmp" and a rename, so an interrupted
// run never leaves half a file under the real name.
bool WritePngAtomically(cairo_surface_t* surface, const std::string& file);
// The same for bytes already encoded.
bool WriteFileAtomically(const std::string& bytes, const std::string& file);

}  // namespace artgen
