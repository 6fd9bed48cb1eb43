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
include(cmake/WebSite.cmake)
