// AdsSimulation: how the simulated ad network behaves, and what it has seen.
//
// Knobs (assets/config.json "ads.simulation", or the headless runner's
// --ads "fill=1,latency=0.3,showfail=0"):
//   fill      share of requests that are filled (0..1); the rest fail with "No fill."
//   latency   seconds from a request (or Initialize) to its answer
//   showfail  share of shows that fail with "The ad could not be shown."
//   reward    seconds a rewarded ad plays before it can be closed
//   seed      the simulation's own random numbers (fill and show draws)
// The draws are made on the main thread when a request or show is made, so a
// run with the same script and seed gets the same answers.
//
// Clock. In Game mode (the headless runner, tests) latencies count in game
// time: the engine publishes each frame's time with OnFrameStart, and the SDK
// thread raises every event that is due by then before the frame goes on, so
// a run is deterministic. In Real mode (a window) the SDK thread raises events
// whenever they are due, while frames run. Frame mode has no thread at all:
// OnFrameStart itself raises, on the main thread, every event due by the
// frame's game time (for a host that cannot block or start threads, such as
// a browser page).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Renderer;
}

namespace eng::ads {

enum class AdsClock : std::uint8_t { Game, Real, Frame };

struct AdsConfig {
  double fill = 1.0;
  double latency = 0.3;
  double showFail = 0.0;
  double rewardSeconds = 5.0;
  std::uint32_t seed = 1;
  AdsClock clock = AdsClock::Game;
};

struct RecordedRequest {
  std::string kind;  // "banner", "interstitial", "rewarded"
  std::string unit;
  bool childDirected = false;
  std::string maxAdContentRating;
  std::vector<std::pair<std::string, std::string>> extras;
};

class AdsSimulation {
 public:
  // Replaces the configuration; events already on their way keep their times.
  static void Configure(const AdsConfig& config);
  static AdsConfig Config();
  // Reads "ads.simulation" from the application's configuration over `base`
  // (wrong-typed or out-of-range values are logged and skipped).
  static AdsConfig FromApplicationConfig(AdsConfig base);
  // "fill=1,latency=0.3,showfail=0" over `config`; false with a message on a
  // key it does not know or a value out of range.
  static bool ParseOptions(std::string_view text, AdsConfig& config, std::string& error);

  // Engine hooks, main thread. OnFrameStart publishes the frame's game time
  // and (Game clock) waits until the SDK thread has raised every event due by
  // then; it also runs the rewarded countdown, and while a full-screen ad is
  // up it takes the back key (closing the ad when it may be closed). The screen size (pixels) sets
  // the banner's height. DrawScreenLayer draws the test
  // ads over everything the frame drew, the game's OnGUI included.
  static void OnFrameStart(double gameTime, float screenWidth, float screenHeight);
  static void DrawScreenLayer(Renderer& renderer);

  // What the network was asked for, oldest first.
  static std::vector<RecordedRequest> Requests();
  static void ClearRequests();
  // A loaded, shown and live banner view is on screen (and no full-screen ad
  // covers it).
  static bool BannerVisible();
  // "none", "interstitial" or "rewarded".
  static std::string FullScreen();
  // What the close button does: closes the full-screen ad (not a rewarded one
  // whose countdown is still running). False when there was nothing to close.
  static bool CloseFullScreen();
  // Events waiting to be raised (tests).
  static std::size_t PendingEvents();

  // Stops the SDK thread, drops every event on its way, the request log, the
  // full-screen ad and the initialisation; the configuration goes back to the
  // defaults. For tests and the end of the process.
  static void Reset();
};

// For tests: a fresh simulation with `config` for the scope, reset again at its end.
class ScopedAdsSimulation {
 public:
  explicit ScopedAdsSimulation(const AdsConfig& config = {});
  ~ScopedAdsSimulation();
  ScopedAdsSimulation(const ScopedAdsSimulation&) = delete;
  ScopedAdsSimulation& operator=(const ScopedAdsSimulation&) = delete;
};

}  // namespace eng::ads
