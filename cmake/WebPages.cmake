# The pages of the browser build, each a folder under build-web/ holding its .html and what it loads.
# The sysroot's static libraries go to the linker by their full paths (imported targets): this
# emscripten reads -lSDL2_mixer as a request for its own port, which it would download.
# SDL's audio calls these JavaScript functions without declaring them; from a file, as CMake cannot
# hand a '$' through to the linker's command line.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(PELMORA_WEB_LINK_OPTIONS
  -sMINIFY_HTML=0  # its HTML minifier crashes
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json
  -sALLOW_MEMORY_GROWTH=1)

# The floor for the page's measurements: SDL2 alone, drawing into the canvas at the browser's pace.
add_executable(bare web/bare/bare.c)
set_target_properties(bare PROPERTIES SUFFIX ".html" OUTPUT_NAME index RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare)
target_link_libraries(bare PRIVATE SDL2::SDL2)
target_link_options(bare PRIVATE ${PELMORA_WEB_LINK_OPTIONS} "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/bare/shell.html")
set_property(TARGET bare APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/bare/shell.html)

# ---- The game page ----
# What the page (web/shell.html, the service worker, the tests) gets from this build, in build-web/:
#   pelmora.html   web/shell.html through emcc's --shell-file ({{{ SCRIPT }}} loads pelmora.js),
#                  emscripten's default shell while that file does not exist; the site's assembly
#                  (WebSite.cmake) makes it index.html and puts the shipped sheets in PelmoraData/,
#                  the game's default data address (beside the page, same origin)
#   pelmora.js, pelmora.wasm, pelmora.data (the preloaded /fonts and /assets: Translations.bytes)
# JavaScript hooks on Module: pelmoraDumpScene() (the text of --dump-scene), pelmoraPrefsDump() (the
# text of --prefs-dump), pelmoraFrames() (frames run),
# pelmoraLocate(path) (a UI object's {x, y, w, h} in the page's CSS pixels, or null), pelmoraMainAt, pelmoraStartedAt and pelmoraGameReadyAt
# (performance.now() when main began, when the game had started, at the first game frame), pelmoraFrameTimes (set it to [] to get each frame's milliseconds in the game); the page may set onPelmoraGameReady() (called once, at the first frame past the loading
# screen), onPelmoraError(text) (a query the command line refuses, or a start that fails). The game
# calls window.pelmoraVibrate?.(ms) on a hit (25) and a failure (120) while the sound is on.
# The store lives under /data on IndexedDB, read before main, written at most once a second after a
# change and when the page is hidden or closed.
find_program(PELMORA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # Debian's, with fonttools
set(web_fonts ${CMAKE_BINARY_DIR}/page-files/fonts)
set(font_chars ${CMAKE_BINARY_DIR}/page-files/font-chars.txt)
file(GLOB_RECURSE game_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/*.cpp ${CMAKE_SOURCE_DIR}/src/game/*.h
  ${CMAKE_SOURCE_DIR}/src/scene/*.cpp ${CMAKE_SOURCE_DIR}/src/scene/*.h)
add_custom_command(OUTPUT ${font_chars}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
  COMMAND ${PELMORA_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/web/game/font_chars.py ${font_chars}
    ${CMAKE_SOURCE_DIR}/assets/Translations.bytes ${CMAKE_SOURCE_DIR}/src/game ${CMAKE_SOURCE_DIR}/src/scene
  DEPENDS ${CMAKE_SOURCE_DIR}/web/game/font_chars.py ${CMAKE_SOURCE_DIR}/assets/Translations.bytes ${game_texts}
  COMMENT "Collecting the characters the game writes")
set(page_fonts)
foreach(weight Regular Bold)
  set(cut ${web_fonts}/NotoSansCJK-${weight}.otf)
  # The Japanese face (the collection's first) cut to the game's characters, without the layout tables
  # that SDL_ttf without harfbuzz never reads.
  add_custom_command(OUTPUT ${cut}
    COMMAND ${PELMORA_SYSTEM_PYTHON} -m fontTools.subset /usr/share/fonts/opentype/noto/NotoSansCJK-${weight}.ttc
      --font-number=0 --text-file=${font_chars} --output-file=${cut} --layout-features= --no-hinting --desubroutinize
    DEPENDS ${font_chars} COMMENT "Cutting Noto Sans CJK JP ${weight}")
  list(APPEND page_fonts ${cut})
endforeach()
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${web_fonts}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/${face}.ttf ${web_fonts}/${face}.ttf
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf)
  list(APPEND page_fonts ${web_fonts}/${face}.ttf)
endforeach()
add_custom_target(page_fonts DEPENDS ${page_fonts})

# The page's assets are preloaded at /assets; there is no installed layout and no build tree to look in.
target_compile_definitions(app_core PRIVATE PELMORA_INSTALLED_ASSETS="assets" PELMORA_BUILD_DIR="")
add_executable(pelmora src/app/WebMain.cpp)
target_link_libraries(pelmora PRIVATE app)
add_dependencies(pelmora page_fonts)
set_target_properties(pelmora PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(page_assets ${CMAKE_BINARY_DIR}/page-files/assets)
file(MAKE_DIRECTORY ${page_assets})
configure_file(${CMAKE_SOURCE_DIR}/assets/Translations.bytes ${page_assets}/Translations.bytes COPYONLY)
file(COPY ${CMAKE_SOURCE_DIR}/assets/PelmoraData DESTINATION ${page_assets})  # how the game knows its assets folder
target_link_options(pelmora PRIVATE ${PELMORA_WEB_LINK_OPTIONS}
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_pelmora_dump_scene,_pelmora_frames,_pelmora_prefs_dump,_pelmora_locate,_pelmora_store_flush
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/game/pelmora.pre.js"
  "SHELL:--preload-file ${web_fonts}@/fonts"
  "SHELL:--preload-file ${page_assets}@/assets")
set_property(TARGET pelmora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/game/pelmora.pre.js ${page_fonts})
# Globbed, so that the build notices when the page's shell appears and configures again.
file(GLOB page_shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
if(page_shell)
  target_link_options(pelmora PRIVATE "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
  set_property(TARGET pelmora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
endif()

include(cmake/WebSite.cmake)
