// Glam Studio: parses the command line, builds the engine and runs the first scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GsConfig.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DateTime.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Gallery.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/services/Strings.h"

namespace {

// The largest --size side: the off-screen canvas is width x height x 4 bytes.
constexpr int kMaxSide = 8192;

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
  int width = 0;  // --size; 0 x 0: the backend's own choice
  int height = 0;
  std::string now;
  std::string lang;  // --lang ro
  bool seeded = false;
  unsigned seed = 0;
};

// Every option main accepts, in the order --help lists them. A new option is a
// row here and a branch in ParseArgs; ParseArgs refuses anything not listed.
struct OptionHelp {
  const char* name;
  const char* value;  // "" for a switch
  const char* text;
};
constexpr OptionHelp kOptions[] = {
    {"--help", "", "show this help and exit (also -h)"},
    {"--version", "", "show the version and exit"},
    {"--headless", "", "run without a window or sound, on a virtual clock"},
    {"--script", "FILE", "play the input script FILE (headless runs)"},
    {"--frames", "N", "stop after N frames (headless; default 48 without a script)"},
    {"--scene", "NAME", "start in the scene NAME instead of the first one"},
    {"--size", "WxH", "open the window (or the headless canvas) at W x H pixels"},
    {"--data-dir", "DIR", "keep the album and preferences in DIR"},
    {"--gallery-dir", "DIR", "save screenshots in DIR instead of the pictures folder"},
    {"--assets", "DIR", "load the game's assets from DIR"},
    {"--seed", "N", "seed the random numbers with N"},
    {"--log", "FILE", "also write the debug log to FILE"},
    {"--now", "\"YYYY-MM-DD HH:MM:SS\"", "start the local clock at this time"},
    {"--lang", "CODE", "play in this language for the run: en, ro, es, fr or de"},
    {"--ads", "\"fill=1,latency=0.3,showfail=0,reward=5,seed=1\"", "tune the simulated ad network"},
};

const OptionHelp* FindOption(const std::string& name) {
  for (const OptionHelp& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: glamstudio [OPTION]...\n");
}

void PrintHelp() {
  PrintUsage(stdout);
  std::printf("Glam Studio, a makeup and dress-up game. Without options it opens a window.\n\nOptions:\n");
  for (const OptionHelp& o : kOptions) {
    std::string left = std::string(o.name) + (o.value[0] ? " " : "") + o.value;
    // Long values get a line of their own.
    if (left.size() > 22) {
      std::printf("  %s\n  %-22s  %s\n", left.c_str(), "", o.text);
    } else {
      std::printf("  %-22s  %s\n", left.c_str(), o.text);
    }
  }
  std::printf("\nKeys in the window: Escape is the back key, F11 toggles full screen.\n"
              "Without --data-dir the album and preferences live in the per-user data folder.\n");
}

enum class Parse { Run, Exit, Error };

// Fills `o`; on an error says why on stderr.
Parse ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const OptionHelp* spec = FindOption(a == "-h" ? "--help" : a);
    if (!spec) {
      std::fprintf(stderr, "glamstudio: unknown option '%s'\n", a.c_str());
      return Parse::Error;
    }
    std::string v;
    if (spec->value[0]) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "glamstudio: %s needs a value (%s)\n", spec->name, spec->value);
        return Parse::Error;
      }
      v = argv[++i];
    }
    auto bad = [&] {
      std::fprintf(stderr, "glamstudio: bad value for %s: '%s'\n", spec->name, v.c_str());
      return Parse::Error;
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return Parse::Exit;
    } else if (a == "--version") {
      std::printf("Glam Studio %s\n", GS_VERSION);
      return Parse::Exit;
    } else if (a == "--headless") o.headless = true;
    else if (a == "--script") o.script = v;
    else if (a == "--data-dir") o.dataDir = v;
    else if (a == "--gallery-dir") o.galleryDir = v;
    else if (a == "--assets") o.assets = v;
    else if (a == "--log") o.logFile = v;
    else if (a == "--scene") o.scene = v;
    else if (a == "--now") {
      if (!eng::DateTime::Parse(v)) return bad();
      o.now = v;
    } else if (a == "--ads") o.ads = v;
    else if (a == "--size") {
      // Digits, an x, digits; no smaller than the window may be made.
      const std::size_t x = v.find('x');
      if (x == std::string::npos || x == 0 || x + 1 >= v.size() || x > 5 || v.size() - x - 1 > 5 ||
          v.find_first_not_of("0123456789x") != std::string::npos || v.find('x', x + 1) != std::string::npos)
        return bad();
      o.width = std::stoi(v.substr(0, x));
      o.height = std::stoi(v.substr(x + 1));
      if (o.width < eng::WindowPlacement::kMinWidth || o.height < eng::WindowPlacement::kMinHeight ||
          o.width > kMaxSide || o.height > kMaxSide)
        return bad();
    } else if (a == "--lang") {
      if (eng::Strings::IndexOf(v) < 0) return bad();
      o.lang = v;
    }
    else if (a == "--frames" || a == "--seed") {
      // Digits only: strtoll alone would take " 5" and "+5" but not "5 ".
      if (v.empty() || v.size() > 19 || v.find_first_not_of("0123456789") != std::string::npos) return bad();
      char* end = nullptr;
      const long long n = std::strtoll(v.c_str(), &end, 10);
      if (!end || *end || n < 0) return bad();
      if (a == "--frames") {
        o.frames = n;
      } else {
        if (static_cast<unsigned long long>(n) > std::numeric_limits<unsigned>::max()) return bad();
        o.seeded = true;
        o.seed = static_cast<unsigned>(n);
      }
    } else {
      // Listed above but not handled here.
      std::fprintf(stderr, "glamstudio: option %s is not implemented\n", spec->name);
      return Parse::Error;
    }
  }
  return Parse::Run;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  switch (ParseArgs(argc, argv, opt)) {
    case Parse::Run: break;
    case Parse::Exit: return 0;
    case Parse::Error:
      PrintUsage(stderr);
      std::fprintf(stderr, "Try 'glamstudio --help' for the options.\n");
      return 2;
  }
  // The data folder first, so a log inside a fresh --data-dir can open.
  if (!opt.dataDir.empty()) eng::FileSystem::Get().MakeDirectories(opt.dataDir);
  if (!opt.logFile.empty() && !eng::Logger::OpenFile(opt.logFile)) return 2;
  // Next to the binary, then the installed share folder, unless --assets says otherwise.
  const std::string assets = opt.assets.empty() ? eng::DesktopPaths::FindAssets() : opt.assets;
  eng::Resources::SetRoot(assets);
  eng::Application::LoadConfig(assets + "/config.json");
  // The album and preferences: --data-dir, else the per-user data folder
  // (which asking for creates, so it is not asked for with --data-dir).
  if (opt.dataDir.empty()) {
    eng::DataFolder::SetDefaultPath(
        eng::DesktopPaths::UserDataFolder(eng::Application::companyName(), eng::Application::productName()));
  }
  eng::DataFolder::SetPath(opt.dataDir);
  // Screenshots: --gallery-dir, else the user's pictures folder.
  eng::Gallery::SetRoot(opt.galleryDir.empty() ? eng::DesktopPaths::PicturesFolder() : opt.galleryDir);

  // One game per data folder. A second window says so and ends; a second
  // headless run (scripts, tests) goes on, its writes merging with the other's.
  const eng::FileLock runLock = eng::DataFolder::TakeRunLock();
  if (runLock.state() == eng::FileLock::State::Busy) {
    const std::string text = "Glam Studio is already running with the data folder " + eng::DataFolder::Path() +
                             ". Close that copy first.";
    if (!opt.headless) {
      std::fprintf(stderr, "glamstudio: %s\n", text.c_str());
      eng::Desktop::ShowMessage(eng::Application::productName(), text);
      return 1;
    }
    eng::Log("Another copy of Glam Studio is using " + eng::DataFolder::Path() +
             "; the album and preferences are merged on every write");
  }
  // What saves cut short by a kill left behind.
  constexpr double kLeftoverAge = 60.0;
  eng::RemoveLeftovers(eng::DataFolder::Path(), eng::IsOurTemporaryName, kLeftoverAge);
  eng::Gallery::RemoveLeftovers("Pictures/" + eng::Application::productName(), kLeftoverAge);
  eng::Prefs::UseDataFolder();
  // The language: --lang for this run; else the stored choice; at a window's
  // first start the system's, which is then stored. A headless run never
  // reads the machine's locale, so scripts and tests get English unless they ask.
  if (!opt.lang.empty()) {
    eng::Strings::SetLanguage(opt.lang);
  } else if (opt.headless) {
    eng::Strings::UseStoredOrEnglish();
  } else {
    eng::Strings::ChooseAtStart(eng::Strings::SystemLocaleFromEnvironment());
  }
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
  dopt.width = opt.width;
  dopt.height = opt.height;
  dopt.assetDir = assets;
  dopt.audio = !opt.headless;
  dopt.title = eng::Application::productName();
  dopt.windowStateFile = "window.json";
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
  // A window opens addresses in the browser; a headless run only logs them.
  if (opt.headless) eng::Application::SetBackend(std::make_unique<eng::HeadlessApplication>());
  else eng::Application::SetBackend(std::make_unique<eng::DesktopApplication>());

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
    // SIGTERM or SIGINT end the run early, with a failing status.
    eng::ScriptRunner::CatchStopSignals();
    // One frame first, as a player sees the scene before she can tap it.
    engine.Step();
    const std::string label = opt.script.empty() ? "script" : opt.script;
    if (!commands.empty()) {
      const auto result = eng::ScriptRunner::Run(engine, commands, label, opt.frames < 0 ? -1 : opt.frames - 1);
      if (result.exitCode != 0) std::fprintf(stderr, "%s\n", result.message.c_str());
      status = result.exitCode;
    } else {
      const long long n = opt.frames < 0 ? 48 : opt.frames;
      for (long long i = 1; i < n && !engine.quitRequested() && eng::ScriptRunner::StopSignal() == 0; ++i)
        engine.Step();
      if (const int sig = eng::ScriptRunner::StopSignal()) {
        std::fprintf(stderr, "%s\n", eng::ScriptRunner::CutShortMessage("the run", sig).c_str());
        status = 128 + sig;
      }
    }
    // A scene that could not be loaded on the way is a failed run, even though
    // the game itself carried on in the scene it was in.
    for (const std::string& failure : eng::SceneManager::LoadFailures())
      std::fprintf(stderr, "glamstudio: scene %s\n", failure.c_str());
    if (status == 0 && !eng::SceneManager::LoadFailures().empty()) status = 1;
    engine.Shutdown();
  } else {
    eng::Desktop::Run(engine);
  }
  // The SDK thread stops before anything it could call back into goes away.
  eng::ads::AdsSimulation::Reset();
  eng::Logger::CloseFile();
  return status;
}
