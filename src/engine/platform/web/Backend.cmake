# The browser's backend: SDL2 compiled for the page (a WebGL canvas, the page's events, Web Audio),
# with the fonts preloaded into the page's files instead of fontconfig, the browser's fetch for Http,
# and no JVM. The SDL backend's files are shared, all but its fontconfig locator, the loader that
# opens SDL_mixer at run time (the page links it: a browser has no shared libraries to open) and the
# entry of its desktop module; all is linked into `platform`.
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/platform/web/*.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/platform/sdl/*.cpp)
list(FILTER web_sources EXCLUDE REGEX "/(SdlFontFiles|SdlMixerLibrary|SdlModuleEntry)\\.cpp$")
target_sources(platform PRIVATE ${web_sources})
target_link_libraries(platform PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static)
