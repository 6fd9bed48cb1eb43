# The desktop's backend: SDL2 for the window, drawing and events, SDL2_ttf and fontconfig for text,
# SDL2_mixer for sound, which is opened at run time with the sound device (SdlMixerLibrary.cpp): only
# its headers are used here. Its files are compiled once: linked into `platform` (tests, tools) and
# built as the module pelmora-platform-sdl.so that the program opens on its first window or sound
# device, so `pelmora --version` and headless runs never map SDL and the libraries under it.
file(GLOB sdl_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/platform/sdl/*.cpp)
list(FILTER sdl_sources EXCLUDE REGEX "/SdlModuleEntry\\.cpp$")
set(sdl_libraries SDL2::SDL2 SDL2_ttf::SDL2_ttf Fontconfig::Fontconfig ${CMAKE_DL_LIBS})
add_library(platform_sdl OBJECT ${sdl_sources})
set_target_properties(platform_sdl PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The engine's headers only: the module takes the engine's code from the program that opens it.
target_link_libraries(platform_sdl PRIVATE engine ${sdl_libraries})
target_include_directories(platform_sdl PRIVATE $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)

target_sources(platform PRIVATE $<TARGET_OBJECTS:platform_sdl>)
target_link_libraries(platform PRIVATE ${sdl_libraries})

add_library(pelmora-platform-sdl MODULE ${CMAKE_SOURCE_DIR}/src/engine/platform/sdl/SdlModuleEntry.cpp
  $<TARGET_OBJECTS:platform_sdl>)
set_target_properties(pelmora-platform-sdl PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(pelmora-platform-sdl PRIVATE $<TARGET_PROPERTY:engine,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(pelmora-platform-sdl PRIVATE PELMORA_MODULE_BUILD="${PELMORA_MODULE_BUILD}")
target_link_libraries(pelmora-platform-sdl PRIVATE ${sdl_libraries})
target_compile_definitions(platform_modules PRIVATE PELMORA_BACKEND_SDL_MODULE="pelmora-platform-sdl.so")
list(APPEND PELMORA_MODULES pelmora-platform-sdl)
