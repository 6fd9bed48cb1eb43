#pragma once
#include "engine/render/PlatformParts.h"

// The browser's backend: the SDL backend compiled for the page, with the page's own ways to open an
// address (a new tab), to vibrate, and to keep the store (IndexedDB under DATA_DIR).
namespace WebBackend {
inline constexpr const char* FONT_DIR = "/fonts";  // preloaded with the page
inline constexpr const char* DATA_DIR = "/data";   // the store's folder, mounted on IndexedDB before main

PlatformParts Open(const PlatformOptions& options);

// Writes the store's folder back to IndexedDB when a file in it changed since the last write and at
// least a second has passed (or at once with force); the write itself finishes in the browser.
void SyncStore(bool force);
}  // namespace WebBackend
