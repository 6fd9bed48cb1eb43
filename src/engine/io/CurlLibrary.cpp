// libcurl is loaded when it is first called, not with the program: a game that reads its data from
// file:// addresses never maps it or its TLS stack. The functions the engine calls are defined here
// and forward to the library opened on first use; when it cannot be opened each fails as curl does
// when it cannot start (null handles, error codes), and the reason is logged once.
#define CURL_DISABLE_TYPECHECK  // the setopt and getinfo macros would hide the definitions below
#include "engine/io/CurlLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace {
// Debian's libcurl4 (the OpenSSL build) that the headers come from.
constexpr const char* LIBRARY = "libcurl.so.4";

struct Api {
  CURLcode (*global_init)(long);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*);
  const char* (*multi_strerror)(CURLMcode);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU*);
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned);
  CURLUcode (*url_get)(CURLU*, CURLUPart, char**, unsigned);
  const char* (*url_strerror)(CURLUcode);
  void (*free)(void*);
};

std::once_flag opened;
std::atomic<bool> loaded{false};
Api api{};

template <typename F>
bool Bind(void* lib, const char* name, F& slot) {
  slot = reinterpret_cast<F>(dlsym(lib, name));
  return slot != nullptr;
}

// The whole table, or nothing: a library without one of them is treated as missing.
const Api* Load() {
  std::call_once(opened, [] {
    void* lib = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      Log::Error(std::string("Http: cannot load ") + LIBRARY + " (" + (why ? why : "?") + "); network requests will fail");
      return;
    }
    Api a{};
    bool all = Bind(lib, "curl_global_init", a.global_init) && Bind(lib, "curl_multi_init", a.multi_init) &&
               Bind(lib, "curl_multi_cleanup", a.multi_cleanup) && Bind(lib, "curl_multi_add_handle", a.multi_add_handle) &&
               Bind(lib, "curl_multi_remove_handle", a.multi_remove_handle) &&
               Bind(lib, "curl_multi_perform", a.multi_perform) && Bind(lib, "curl_multi_info_read", a.multi_info_read) &&
               Bind(lib, "curl_multi_poll", a.multi_poll) && Bind(lib, "curl_multi_strerror", a.multi_strerror) &&
               Bind(lib, "curl_easy_init", a.easy_init) && Bind(lib, "curl_easy_cleanup", a.easy_cleanup) &&
               Bind(lib, "curl_easy_setopt", a.easy_setopt) && Bind(lib, "curl_easy_getinfo", a.easy_getinfo) &&
               Bind(lib, "curl_easy_strerror", a.easy_strerror) && Bind(lib, "curl_url", a.url) &&
               Bind(lib, "curl_url_cleanup", a.url_cleanup) && Bind(lib, "curl_url_set", a.url_set) &&
               Bind(lib, "curl_url_get", a.url_get) && Bind(lib, "curl_url_strerror", a.url_strerror) &&
               Bind(lib, "curl_free", a.free);
    if (!all) {
      Log::Error(std::string("Http: ") + LIBRARY + " lacks a function the game calls; network requests will fail");
      dlclose(lib);
      return;
    }
    // Before any other call, once for the process, as curl asks.
    a.global_init(CURL_GLOBAL_DEFAULT);
    api = a;
    loaded = true;
  });
  return loaded ? &api : nullptr;
}
}  // namespace

bool CurlLibrary::Loaded() { return loaded; }

bool CurlLibrary::Open() { return Load() != nullptr; }

extern "C" {
// Done when the library is opened; a call before it finds nothing to do.
CURLcode curl_global_init(long) { return Load() ? CURLE_OK : CURLE_FAILED_INIT; }

CURLM* curl_multi_init() {
  const Api* a = Load();
  return a ? a->multi_init() : nullptr;
}
CURLMcode curl_multi_cleanup(CURLM* m) {
  const Api* a = Load();
  return a ? a->multi_cleanup(m) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_add_handle(CURLM* m, CURL* e) {
  const Api* a = Load();
  return a ? a->multi_add_handle(m, e) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_remove_handle(CURLM* m, CURL* e) {
  const Api* a = Load();
  return a ? a->multi_remove_handle(m, e) : CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_perform(CURLM* m, int* running) {
  const Api* a = Load();
  if (!a && running) *running = 0;
  return a ? a->multi_perform(m, running) : CURLM_BAD_HANDLE;
}
CURLMsg* curl_multi_info_read(CURLM* m, int* left) {
  const Api* a = Load();
  if (!a && left) *left = 0;
  return a ? a->multi_info_read(m, left) : nullptr;
}
CURLMcode curl_multi_poll(CURLM* m, curl_waitfd* fds, unsigned n, int timeoutMs, int* ret) {
  const Api* a = Load();
  return a ? a->multi_poll(m, fds, n, timeoutMs, ret) : CURLM_BAD_HANDLE;
}
const char* curl_multi_strerror(CURLMcode code) {
  const Api* a = Load();
  return a ? a->multi_strerror(code) : "libcurl is not available";
}

CURL* curl_easy_init() {
  const Api* a = Load();
  return a ? a->easy_init() : nullptr;
}
void curl_easy_cleanup(CURL* e) {
  if (const Api* a = Load()) a->easy_cleanup(e);
}
// The one argument after the option is a long, a pointer (data, object or function) or a curl_off_t,
// told by the option's number as curl itself tells it.
CURLcode curl_easy_setopt(CURL* e, CURLoption option, ...) {
  const Api* a = Load();
  if (!a) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode rc;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    long v = va_arg(args, long);
    rc = a->easy_setopt(e, option, v);
  } else if (option < CURLOPTTYPE_OFF_T) {
    void* v = va_arg(args, void*);
    rc = a->easy_setopt(e, option, v);
  } else if (option < CURLOPTTYPE_BLOB) {
    curl_off_t v = va_arg(args, curl_off_t);
    rc = a->easy_setopt(e, option, v);
  } else {
    void* v = va_arg(args, void*);
    rc = a->easy_setopt(e, option, v);
  }
  va_end(args);
  return rc;
}
// Every kind of information is written through one pointer.
CURLcode curl_easy_getinfo(CURL* e, CURLINFO info, ...) {
  const Api* a = Load();
  if (!a) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return a->easy_getinfo(e, info, out);
}
const char* curl_easy_strerror(CURLcode code) {
  const Api* a = Load();
  return a ? a->easy_strerror(code) : "libcurl is not available";
}

CURLU* curl_url() {
  const Api* a = Load();
  return a ? a->url() : nullptr;
}
void curl_url_cleanup(CURLU* u) {
  if (const Api* a = Load()) a->url_cleanup(u);
}
CURLUcode curl_url_set(CURLU* u, CURLUPart part, const char* text, unsigned flags) {
  const Api* a = Load();
  return a ? a->url_set(u, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}
CURLUcode curl_url_get(CURLU* u, CURLUPart part, char** text, unsigned flags) {
  const Api* a = Load();
  if (!a && text) *text = nullptr;
  return a ? a->url_get(u, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}
const char* curl_url_strerror(CURLUcode code) {
  const Api* a = Load();
  return a ? a->url_strerror(code) : "libcurl is not available";
}
void curl_free(void* p) {
  if (const Api* a = Load()) a->free(p);
}
}
