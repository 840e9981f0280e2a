// Desktop: the SDL2 backend behind the engine — window or off-screen canvas,
// renderer, text, input events and audio.
//
// The window is resizable (the canvas is letterboxed at every size), F11
// toggles full screen, and it carries the game's icon (assets/icons).
//
// With headless set there is no window: drawing goes to an off-screen canvas of
// the window's size through SDL's software renderer, so screenshots of
// headless runs show exactly what a window would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;
class Renderer;

// A frame the host shows itself (a browser page's canvas): the screen's
// pixels, 4 bytes each, R, G, B and an unused byte in memory order, `pitch`
// bytes a row; and the rectangles that changed, x, y, w, h each (none: all).
struct HostFrame {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  const int* rects = nullptr;
  int rectCount = 0;
};

struct DesktopOptions {
  bool headless = false;
  // Size in pixels; the 1080 x 1920 canvas is scaled into it. 0 x 0: headless
  // runs take 540 x 960, a window the largest portrait size that fits the
  // display's usable area with a margin (or the remembered size, see below).
  int width = 0;
  int height = 0;
  // A window keeps its size, position and full-screen state in this file of
  // the data folder between runs ("" keeps nothing).
  std::string windowStateFile;
  std::string title = "Glam Studio";
  std::string assetDir = "assets";
  // The window keeps the size it is given, changed only by SetWindowSize: a
  // browser page sizes its canvas in device pixels itself.
  bool hostSized = false;
  // Open the sound device. Headless runs leave it off: a real device plays in
  // wall-clock time, which would make virtual-time runs depend on the machine.
  bool audio = true;
  // Open it only at OpenAudioNow() (a browser page, after its first frame);
  // the music asked for until then starts there.
  bool audioLater = false;
  // Shows each software frame instead of SDL's own window update, when the
  // window's pixels are laid out as HostFrame says (else SDL shows them).
  std::function<void(const HostFrame&)> showFrame;
};

inline constexpr const char* kNoDisplay = "no display; use --headless";

// False for SDL's invisible video drivers ("offscreen", "dummy") unless
// SDL_VIDEODRIVER names them: a window start must show a window.
bool WindowDriverWanted(const char* driver);

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Starts SDL and its libraries; nullptr with a message in error on failure.
  // A window start without a display fails with kNoDisplay.
  static std::unique_ptr<Desktop> Create(const DesktopOptions& options, std::string& error);
  // A message window for the player, outside the game's own window.
  static void ShowMessage(const std::string& title, const std::string& text);

  virtual Renderer* renderer() = 0;
  // Turns pending window and input events into engine events.
  virtual void PollEvents(Engine& engine) = 0;
  // A new size in pixels for the window (hostSized); the canvas follows it.
  virtual void SetWindowSize(int width, int height) = 0;
  // Opens the sound device an audioLater start left closed (once; no-op otherwise).
  virtual void OpenAudioNow() = 0;

  // The window's loop: one engine step, then a sleep until the next frame is
  // due, until quit is asked for; then the quit callbacks run.
  static void Run(Engine& engine);
};

}  // namespace eng
