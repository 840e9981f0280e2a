// The album's costs beside the bare file operations on the same bytes:
// posting (read Saves.json, insert, atomic write of an 11-post album) against
// a plain write of the same text, with and without fsync; opening the album
// (read, parse, redraw one post) against a plain read. The ratios are what a
// post and an album visit cost over the disk itself.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SceneGame.h"
#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Random.h"
#include "posts/LoadPhotos.h"
#include "posts/SerilizeElements.h"

namespace {

// A data folder of its own holding an album of eleven posts.
struct Folder {
  std::string dir;
  std::string file;
  std::string text;

  Folder() {
    char pattern[] = "/tmp/gs-bench-posts-XXXXXX";
    dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    eng::DataFolder::SetPath(dir);
    file = dir + "/Saves.json";
    Serilizer album;
    for (int i = 0; i < 11; ++i) {
      FinalObject p;
      p.Character.IDMRuj = 1 + i % 12;
      p.Character.IDCoafura = 1 + (i * 5) % 12;
      p.Character.IDFusta = i % 4;
      p.Makeup = i % 2 == 0;
      p.NrLikeuri = 50 + i * 9;
      p.IDBackground = 1 + i % 4;
      p.IDFiltere = i % 5;
      p.IDStickere = i % 4;
      p.IDDescription = i % 5;
      album.Poze.push_back(p);
    }
    text = SerilizeElements::ToText(album);
    Reset();
  }
  ~Folder() {
    eng::DataFolder::SetPath("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Reset() const { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
};

void BM_PostAdd(benchmark::State& state) {
  Folder folder;
  SceneGame game;
  game.Open("Makeup");
  eng::GameObject* tablet = nullptr;
  for (const auto& o : game.engine.world().sceneObjects())
    if (o->name() == "Tableta") tablet = o.get();
  SerilizeElements* store = tablet ? tablet->GetComponent<SerilizeElements>() : nullptr;
  if (!store) {
    state.SkipWithError("no SerilizeElements in the makeup studio");
    return;
  }
  store->DataPath = folder.file;
  for (auto _ : state) store->SaveDataAddElement();
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * folder.text.size()));
}
BENCHMARK(BM_PostAdd)->Unit(benchmark::kMicrosecond);

void BareWrite(benchmark::State& state, bool sync) {
  Folder folder;
  for (auto _ : state) {
    const int fd = ::open(folder.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, folder.text.data(), folder.text.size()) != static_cast<ssize_t>(folder.text.size())) {
      state.SkipWithError("cannot write");
      if (fd >= 0) ::close(fd);
      return;
    }
    if (sync) ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * folder.text.size()));
}
void BM_BareWrite(benchmark::State& state) { BareWrite(state, false); }
void BM_BareWriteSynced(benchmark::State& state) { BareWrite(state, true); }
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteSynced)->Unit(benchmark::kMicrosecond);

void BM_AlbumOpen(benchmark::State& state) {
  Folder folder;
  SceneGame game;
  game.Open("Album");
  LoadPhotos* browser = nullptr;
  for (const auto& o : game.engine.world().sceneObjects())
    if (o->name() == "Album") browser = o->GetComponent<LoadPhotos>();
  if (!browser) {
    state.SkipWithError("no LoadPhotos in the album scene");
    return;
  }
  for (auto _ : state) {
    browser->Start();                // read and parse
    browser->DeserielizeElements();  // redraw post 0
    benchmark::DoNotOptimize(browser->Seriz.Poze.size());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * folder.text.size()));
}
BENCHMARK(BM_AlbumOpen)->Unit(benchmark::kMicrosecond);

// The read and parse alone, to see what the redraw adds.
void BM_AlbumReadParse(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    auto read = SerilizeElements::ReadAlbum(folder.file);
    benchmark::DoNotOptimize(read.album.Poze.size());
  }
}
BENCHMARK(BM_AlbumReadParse)->Unit(benchmark::kMicrosecond);

void BM_BareRead(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    std::ifstream in(folder.file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    benchmark::DoNotOptimize(s.str().size());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * folder.text.size()));
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
