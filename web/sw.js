// Keeps this build of the page and every file it loads, so the game starts with no network after one
// visit. The build writes its version (a hash of the files) and the file list in place of the two
// markers; a new build comes with a new cache, and the old one is deleted once the new one is active.
"use strict";
const VERSION = "@PELMORA_WEB_VERSION@";
const FILES = [/*@PELMORA_WEB_FILES@*/];
const CACHE = "pelmora-" + VERSION;
const PREFIX = "pelmora-";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // from the server, never from the browser's HTTP cache, which may hold the previous build
    await cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"})));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// Cache first, then the network, for this origin's reads; the page's address with any query
// (?language=ja) is the cached index.html. Everything else goes to the network untouched.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === "navigate" ? new URL("index.html", self.registration.scope).href : request;
    const cached = await cache.match(key, {ignoreSearch: true});
    return cached || fetch(request);
  })());
});
