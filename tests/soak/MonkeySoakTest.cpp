// [Soak] a seeded monkey: taps a random reachable control of whatever scene is
// showing, one frame per tap, across every scene of the scene list, and checks
// that nothing crashes and resident memory stays flat from the first quarter of
// the walk to the last. `make test` takes 2,000 taps; `make soak` 20,000 under
// the sanitizers (GS_SOAK_CLICKS sets the number).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdsSimulation.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Gallery.h"
#include "platform/headless/ScriptedPermission.h"
#include "platform/services/PlatformBridge.h"
#include "platform/services/Random.h"
#include "platform/ui/Selectable.h"
#include "support/GameHarness.h"

// Under AddressSanitizer freed blocks wait in a quarantine (256 MB by default)
// before they are reused; a small one keeps that from reading as growth. The
// environment can still override it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void CollectTargets(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
  if (!o->activeInHierarchy()) return;
  for (const auto& c : o->components()) {
    const auto* s = dynamic_cast<const eng::Selectable*>(c.get());
    if (s && s->AcceptsPointer()) {
      out.push_back(o);
      break;
    }
  }
  for (int i = 0; i < o->childCount(); ++i) CollectTargets(o->GetChild(i), out);
}

std::vector<eng::GameObject*> Targets(eng::World& world) {
  std::vector<eng::GameObject*> out;
  for (const auto& o : world.survivors()) CollectTargets(o.get(), out);
  for (const auto& o : world.sceneObjects()) CollectTargets(o.get(), out);
  return out;
}

int ClicksWanted() {
  if (const char* env = std::getenv("GS_SOAK_CLICKS")) {
    const int n = std::atoi(env);
    if (n >= 40) return n;
  }
  return 2000;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gs-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

TEST(MonkeySoak, ASeededWalkOverEveryReachableControlOfEverySceneStaysUpAndFlat) {
  const int clicks = ClicksWanted();
  TempFolder dir;
  eng::ScopedDataFolder data(dir.path + "/data");
  eng::Gallery::SetRoot(dir.path + "/gallery");
  eng::ScopedApplication app;  // addresses and quitting are recorded, not acted on
  eng::ScopedPlatformBridge bridge;
  eng::ScopedPermission permission;
  eng::ads::ScopedAdsSimulation ads;
  eng::ScopedRandomSeed seed(20261224);
  eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
  GameHarness game;
  ASSERT_GT(eng::SceneManager::sceneCount(), 0);
  game.Open(eng::SceneManager::NameAt(0));

  std::mt19937 monkey(7);
  std::map<std::string, int> tapsPerScene;
  std::set<std::string> tapped;  // scene + object path, for the report
  long firstQuarter = 0;
  int nextScene = 1;
  for (int i = 0; i < clicks; ++i) {
    // Now and then the monkey is carried to the next scene of the list, so
    // every scene is walked even where no button leads there.
    if (i > 0 && i % 250 == 0) {
      eng::SceneManager::LoadScene(nextScene % eng::SceneManager::sceneCount());
      ++nextScene;
    }
    const std::vector<eng::GameObject*> targets = Targets(game.engine.world());
    const std::string scene = eng::SceneManager::GetActiveSceneName();
    if (targets.empty()) {
      game.engine.Frame();
    } else {
      eng::GameObject* o = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(monkey)];
      ++tapsPerScene[scene];
      tapped.insert(scene + ":" + o->name());
      const eng::Vec2 p = o->WorldRect().Center();
      game.engine.PushEvent({eng::InputEvent::Type::PointerDown, p});
      game.engine.PushEvent({eng::InputEvent::Type::PointerUp, p});
      game.engine.Frame();
    }
    if (i % 97 == 96) game.Back();  // the back key too, as players press it
    if (i == clicks / 4) firstQuarter = ResidentKiB();
    eng::Logger::Clear();  // the capture would otherwise grow with the walk
  }
  const long lastQuarter = ResidentKiB();

  std::string report;
  for (const auto& [scene, n] : tapsPerScene) report += " " + scene + "=" + std::to_string(n);
  std::printf("soak: %d taps on %zu distinct controls;%s\n", clicks, tapped.size(), report.c_str());
  std::printf("soak: resident memory %ld KiB after the first quarter, %ld KiB at the end\n", firstQuarter,
              lastQuarter);
  // Every scene of the list was walked.
  for (int s = 0; s < eng::SceneManager::sceneCount(); ++s)
    EXPECT_GT(tapsPerScene[eng::SceneManager::NameAt(s)], 0) << eng::SceneManager::NameAt(s);
  // Flat: a leak of a few hundred bytes a tap would show over the last three quarters.
  EXPECT_LE(lastQuarter, firstQuarter + firstQuarter / 10 + 16 * 1024)
      << "first quarter " << firstQuarter << " KiB, end " << lastQuarter << " KiB";
  eng::Gallery::SetRoot("");
}
