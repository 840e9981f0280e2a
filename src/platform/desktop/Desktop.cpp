#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

// SDL and its libraries are process-wide; two desktops would shut each other down.
bool g_live = false;

constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;

class SdlDesktop final : public Desktop {
 public:
  SdlDesktop() { g_live = true; }
  ~SdlDesktop() override;
  SdlDesktop(const SdlDesktop&) = delete;
  SdlDesktop& operator=(const SdlDesktop&) = delete;

  bool Init(const DesktopOptions& options, std::string& error);
  Renderer* renderer() override { return renderer_.get(); }
  void PollEvents(Engine& engine) override;
  void SetWindowSize(int width, int height) override;
  void OpenAudioNow() override;

 private:
  void OpenAudio(bool later);
  void OnWindowEvent(const SDL_WindowEvent& e, Engine& engine);
  // Tab, Return, Space, the arrows and Ctrl+Z / Ctrl+Y as engine key presses.
  void OnKey(const SDL_KeyboardEvent& e, Engine& engine);
  // A mouse position (window coordinates) on the reference canvas.
  Vec2 FromWindow(int x, int y) const;
  // A touch position (0..1 of the window) on the reference canvas.
  Vec2 FromTouch(float x, float y) const;
  void UpdateSize();
  // Opens the window where it was last, else fitted to the display.
  bool OpenWindow(const DesktopOptions& options, std::string& error);
  void SetIcon(const std::string& assetDir);
  void ToggleFullscreen();
  // Notes the windowed rectangle after a move or resize.
  void TrackWindow();
  void SaveWindowState();

  bool sdl_ = false;
  bool img_ = false;
  bool ttf_ = false;
  bool audioSystem_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::string windowStateFile_;
  WindowState windowState_;
  bool windowStateChanged_ = false;
};

SdlDesktop::~SdlDesktop() {
  SaveWindowState();
  if (AudioDevice::current == audio_.get()) AudioDevice::current = nullptr;
  // Textures, then the renderer, then what it draws on; then the libraries.
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  audio_.reset();  // Mix_CloseAudio
  if (audioSystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (ttf_) TTF_Quit();
  if (img_) IMG_Quit();
  if (sdl_) SDL_Quit();
  g_live = false;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool WindowDriverWanted(const char* driver) {
  if (driver == nullptr) return false;
  if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return true;
  // Only when asked for by name (tests, a deliberately invisible run).
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
}

namespace {

bool SdlDesktop::Init(const DesktopOptions& options, std::string& error) {
  if (options.width < 0 || options.height < 0 || (options.width == 0) != (options.height == 0)) {
    error = "window size must be positive, or 0 x 0 to fit the screen";
    return false;
  }
  // Headless needs no video driver at all: the canvas is a plain surface.
  const Uint32 systems = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    if (!options.headless && !HasDisplay()) error = std::string(kNoDisplay) + " (" + error + ")";
    return false;
  }
  sdl_ = true;
  if (!options.headless && !WindowDriverWanted(SDL_GetCurrentVideoDriver())) {
    // Without a display SDL falls back to drivers that show nothing: the
    // game would run unseen and look hung.
    error = kNoDisplay;
    return false;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("cannot start SDL_image: ") + IMG_GetError();
    return false;
  }
  img_ = true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ttf_ = true;

  int w = options.width;
  int h = options.height;
  SdlRenderer::Screen screen = SdlRenderer::Screen::Surface;
  if (options.headless) {
    if (w == 0) {
      w = kHeadlessWidth;
      h = kHeadlessHeight;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
      error = std::string("cannot make the off-screen canvas: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    // The engine's clock paces frames; vsync would only add a second wait.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!OpenWindow(options, error)) return false;
    // Frames are mostly still or change in small rectangles: drawn in
    // software onto the window's own pixels (the system's, not a GL texture),
    // only the damage is sent to the screen, and no GL driver is loaded.
    // SDL_RENDER_DRIVER (opengl, opengles2, ...) asks for the GPU instead.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool gpu = driver && *driver && SDL_strcasecmp(driver, "software") != 0;
    if (!gpu) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (sdlRenderer_) {
        screen = SdlRenderer::Screen::WindowSurface;
      } else {
        Log(std::string("Desktop: cannot draw on the window's surface, trying the GPU: ") + SDL_GetError());
      }
    }
    if (!sdlRenderer_) {
      screen = SdlRenderer::Screen::Window;
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!sdlRenderer_) {
        Log(std::string("Desktop: no accelerated renderer, drawing in software: ") + SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      }
    }
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  }
  if (!sdlRenderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h, options.assetDir + "/fonts", screen, surface_);
  if (options.showFrame && screen == SdlRenderer::Screen::WindowSurface) {
    renderer_->SetPresenter([show = options.showFrame, flat = std::vector<int>()](
                                SDL_Surface& s, const SDL_Rect* rects, int count) mutable {
      // Bytes R, G, B, unused: what the host takes; any other layout goes through SDL.
      if (s.format->format != SDL_PIXELFORMAT_BGR888 || s.pitch != s.w * 4 || SDL_MUSTLOCK(&s)) return false;
      flat.clear();
      for (int i = 0; i < count; ++i) flat.insert(flat.end(), {rects[i].x, rects[i].y, rects[i].w, rects[i].h});
      HostFrame f;
      f.pixels = static_cast<std::uint8_t*>(s.pixels);
      f.width = s.w;
      f.height = s.h;
      f.pitch = s.pitch;
      f.rects = flat.empty() ? nullptr : flat.data();
      f.rectCount = count;
      show(f);
      return true;
    });
  }
  if (options.audio) OpenAudio(options.audioLater);
  return true;
}

bool SdlDesktop::OpenWindow(const DesktopOptions& options, std::string& error) {
  std::vector<WindowRect> usable;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) usable.push_back({r.x, r.y, r.w, r.h});
  }
  if (usable.empty()) usable.push_back({0, 0, 1280, 800});  // the driver does not say; a small laptop

  windowStateFile_ = options.windowStateFile;
  std::optional<WindowState> saved;
  if (!windowStateFile_.empty()) {
    if (const auto text = DataFolder::ReadAll(windowStateFile_)) saved = WindowPlacement::FromText(*text);
  }
  WindowRect rect;
  if (options.width > 0) {
    // An explicit size, centred on the first display.
    rect = {usable[0].x + (usable[0].w - options.width) / 2, usable[0].y + (usable[0].h - options.height) / 2,
            options.width, options.height};
  } else if (saved && WindowPlacement::FitsSomeDisplay(saved->rect, usable)) {
    rect = saved->rect;
  } else {
    // A remembered window that no longer fits (a smaller screen now) is fitted again.
    rect = WindowPlacement::FitPortrait(usable[0], static_cast<int>(kReferenceWidth),
                                        static_cast<int>(kReferenceHeight));
  }
  windowState_.rect = rect;
  windowState_.fullscreen = saved && saved->fullscreen && options.width == 0;

  Uint32 flags = options.hostSized ? 0 : SDL_WINDOW_RESIZABLE;
  if (windowState_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.w, rect.h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
  SetIcon(options.assetDir);
  return true;
}

void SdlDesktop::SetIcon(const std::string& assetDir) {
#if defined(__EMSCRIPTEN__)
  // A page has its own icons (the manifest's); SDL_image's every-format loader stays out of the code.
  (void)assetDir;
#else
  const std::string path = assetDir + "/icons/glamstudio-128.png";
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    Log("Desktop: no window icon (" + path + ")");
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
#endif
}

void SdlDesktop::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log(std::string("Desktop: cannot change full screen: ") + SDL_GetError());
    return;
  }
  windowState_.fullscreen = !full;
  windowStateChanged_ = true;
  if (full) {
    // Back to the window it was, which not every video driver restores itself.
    const WindowRect& r = windowState_.rect;
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
  }
  UpdateSize();
}

void SdlDesktop::TrackWindow() {
  if (!window_) return;
  // Only the plain windowed rectangle is worth coming back to.
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  if (r == windowState_.rect) return;
  windowState_.rect = r;
  windowStateChanged_ = true;
}

void SdlDesktop::SaveWindowState() {
  if (!window_ || windowStateFile_.empty()) return;
  TrackWindow();  // not every driver reports each move
  if (!windowStateChanged_) return;
  if (DataFolder::WriteAtomic(windowStateFile_, WindowPlacement::ToText(windowState_))) windowStateChanged_ = false;
}

void SdlDesktop::OpenAudio(bool later) {
  if (later) {
    // Installed now, so that the first scene's music is asked of it and starts at OpenAudioNow.
    audio_ = SdlAudio::Later();
    AudioDevice::current = audio_.get();
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
    return;
  }
  audioSystem_ = true;
  audio_ = SdlAudio::Open();
  if (audio_) AudioDevice::current = audio_.get();
}

void SdlDesktop::OpenAudioNow() {
  if (!audio_ || audio_->isOpen()) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
  } else {
    audioSystem_ = true;
    if (audio_->OpenNow()) return;
  }
  // Silent from here on, as a start without a device is.
  if (AudioDevice::current == audio_.get()) AudioDevice::current = nullptr;
  audio_.reset();
}

void SdlDesktop::UpdateSize() {
  int w = 0;
  int h = 0;
  // The output size is that of the current target; ask with the window itself as target.
  SDL_Texture* target = SDL_GetRenderTarget(sdlRenderer_);
  SDL_SetRenderTarget(sdlRenderer_, nullptr);
  const bool known = SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0;
  SDL_SetRenderTarget(sdlRenderer_, target);
  if (known) renderer_->Resize(w, h);
}

void SdlDesktop::SetWindowSize(int width, int height) {
  if (!window_ || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(window_, width, height);
  UpdateSize();
}

Vec2 SdlDesktop::FromWindow(int x, int y) const {
  // Window coordinates differ from pixels on high-density screens.
  const Vec2 screen = renderer_->ScreenSize();
  float px = static_cast<float>(x);
  float py = static_cast<float>(y);
  if (window_) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      px *= screen.x / static_cast<float>(ww);
      py *= screen.y / static_cast<float>(wh);
    }
  }
  return renderer_->ScreenToReference({px, py});
}

Vec2 SdlDesktop::FromTouch(float x, float y) const {
  const Vec2 screen = renderer_->ScreenSize();
  return renderer_->ScreenToReference({x * screen.x, y * screen.y});
}

void SdlDesktop::OnWindowEvent(const SDL_WindowEvent& e, Engine& engine) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: engine.PushEvent({InputEvent::Type::Quit, {}}); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.PushEvent({InputEvent::Type::FocusGained, {}}); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine.PushEvent({InputEvent::Type::FocusLost, {}}); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateSize();
      TrackWindow();
      break;
    case SDL_WINDOWEVENT_MOVED: TrackWindow(); break;
    case SDL_WINDOWEVENT_EXPOSED: renderer_->Invalidate(); break;
    default: break;
  }
}

void SdlDesktop::OnKey(const SDL_KeyboardEvent& e, Engine& engine) {
  Key key = Key::Escape;
  switch (e.keysym.sym) {
    case SDLK_TAB: key = Key::Tab; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; break;
    case SDLK_SPACE: key = Key::Space; break;
    case SDLK_UP: key = Key::Up; break;
    case SDLK_DOWN: key = Key::Down; break;
    case SDLK_LEFT: key = Key::Left; break;
    case SDLK_RIGHT: key = Key::Right; break;
    case SDLK_z: key = Key::Z; break;
    case SDLK_y: key = Key::Y; break;
    default: return;
  }
  // A held key presses a button once; moving the focus and undoing may repeat.
  if (e.repeat && (key == Key::Return || key == Key::Space)) return;
  std::uint8_t mods = kNoMods;
  if (e.keysym.mod & KMOD_SHIFT) mods |= kShift;
  if (e.keysym.mod & KMOD_CTRL) mods |= kCtrl;
  engine.PushEvent(InputEvent::KeyPress(key, mods));
}

void SdlDesktop::PollEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.PushEvent({InputEvent::Type::Quit, {}}); break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window, engine); break;
      case SDL_RENDER_DEVICE_RESET: renderer_->DropTextures(); break;
      case SDL_RENDER_TARGETS_RESET: renderer_->Invalidate(); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          engine.PushEvent({InputEvent::Type::Back, {}});
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        OnKey(e.key, engine);
        break;
      // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          engine.PushEvent({InputEvent::Type::PointerDown, FromWindow(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
          engine.PushEvent({InputEvent::Type::PointerMove, FromWindow(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = false;
          engine.PushEvent({InputEvent::Type::PointerUp, FromWindow(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          int x = 0;
          int y = 0;
          SDL_GetMouseState(&x, &y);
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
          engine.PushEvent({InputEvent::Type::Scroll, FromWindow(x, y), {e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
        }
        break;
      // One finger drives the pointer; others are ignored until it lifts.
      case SDL_FINGERDOWN:
        if (!fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          engine.PushEvent({InputEvent::Type::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y)});
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_)
          engine.PushEvent({InputEvent::Type::PointerMove, FromTouch(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
          fingerDown_ = false;
          engine.PushEvent({InputEvent::Type::PointerUp, FromTouch(e.tfinger.x, e.tfinger.y)});
        }
        break;
      default: break;
    }
  }
}

}  // namespace

void Desktop::ShowMessage(const std::string& title, const std::string& text) {
  // Works before SDL is started; without a display it only fails, quietly.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) != 0)
    Log(std::string("Desktop: no message window: ") + SDL_GetError());
}

std::unique_ptr<Desktop> Desktop::Create(const DesktopOptions& options, std::string& error) {
  if (g_live) {
    error = "a desktop is already running";
    return nullptr;
  }
  auto desktop = std::make_unique<SdlDesktop>();
  if (!desktop->Init(options, error)) return nullptr;
  return desktop;
}

void Desktop::Run(Engine& engine) {
  while (!engine.quitRequested()) {
    engine.Step();
    if (!engine.quitRequested()) engine.WaitForNextFrame();
  }
  engine.Shutdown();
}

}  // namespace eng
