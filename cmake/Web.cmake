# The browser build, configured with `emcmake cmake -S . -B build-web`: Debian's emscripten over the
# libraries that scripts/setup-web.sh builds from Debian's sources into the user's cache.
if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
  set(pelmora_web_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(pelmora_web_cache "$ENV{HOME}/.cache")
endif()
set(PELMORA_WEB_SYSROOT "${pelmora_web_cache}/pelmora-web/sysroot" CACHE PATH
  "The libraries built for the browser (scripts/setup-web.sh prints it)")
if(NOT EXISTS "${PELMORA_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "No web sysroot at ${PELMORA_WEB_SYSROOT}: run scripts/setup-web.sh first")
endif()
get_filename_component(PELMORA_WEB_SYSROOT "${PELMORA_WEB_SYSROOT}" REALPATH)
# Ahead of emscripten's own sysroot, whose SDL2 config asks for its SDL port (a download).
list(PREPEND CMAKE_FIND_ROOT_PATH "${PELMORA_WEB_SYSROOT}")
list(PREPEND CMAKE_PREFIX_PATH "${PELMORA_WEB_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${PELMORA_WEB_SYSROOT}/lib/pkgconfig:${PELMORA_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# What needs the desktop (tests over a JVM and a display, benchmarks, tools) is not built here.
set(PELMORA_TESTS OFF CACHE BOOL "" FORCE)
set(PELMORA_BENCH OFF CACHE BOOL "" FORCE)
set(PELMORA_TOOLS OFF CACHE BOOL "" FORCE)
if(PELMORA_SANITIZE OR PELMORA_TSAN OR PELMORA_FUZZ)
  message(FATAL_ERROR "The browser build takes no sanitizer or fuzzing option")
endif()

# No threads in the page: the work the desktop gives to workers runs on the main thread.
add_compile_definitions(PELMORA_NO_THREADS)
# The game throws and catches (JSON, file and number errors): this emscripten catches only when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ 13 has the coroutine types only under std::experimental, which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)
