/* The floor for start-up: an SDL2 window with a renderer, one cleared frame shown, then exit.
 * With PELMORA_LAUNCH_NS (the launcher's CLOCK_REALTIME in ns) it prints how long after launch the
 * frame was shown and, on exit, when the last frame ended, the way pelmora does. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char** argv) {
  int w = argc > 2 ? atoi(argv[1]) : 540, h = argc > 2 ? atoi(argv[2]) : 960;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : NULL;
  if (!r) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PumpEvents();
  SDL_SetRenderDrawColor(r, 40, 30, 90, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  const char* launch = getenv("PELMORA_LAUNCH_NS");
  if (launch) {
    long long t = now_ns();
    fprintf(stderr, "first frame shown %.1f ms after launch\n", (double)(t - atoll(launch)) / 1e6);
    fprintf(stderr, "last frame ended at %lld ns\n", t);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
