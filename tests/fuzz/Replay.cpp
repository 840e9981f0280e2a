// Runs one fuzz target over every file of the folders it is given (the seed
// corpus and every crash input ever found), so the normal build replays them
// as a regression test. A crash or a sanitizer report fails the test.
//   gs_fuzz_replay <target> <folder>...
// Every target is linked in, its entry point renamed GsFuzz_<target> by the
// build; FuzzTargets.inc (generated) lists them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define GS_FUZZ_TARGET(name) extern "C" int GsFuzz_##name(const std::uint8_t* data, std::size_t size);
#include "FuzzTargets.inc"
#undef GS_FUZZ_TARGET

namespace {
struct Target {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};
#define GS_FUZZ_TARGET(name) {#name, GsFuzz_##name},
const Target kTargets[] = {
#include "FuzzTargets.inc"
};
#undef GS_FUZZ_TARGET
}  // namespace

int main(int argc, char** argv) {
  const Target* target = nullptr;
  for (const Target& t : kTargets)
    if (argc > 1 && std::strcmp(argv[1], t.name) == 0) target = &t;
  if (target == nullptr) {
    std::fprintf(stderr, "replay: usage: %s <target> <folder>...; targets:", argv[0]);
    for (const Target& t : kTargets) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int inputs = 0;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[i], ec)) {
      std::fprintf(stderr, "replay: %s is not a folder\n", argv[i]);
      return 1;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++inputs;
    }
  }
  std::printf("replayed %d inputs\n", inputs);
  return inputs > 0 ? 0 : 1;
}
