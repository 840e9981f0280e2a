/* The smallest SDL page built with the same toolchain, to set the game's time
   to its first frame beside: one window surface filled and shown. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Window* window;
static int frames;

static void Step(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_Surface* s = SDL_GetWindowSurface(window);
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 0x2a, 0x16, 0x30));
  SDL_UpdateWindowSurface(window);
  if (++frames == 1) EM_ASM({ if (Module.gsFirstFrame) Module.gsFirstFrame(); });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  window = SDL_CreateWindow("bare", 0, 0, 360, 640, 0);
  if (!window) return 1;
  emscripten_set_main_loop(Step, 24, 1);
  return 0;
}
