#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/core/Engine.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/services/Log.h"

namespace eng {

namespace {

// SDL and its libraries are process-wide; two desktops would shut each other down.
bool g_live = false;

class SdlDesktop final : public Desktop {
 public:
  SdlDesktop() { g_live = true; }
  ~SdlDesktop() override;
  SdlDesktop(const SdlDesktop&) = delete;
  SdlDesktop& operator=(const SdlDesktop&) = delete;

  bool Init(const DesktopOptions& options, std::string& error);
  Renderer* renderer() override { return renderer_.get(); }
  void PollEvents(Engine& engine) override;

 private:
  void OpenAudio();
  void OnWindowEvent(const SDL_WindowEvent& e, Engine& engine);
  // A mouse position (window coordinates) on the reference canvas.
  Vec2 FromWindow(int x, int y) const;
  // A touch position (0..1 of the window) on the reference canvas.
  Vec2 FromTouch(float x, float y) const;
  void UpdateSize();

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
};

SdlDesktop::~SdlDesktop() {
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

bool SdlDesktop::Init(const DesktopOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "window size must be positive";
    return false;
  }
  // Headless needs no video driver at all: the canvas is a plain surface.
  const Uint32 systems = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdl_ = true;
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
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
      error = std::string("cannot make the off-screen canvas: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    // The engine's clock paces frames; vsync would only add a second wait.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) {
      Log(std::string("Desktop: no accelerated renderer, drawing in software: ") + SDL_GetError());
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    screen = SdlRenderer::Screen::Window;
  }
  if (!sdlRenderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h, options.assetDir + "/fonts", screen);
  if (options.audio) OpenAudio();
  return true;
}

void SdlDesktop::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
    return;
  }
  audioSystem_ = true;
  audio_ = SdlAudio::Open();
  if (audio_) AudioDevice::current = audio_.get();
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
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
    case SDL_WINDOWEVENT_EXPOSED: renderer_->Invalidate(); break;
    default: break;
  }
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

std::unique_ptr<Desktop> Desktop::Create(const DesktopOptions& options, std::string& error) {
  if (g_live) {
    error = "a desktop is already running";
    return nullptr;
  }
  auto desktop = std::make_unique<SdlDesktop>();
  if (!desktop->Init(options, error)) return nullptr;
  return desktop;
}

}  // namespace eng
