/*
 * Forwards exit and open-address requests to one replaceable bridge, by default the desktop one,
 * which hands them to Application. ScopedPlatformBridge swaps in a recorder and puts the earlier
 * bridge back at the end of its scope.
 */
#include "platform/services/PlatformBridge.h"

#include "platform/services/Application.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
std::unique_ptr<IPlatformBridge>& Current() {
  static std::unique_ptr<IPlatformBridge> bridge = std::make_unique<DesktopPlatformBridge>();
  return bridge;
}
}  // namespace

void DesktopPlatformBridge::SystemExit(int status) {
  // The desktop game leaves through its frame loop, which saves and cleans up;
  // the process status stays 0 whatever was asked.
  if (status != 0) Log("SystemExit(" + std::to_string(status) + "): quitting normally");
  Application::Quit();
}

void DesktopPlatformBridge::StartViewIntent(const std::string& url) { Application::OpenURL(url); }

void PlatformBridge::SystemExit(int status) { Current()->SystemExit(status); }

void PlatformBridge::StartViewIntent(const std::string& url) { Current()->StartViewIntent(url); }

std::unique_ptr<IPlatformBridge> PlatformBridge::SetBackend(std::unique_ptr<IPlatformBridge> bridge) {
  if (!bridge) bridge = std::make_unique<DesktopPlatformBridge>();
  // After the swap `bridge` holds the former one, which passes to the caller.
  std::swap(bridge, Current());
  return bridge;
}

ScopedPlatformBridge::ScopedPlatformBridge() {
  auto recorder = std::make_unique<RecordingPlatformBridge>();
  // Taken before the move empties `recorder`. The pointer stays valid only while this bridge is
  // installed, so nested scopes must end in reverse order.
  recorder_ = recorder.get();
  previous_ = PlatformBridge::SetBackend(std::move(recorder));
}

ScopedPlatformBridge::~ScopedPlatformBridge() { PlatformBridge::SetBackend(std::move(previous_)); }

}  // namespace eng
