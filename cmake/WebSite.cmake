# The game's site in build-web/: index.html and everything it loads (the program's .js, .wasm and
# .data, the manifest, the icons, the shipped sheets under PelmoraData/ and the service worker that
# keeps them offline), ready for any static host. The program is the `pelmora` target, linked with
# --shell-file web/shell.html into build-web/pelmora.html; until it exists the bare SDL2 page stands
# in, in the same shell, so the page and its browser test can be worked on.

# The icon painter of the desktop package, built for node: it paints with the game's own art code.
add_executable(web_icon tests/scene/bin_icon.cpp)
if(TARGET SDL2_image::SDL2_image)
  target_link_libraries(web_icon PRIVATE scene SDL2::SDL2 SDL2_image::SDL2_image)
else()
  target_link_libraries(web_icon PRIVATE scene SDL2::SDL2 SDL2_image::SDL2_image-static)  # the sysroot's is static
endif()
# synchronous compiling: this emscripten would fetch() its .wasm by a path, which node 18+ refuses
target_link_options(web_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0
  -sMINIFY_HTML=0)
set_target_properties(web_icon PROPERTIES SUFFIX ".js")
find_program(PELMORA_NODE NAMES node nodejs REQUIRED)
set(web_icon_dir ${CMAKE_BINARY_DIR}/web-icons)
set(web_icons)
foreach(n 192 512)
  list(APPEND web_icons ${web_icon_dir}/${n}x${n}/apps/pelmora.png)
endforeach()
add_custom_command(OUTPUT ${web_icons}
  COMMAND ${PELMORA_NODE} $<TARGET_FILE:web_icon> ${web_icon_dir} pelmora 192 512
  DEPENDS web_icon COMMENT "Painting the page's icons" VERBATIM)

function(pelmora_web_site)
  if(TARGET pelmora)
    set(program pelmora)
  else()
    # The stand-in: the bare page's program in the game's shell, under the game's file names.
    add_executable(web_standin web/bare/bare.c)
    set_target_properties(web_standin PROPERTIES SUFFIX ".html" OUTPUT_NAME pelmora
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    target_link_libraries(web_standin PRIVATE SDL2::SDL2)
    target_link_options(web_standin PRIVATE ${PELMORA_WEB_LINK_OPTIONS}
      "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
    set_property(TARGET web_standin APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
    set(program web_standin)
  endif()
  file(GLOB sheets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/PelmoraData/*.csv)
  set(script ${CMAKE_SOURCE_DIR}/cmake/WebSiteAssemble.cmake)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -DPROGRAM=$<TARGET_FILE:${program}>
      -DSOURCE=${CMAKE_SOURCE_DIR} -DICONS=${web_icon_dir} -P ${script}
    DEPENDS ${program} $<TARGET_FILE:${program}> ${web_icons} ${sheets} ${script}
      ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
    COMMENT "Assembling the page in ${CMAKE_BINARY_DIR}" VERBATIM)
  add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/sw.js)
endfunction()
# At the end of the configuration, wherever the game's target is made.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pelmora_web_site)
