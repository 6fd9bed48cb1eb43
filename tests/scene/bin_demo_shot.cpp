// Draws the demo scene with the SDL renderer and saves what it shows:
// demo_shot OUT.png [--frames N] [--size WxH] [--throw F,F,...] [--name TEXT] [--page N] [--spin N] [--sdl-audio]
// Prints the time from the start of main to the first frame shown, art and sounds included, and from
// the launch when DEMO_LAUNCH_NS holds the launcher's wall clock (date +%s%N) just before it started us.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <sstream>
#include <string>

#include "demo/DemoHarness.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Toggle.h"
#include "scene/demo/DemoController.h"

namespace {
// Returns the exit code 2, so main can return the call itself; 1 stands for a failed run.
int Usage() {
  std::fprintf(stderr,
               "usage: demo_shot OUT.png [--frames N] [--size WxH] [--throw F,F,...] [--name TEXT] [--page N] "
               "[--spin N] [--sdl-audio]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  auto t0 = std::chrono::steady_clock::now();
  // An option in first place means the output name was forgotten, so it is not taken as a file
  // name.
  if (argc < 2 || argv[1][0] == '-') return Usage();
  std::string out = argv[1];
  // -1 marks page and spin as not given, since 0 is a valid choice for both.
  int frames = 60, width = 540, height = 960, page = -1, spin = -1;
  std::set<int> throws;
  std::string name;
  bool sdlAudio = false;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the option's value. At the end of the line it yields "", which atoi reads as
    // 0, so a trailing --frames ends in the usage text.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--frames") frames = std::atoi(next());
    else if (a == "--size") std::sscanf(next(), "%dx%d", &width, &height);
    else if (a == "--name") name = next();
    else if (a == "--page") page = std::atoi(next());
    else if (a == "--spin") spin = std::atoi(next());
    else if (a == "--sdl-audio") sdlAudio = true;
    else if (a == "--throw") {
      // "5,20" throws before frames 5 and 20; a repeated number counts once.
      std::stringstream ss(next());
      std::string f;
      while (std::getline(ss, f, ',')) throws.insert(std::atoi(f.c_str()));
    } else return Usage();
  }
  if (frames < 1 || width < 16 || height < 16) return Usage();
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);

  // The dummy audio driver has to be in the environment before the platform opens; the 0 above
  // keeps a driver the caller has already chosen.
  PlatformOptions po;
  po.width = width;
  po.height = height;
  po.offscreen = true;
  // Without vsync the frames and the printed times do not wait for a display.
  po.vsync = false;
  po.audio = sdlAudio;
  PlatformParts platform = Platform::Open(po);
  if (!platform.renderer) {
    std::fprintf(stderr, "demo_shot: no renderer\n");
    return 1;
  }
  Renderer& renderer = *platform.renderer;
  std::unique_ptr<AudioBackend> audio = std::move(platform.audio);
  // Kept outside the block so that the harness, which uses the renderer through a pointer, is gone
  // before main returns.
  int code = 0;
  {
    auto since = [t0] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); };
    double opened = since();
    DemoHarness h(&renderer, std::move(audio));
    h.Build();
    double built = since();
    h.Frames(1);
    double firstMs = since();
    std::printf("demo_shot: first frame shown after %.1f ms (window and audio %.1f, scene with art and sounds %.1f, "
                "first frame %.1f; renderer %s)\n",
                firstMs, opened, built - opened, firstMs - built, renderer.Name().c_str());
    if (const char* launch = std::getenv("DEMO_LAUNCH_NS")) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      // The launcher's time is wall clock, so it is compared with CLOCK_REALTIME and not with t0.
      // A double is exact to some hundred nanoseconds at this size, plenty for a result in
      // milliseconds.
      double ns = double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::strtod(launch, nullptr);
      std::printf("demo_shot: first frame shown %.1f ms after launch\n", ns / 1e6);
    }

    // The controller must exist, whereas the name field, skins and spin toggles below are skipped
    // when their object is not found.
    auto* ctl = h.scene().Find("Demo")->GetComponent<DemoController>();
    if (!name.empty())
      if (SceneObject* f = h.scene().Find("Canvas/Panel/Name")) f->GetComponent<InputField>()->SetText(name);
    if (page >= 0)
      if (SceneObject* s = h.scene().Find("Canvas/Panel/Skins")) s->GetComponent<ScrollSnap>()->GoToPage(page);
    if (spin >= 0) {
      // Any number from 0 up picks a toggle by its remainder: 4 gives "Brisk".
      const char* names[] = {"Calm", "Brisk", "Wild"};
      if (SceneObject* t = h.scene().Find(std::string("Canvas/Panel/Spin/") + names[spin % 3]))
        t->GetComponent<Toggle>()->SetIsOn(true);
    }
    // Starts at 1 because the timed first frame has already run: 60 frames means 59 more here.
    for (int f = 1; f < frames; ++f) {
      if (throws.count(f)) ctl->Launch();
      h.Frames(1);
    }
    // A failed save sets the code instead of returning, so the run still ends through the normal
    // cleanup.
    if (!renderer.SaveScreenshot(out)) code = 1;
    else
      std::printf("demo_shot: wrote %s after %d frames (notes %d, hits %d)\n", out.c_str(), frames, ctl->notes(),
                  ctl->hits());
  }
  return code;
}
