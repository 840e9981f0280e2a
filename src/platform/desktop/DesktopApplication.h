// DesktopApplication: the desktop's application backend. Opens addresses with
// xdg-open (started directly, never through a shell, and reaped without waiting
// for the browser), quits through the engine's quit handler, and reports a
// local network.
#pragma once

#include <string>

#include "platform/services/Application.h"

namespace eng {

class DesktopApplication : public HeadlessApplication {
 public:
  // `opener` is the program given the address as its only argument.
  explicit DesktopApplication(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool OpenURL(const std::string& url) override;

 private:
  std::string opener_;
};

}  // namespace eng
