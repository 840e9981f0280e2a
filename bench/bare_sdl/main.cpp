// The smallest SDL program that does what the game's headless start does
// before its first frame: SDL with SDL_image and SDL_ttf, the software
// renderer on an off-screen canvas of the window's size, one picture decoded,
// drawn and presented. The cold-start benchmark runs it beside the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gs_bare_sdl PICTURE.png\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
  if (TTF_Init() != 0) return 1;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  SDL_Texture* picture = renderer ? IMG_LoadTexture(renderer, argv[1]) : nullptr;
  int status = 1;
  if (picture) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    status = 0;
  }
  if (picture) SDL_DestroyTexture(picture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (canvas) SDL_FreeSurface(canvas);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return status;
}
