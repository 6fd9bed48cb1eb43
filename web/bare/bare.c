/* The floor for the page: an SDL2 canvas with a renderer that clears and draws one moving square a
 * frame, driven by the browser's frame loop. It leaves on window.bare what a test reads: the page time
 * of the first frame shown (ms since navigation), the frames drawn, and the last frame's work in ms. */
#include <SDL.h>
#include <emscripten.h>
#include <stdio.h>

static SDL_Renderer* renderer;
static int frames;

static void frame(void) {
  double start = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawColor(renderer, 40, 30, 90, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 230, 180, 60, 255);
  SDL_Rect square = {(frames * 4) % (w > 80 ? w - 80 : 1), h / 2 - 40, 80, 80};
  SDL_RenderFillRect(renderer, &square);
  SDL_RenderPresent(renderer);
  ++frames;
  double work = emscripten_get_now() - start;
  EM_ASM({
    const bare = window.bare || (window.bare = {firstFrameMs: performance.now()});
    bare.frames = $0;
    bare.frameMs = $1;
  }, frames, work);
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  renderer = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!renderer) {
    fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 1);  /* never returns: the browser calls frame once a display frame */
  return 0;
}
