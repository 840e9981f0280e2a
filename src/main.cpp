// Glam Studio: parses the command line, builds the engine and runs the first scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DateTime.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"

namespace {

struct Options {
  bool headless = false;
  std::string script;
  std::string dataDir;
  std::string galleryDir;
  std::string assets;
  std::string logFile;
  std::string scene;
  std::string ads;  // --ads "fill=1,latency=0.3,showfail=0"
  long long frames = -1;
  std::string now;
  bool seeded = false;
  unsigned seed = 0;
};

void Usage() {
  std::fprintf(stderr,
               "usage: glamstudio [--headless] [--script FILE] [--frames N] [--scene NAME]\n"
               "                  [--data-dir DIR] [--gallery-dir DIR] [--assets DIR] [--seed N] [--log FILE]\n"
               "                  [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
               "                  [--ads \"fill=1,latency=0.3,showfail=0,reward=5,seed=1\"]\n");
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--script") { if (!value(o.script)) return false; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--gallery-dir") { if (!value(o.galleryDir)) return false; }
    else if (a == "--assets") { if (!value(o.assets)) return false; }
    else if (a == "--log") { if (!value(o.logFile)) return false; }
    else if (a == "--scene") { if (!value(o.scene)) return false; }
    else if (a == "--now") { if (!value(o.now) || !eng::DateTime::Parse(o.now)) return false; }
    else if (a == "--ads") { if (!value(o.ads)) return false; }
    else if (a == "--frames" || a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long long n = std::strtoll(v.c_str(), &end, 10);
      if (!end || *end || n < 0) return false;
      if (a == "--frames") o.frames = n;
      else { o.seeded = true; o.seed = static_cast<unsigned>(n); }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    Usage();
    return 2;
  }
  if (!opt.logFile.empty() && !eng::Logger::OpenFile(opt.logFile)) return 2;
  // Next to the binary, then the installed share folder, unless --assets says otherwise.
  const std::string assets = opt.assets.empty() ? eng::DesktopPaths::FindAssets() : opt.assets;
  eng::Resources::SetRoot(assets);
  eng::Application::LoadConfig(assets + "/config.json");
  if (!opt.dataDir.empty()) eng::DataFolder::SetPath(opt.dataDir);
  eng::Gallery::SetRoot(opt.galleryDir);
  eng::Prefs::UseDataFolder();
  if (opt.seeded) eng::Random::InitState(opt.seed);
  // A fixed local time that then runs on with the game clock (virtual when headless).
  if (!opt.now.empty()) eng::DateTime::SetNowFollowing(eng::DateTime::Parse(opt.now), [] { return eng::Time::time(); });

  // The simulated ad network: config.json, then --ads; latencies count in game
  // time in headless runs, in real time in a window.
  eng::ads::AdsConfig ads;
  ads.clock = opt.headless ? eng::ads::AdsClock::Game : eng::ads::AdsClock::Real;
  ads = eng::ads::AdsSimulation::FromApplicationConfig(ads);
  if (!opt.ads.empty()) {
    std::string error;
    if (!eng::ads::AdsSimulation::ParseOptions(opt.ads, ads, error)) {
      std::fprintf(stderr, "glamstudio: %s\n", error.c_str());
      return 2;
    }
  }
  eng::ads::AdsSimulation::Configure(ads);

  std::vector<eng::ScriptCommand> commands;
  if (!opt.script.empty()) {
    std::string error;
    if (!eng::ScriptRunner::ParseFile(opt.script, commands, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  eng::DesktopOptions dopt;
  dopt.headless = opt.headless;
  dopt.assetDir = assets;
  dopt.audio = !opt.headless;
  std::string error;
  auto desktop = eng::Desktop::Create(dopt, error);
  if (!desktop) {
    std::fprintf(stderr, "glamstudio: %s\n", error.c_str());
    return 1;
  }

  // The game runs at 24 frames per second everywhere. The sound manager of the
  // first scene sets the same; setting it here covers a run that starts in
  // another scene.
  eng::Time::SetTargetFrameRate(24);
  std::unique_ptr<eng::Clock> clock;
  if (opt.headless) clock = std::make_unique<eng::VirtualClock>(1.0 / eng::Time::targetFrameRate());
  else clock = std::make_unique<eng::RealClock>();
  eng::Engine engine(std::move(clock), desktop->renderer());
  engine.SetEventSource([d = desktop.get()](eng::Engine& e) { d->PollEvents(e); });
  eng::Application::SetQuitHandler([&engine] { engine.RequestQuit(); });
  if (opt.headless) eng::Application::SetBackend(std::make_unique<eng::HeadlessApplication>());

  if (!eng::SceneManager::LoadSceneList(assets + "/scenes")) return 1;
  const std::string first = opt.scene.empty() ? eng::SceneManager::NameAt(0) : opt.scene;
  if (eng::SceneManager::IndexOf(first) < 0) {
    std::fprintf(stderr, "glamstudio: no scene '%s' in the scene list\n", first.c_str());
    return 2;
  }
  try {
    eng::SceneManager::LoadNow(engine.world(), first);
  } catch (const std::exception& e) {
    // A broken scene file, or anything a creation callback let escape.
    std::fprintf(stderr, "glamstudio: %s\n", e.what());
    return 1;
  }

  int status = 0;
  if (opt.headless) {
    // One frame first, as a player sees the scene before she can tap it.
    engine.Frame();
    const std::string label = opt.script.empty() ? "script" : opt.script;
    if (!commands.empty()) {
      const auto result = eng::ScriptRunner::Run(engine, commands, label, opt.frames < 0 ? -1 : opt.frames - 1);
      if (result.exitCode != 0) std::fprintf(stderr, "%s\n", result.message.c_str());
      status = result.exitCode;
    } else {
      const long long n = opt.frames < 0 ? 48 : opt.frames;
      for (long long i = 1; i < n && !engine.quitRequested(); ++i) engine.Frame();
    }
    engine.Shutdown();
  } else {
    engine.Run();
  }
  // The SDK thread stops before anything it could call back into goes away.
  eng::ads::AdsSimulation::Reset();
  eng::Logger::CloseFile();
  return status;
}
