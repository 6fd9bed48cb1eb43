#include "engine/platform/web/WebBackend.h"

#include <emscripten.h>
#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Vibration.h"
#include "engine/io/OpenUrl.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace {
using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds STORE_SYNC_GAP{1000};

// The newest change among the store's files: a commit shows as a later time or another size.
long long StoreStamp() {
  namespace fs = std::filesystem;
  std::error_code ec;
  long long stamp = 0;
  for (fs::directory_iterator it(WebBackend::DATA_DIR, ec), end; !ec && it != end; it.increment(ec)) {
    auto t = fs::last_write_time(it->path(), ec);
    if (ec) continue;
    long long size = it->is_regular_file(ec) ? static_cast<long long>(it->file_size(ec)) : 0;
    stamp += t.time_since_epoch().count() + size;
  }
  return stamp;
}
}  // namespace

PlatformParts WebBackend::Open(const PlatformOptions& options) {
  // The keys go to the canvas only, so the page's other controls keep theirs.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  OpenUrl::SetLauncher([](const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; },
                      argv.back().c_str()) != 0;  // null when the browser blocked the new tab
  });
  Vibration::SetHandler([](int ms) {
    EM_ASM({ if (typeof window.pelmoraVibrate === "function") window.pelmoraVibrate($0); }, ms);
  });
  PlatformOptions o = options;
  o.offscreen = false;  // the page's canvas is the window
  return SdlBackend::Open(o);
}

void WebBackend::SyncStore(bool force) {
  static long long synced = 0;
  static SteadyClock::time_point last{};
  SteadyClock::time_point now = SteadyClock::now();
  if (!force && now - last < STORE_SYNC_GAP) return;
  long long stamp = StoreStamp();
  if (stamp == synced && !force) return;
  synced = stamp;
  last = now;
  EM_ASM({
    if (Module.pelmoraSyncing) { Module.pelmoraSyncAgain = true; return; }
    Module.pelmoraSyncing = true;
    const done = (err) => {
      Module.pelmoraSyncing = false;
      if (err) console.warn("store: cannot write to the browser's storage: " + err);
      if (Module.pelmoraSyncAgain) { Module.pelmoraSyncAgain = false; Module.pelmoraSyncing = true; FS.syncfs(false, done); }
    };
    FS.syncfs(false, done);
  });
}
