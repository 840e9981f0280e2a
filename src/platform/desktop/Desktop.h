// Desktop: the SDL2 backend behind the engine — window or off-screen canvas,
// renderer, text, input events and audio.
//
// With headless set there is no window: drawing goes to an off-screen canvas of
// the window's size through SDL's software renderer, so screenshots of
// headless runs show exactly what a window would.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Engine;
class Renderer;

struct DesktopOptions {
  bool headless = false;
  int width = 540;   // window size in pixels; the 1080 x 1920 canvas is scaled into it
  int height = 960;
  std::string title = "Glam Studio";
  std::string assetDir = "assets";
  // Open the sound device. Headless runs leave it off: a real device plays in
  // wall-clock time, which would make virtual-time runs depend on the machine.
  bool audio = true;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Starts SDL and its libraries; nullptr with a message in error on failure.
  static std::unique_ptr<Desktop> Create(const DesktopOptions& options, std::string& error);

  virtual Renderer* renderer() = 0;
  // Turns pending window and input events into engine events.
  virtual void PollEvents(Engine& engine) = 0;
};

}  // namespace eng
