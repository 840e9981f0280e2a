// The headless desktop every drawing benchmark starts from: the build's assets,
// no sound device, the software renderer and an engine on the virtual clock.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/resources/Resources.h"

struct HeadlessDesktop {
  std::unique_ptr<eng::Desktop> desktop;
  eng::SdlRenderer* renderer = nullptr;
  std::unique_ptr<eng::Engine> engine;

  // False (and the benchmark skipped with the reason) when no desktop can be made.
  bool Open(benchmark::State& state) {
    eng::Resources::SetRoot(GS_TEST_ASSET_DIR);  // wherever the benchmark is started from
    eng::DesktopOptions o;
    o.headless = true;
    o.audio = false;
    o.assetDir = GS_TEST_ASSET_DIR;
    std::string error;
    desktop = eng::Desktop::Create(o, error);
    if (!desktop) {
      state.SkipWithError(error.c_str());
      return false;
    }
    renderer = static_cast<eng::SdlRenderer*>(desktop->renderer());
    engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>(), renderer);
    return true;
  }
};
