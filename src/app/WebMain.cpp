// The page's entry point: the options from the address's query, checked as the command line checks
// them, then the game a frame at a time between the browser's frames, with hooks for the page's tests.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ObjectLocator.h"
#include "app/SceneDump.h"
#include "app/WebQuery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Window.h"

namespace {
App* game = nullptr;
bool gameShown = false;

std::string PageText(const char* script) {
  char* text = emscripten_run_script_string(script);
  return text ? text : "";
}

void Fail(const std::string& message) {
  std::fputs((message + "\n").c_str(), stderr);
  EM_ASM({ if (typeof Module.onPelmoraError === "function") Module.onPelmoraError(UTF8ToString($0)); },
         message.c_str());
}

// The first frame of the game itself: the loading screen is gone.
bool LoadingGone() {
  SceneObject* loading = game->engine()->scene().Find("Loading");
  return !loading || !loading->ActiveInHierarchy();
}

void Tick() {
  const double start = emscripten_get_now();
  if (!game->Step()) {
    emscripten_cancel_main_loop();
    int code = game->End();
    Log::Info("the game ended with code " + std::to_string(code));
    Platform::KeepStore(true);
    return;
  }
  Platform::KeepStore(false);
  // A measuring page sets Module.pelmoraFrameTimes = [] to get each frame's milliseconds in the game.
  EM_ASM({ if (Module.pelmoraFrameTimes) Module.pelmoraFrameTimes.push($0); }, emscripten_get_now() - start);
  if (!gameShown && LoadingGone()) {
    gameShown = true;
    EM_ASM({
      Module.pelmoraGameReadyAt = performance.now();
      if (typeof Module.onPelmoraGameReady === "function") Module.onPelmoraGameReady();
    });
  }
}
}  // namespace

extern "C" {
// The same text as --dump-scene writes; empty before the scene is built.
EMSCRIPTEN_KEEPALIVE const char* pelmora_dump_scene() {
  static std::string text;
  text.clear();
  if (game && game->engine())
    text = SceneDump::ToJson(game->engine()->scene())
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  return text.c_str();
}

// The same text as --prefs-dump: what the store holds now.
EMSCRIPTEN_KEEPALIVE const char* pelmora_prefs_dump() {
  static std::string text;
  PreferenceStore* store = PreferenceStore::Current();
  text = store ? store->DumpJson() + "\n" : "";
  return text.c_str();
}

// A UI object's rectangle in window coordinates, with the window's size, as JSON; "null" when it is not
// on the screen. The page scales it to its canvas's CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* pelmora_locate(const char* path) {
  static std::string text;
  text = "null";
  Window* window = game ? game->window() : nullptr;
  if (!window || !game->engine() || !path) return text.c_str();
  std::optional<Rect> r = ObjectLocator::ScreenRect(game->engine()->scene(), path);
  if (!r) return text.c_str();
  // The window shows the canvas letterboxed: its mapping is one scale and one offset, read back here.
  const Vec2 size = window->Size(), mid = size * 0.5f;
  const Vec2 a = window->ToCanvas(mid), b = window->ToCanvas(mid + Vec2{1, 1});
  const Vec2 perPixel = b - a;
  if (perPixel.x <= 0 || perPixel.y <= 0) return text.c_str();
  auto toWindow = [&](Vec2 c) { return Vec2{mid.x + (c.x - a.x) / perPixel.x, mid.y + (c.y - a.y) / perPixel.y}; };
  const Vec2 lo = toWindow({r->x, r->y}), hi = toWindow({r->x + r->w, r->y + r->h});
  nlohmann::json out = {{"x", lo.x}, {"y", lo.y}, {"w", hi.x - lo.x}, {"h", hi.y - lo.y},
                        {"windowW", size.x}, {"windowH", size.y}};
  text = out.dump();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double pelmora_frames() { return game ? double(game->framesRun()) : 0; }

// The page is being hidden or closed: the store's last changes go to the browser's storage now.
EMSCRIPTEN_KEEPALIVE void pelmora_store_flush() {
  if (PreferenceStore* store = PreferenceStore::Current()) store->Commit();
  Platform::KeepStore(true);
}
}

int main() {
  EM_ASM({ Module.pelmoraMainAt = performance.now(); });  // the start's stages, for measuring pages
  WebQuery::Page page;
  page.query = PageText("location.search");
  page.location = PageText("location.href");
  page.browserLanguage = PageText("navigator.language || ''");
  WebQuery::Arguments args = WebQuery::ToArguments(page, Platform::StoreDir());
  if (!args.error.empty()) {
    Fail(args.error);
    return 1;
  }
  if (!args.locale.empty()) {
    // What the desktop reads its system language from, when no lookup service is set.
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", args.locale.c_str(), 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args.argv) argv.push_back(a.c_str());
  CommandLineOptions options;
  CommandLine::Result parsed = CommandLine::Parse(int(argv.size()), argv.data(), options);
  if (!parsed.run) {
    Fail(parsed.err.empty() ? parsed.out : parsed.err);
    return parsed.exitCode;
  }
  game = new App(std::move(options));  // lives as long as the page
  if (!game->Begin()) {
    Fail("The game could not start; the console says why");
    return 1;
  }
  EM_ASM({ Module.pelmoraStartedAt = performance.now(); });
  emscripten_set_main_loop(&Tick, 0, 0);  // the browser's frames pace the game
  return 0;
}
