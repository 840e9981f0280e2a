// The character's layer pictures: every layer of one size on the same canvas,
// so the game can stack them on one rectangle.
#include <string>

#include "character.h"
#include "jobs.h"

namespace artgen {

namespace {

// Only queues the picture. The lambda copies layer and index because it runs later, on one of
// Generate's worker threads, when the caller's loop variable is gone.
void AddClose(JobList& jobs, const std::string& path, CloseLayer layer, int index) {
  jobs.push_back({path, kCloseW, kCloseH,
                  [layer, index](cairo_t* cr) { DrawCloseLayer(cr, layer, index); }});
}

void AddFull(JobList& jobs, const std::string& path, FullLayer layer, int index) {
  jobs.push_back({path, kFullW, kFullH,
                  [layer, index](cairo_t* cr) { DrawFullLayer(cr, layer, index); }});
}

// Table row prefix: the file name stem and the number its pictures start from.
struct Named {
  const char* name;
  int first;  // 0 for layers with a bare-look picture 0, else 1
};

}  // namespace

// Paths must stay unique across all job families, since Generate stops with an error on a repeated
// one. The order of the calls here sets no stacking order: Generate sorts the jobs by canvas area.
void AddCharacterJobs(JobList& jobs) {
  const std::string close = "Sprites/personaj makeup/";
  const std::string full = "Sprites/personaj dressup/";

  AddClose(jobs, close + "E-L1-corp", CloseLayer::Body, 0);
  const struct {
    Named n;
    CloseLayer close;
    FullLayer full;
  } makeup[] = {
      {{"ruj", 0}, CloseLayer::Lips, FullLayer::Lips},
      {{"gene", 0}, CloseLayer::Lashes, FullLayer::Lashes},
      {{"sprancene", 0}, CloseLayer::Brows, FullLayer::Brows},
      {{"lentile", 0}, CloseLayer::Lenses, FullLayer::Lenses},
      {{"blush", 1}, CloseLayer::Blush, FullLayer::Blush},
      {{"fard", 1}, CloseLayer::Eyeshadow, FullLayer::Eyeshadow},
  };
  for (const auto& m : makeup) {
    // Both ends are included: "ruj" starts at 0 and gives 13 pictures per canvas, ruj0 to ruj12,
    // while "blush" starts at 1 and gives 12.
    for (int i = m.n.first; i <= 12; ++i) {
      const std::string idx = std::to_string(i);
      AddClose(jobs, close + "E-L1-" + m.n.name + idx, m.close, i);
      // The full-size makeup names start with "L2-", without the "E-" of the hair, body and
      // garments. The path becomes the file name, so the difference must stay.
      AddFull(jobs, full + "L2-" + m.n.name + idx, m.full, i);
    }
  }
  // Hair stays out of the makeup table because its full-size name takes the "E-L2-" prefix.
  for (int i = 0; i <= 12; ++i) {
    const std::string idx = std::to_string(i);
    AddClose(jobs, close + "E-L1-coafura" + idx, CloseLayer::Hair, i);
    AddFull(jobs, full + "E-L2-coafura" + idx, FullLayer::Hair, i);
  }

  AddFull(jobs, full + "E-L2-corp", FullLayer::Body, 0);
  const struct {
    const char* name;
    FullLayer layer;
  } garments[] = {
      {"colanti", FullLayer::Tights}, {"pantaloni", FullLayer::Trousers},
      {"pantofi", FullLayer::Shoes},  {"fusta", FullLayer::Skirt},
      {"rochie", FullLayer::Dress},   {"poseta", FullLayer::Purse},
      {"bluza", FullLayer::Blouse},   {"jacheta", FullLayer::Jacket},
      {"colier", FullLayer::Necklace}, {"coronita", FullLayer::Tiara},
  };
  // Garments exist only on the full canvas and have no picture 0: ten names times 12 gives 120
  // jobs, such as "E-fusta1".
  for (const auto& g : garments) {
    for (int i = 1; i <= 12; ++i) {
      AddFull(jobs, full + "E-" + g.name + std::to_string(i), g.layer, i);
    }
  }

  // Eyelids lie over the close-up face; index 1 is the intro scene's set.
  AddClose(jobs, "Sprites/personaj LS/pozitie_clipit1", CloseLayer::LidHalf, 0);
  AddClose(jobs, "Sprites/personaj LS/pozitie_clipit2", CloseLayer::LidClosed, 0);
  AddClose(jobs, "Sprites/pers intro/pozitie_clipit1-intro", CloseLayer::LidHalf, 1);
  AddClose(jobs, "Sprites/pers intro/pozitie_clipit2-intro", CloseLayer::LidClosed, 1);
  // What the closed studio lids carry: the eyeshadow and the lashes worn.
  for (int i = 1; i <= 12; ++i)
    AddClose(jobs, "Sprites/personaj LS/pozitie_clipit2-fard" + std::to_string(i), CloseLayer::LidShadow, i);
  // Starts at 0 to match the "gene" layers above, as the eyeshadow loop starts at 1 to match
  // "fard".
  for (int i = 0; i <= 12; ++i)
    AddClose(jobs, "Sprites/personaj LS/pozitie_clipit2-gene" + std::to_string(i), CloseLayer::LidLashes, i);
}

}  // namespace artgen
