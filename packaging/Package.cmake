# ---- Install layout and the Debian package ----
# Debian's layout for games: the binary in games/, its data in share/games/pelmora. The binary finds
# its data from its own place, so any prefix works (`cmake --install` and the .deb's /usr alike).
set(PELMORA_INSTALL_BINDIR games CACHE STRING "Folder of the pelmora binary, under the prefix")
set(PELMORA_INSTALL_DATADIR share/games/pelmora CACHE STRING "Folder of the game's data, under the prefix")
set(PELMORA_INSTALL_MODULEDIR lib/games/pelmora CACHE STRING "Folder of the platform modules (pelmora-platform-sdl.so), under the prefix")
set(PELMORA_APP_ID org.pelmora.Pelmora)
set(PELMORA_HOMEPAGE "https://pelmora.org/" CACHE STRING "The project's web site, named in the package")
set(PELMORA_SCREENSHOT_URL "https://pelmora.org/screenshots/" CACHE STRING
  "Where the screenshots this build makes (packaging/screenshots/ in the build folder) are published")
set(PELMORA_MAINTAINER "Pelmora developers <developers@pelmora.org>" CACHE STRING "The package's maintainer")

file(RELATIVE_PATH PELMORA_INSTALLED_ASSETS /prefix/${PELMORA_INSTALL_BINDIR} /prefix/${PELMORA_INSTALL_DATADIR})
# Only the executable in the build folder may fall back to the source tree's assets (PELMORA_SOURCE_ASSETS).
set_property(SOURCE src/app/AssetLocator.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  PELMORA_INSTALLED_ASSETS="${PELMORA_INSTALLED_ASSETS}" PELMORA_BUILD_DIR="$<TARGET_FILE_DIR:pelmora>")
# The modules likewise: beside the executable (the build folder), else in their installed folder.
file(RELATIVE_PATH PELMORA_INSTALLED_MODULES /prefix/${PELMORA_INSTALL_BINDIR} /prefix/${PELMORA_INSTALL_MODULEDIR})
set_property(SOURCE src/engine/platform/BackendModule.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  PELMORA_INSTALLED_MODULES="${PELMORA_INSTALLED_MODULES}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS pelmora RUNTIME DESTINATION ${PELMORA_INSTALL_BINDIR})
# A private plugin, not a library for others: no soname, read-only as Debian wants a shared object.
install(TARGETS ${PELMORA_MODULES} LIBRARY DESTINATION ${PELMORA_INSTALL_MODULEDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY assets/ DESTINATION ${PELMORA_INSTALL_DATADIR})
install_jar(pelmora_java DESTINATION ${PELMORA_INSTALL_DATADIR})

# The desktop files need the icon tool (a test helper) and help2man; the sanitizer and fuzz builds
# skip them.
find_program(PELMORA_HELP2MAN help2man)
find_program(PELMORA_GZIP gzip)
include(CMakeDependentOption)
cmake_dependent_option(PELMORA_PACKAGE "Make the icon, desktop entry, metainfo and manual page, and the .deb" ON
  "TARGET icon;PELMORA_HELP2MAN;PELMORA_GZIP;NOT PELMORA_SANITIZE;NOT PELMORA_TSAN;NOT PELMORA_FUZZ" OFF)
if(NOT PELMORA_PACKAGE)
  return()
endif()

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(out ${CMAKE_BINARY_DIR}/packaging)
# Dates in the generated files come from the changelog's newest entry, so a rebuild makes the same files.
file(STRINGS ${pkg}/changelog changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]+)\\)" _ "${changelog_head}")
set(PELMORA_DEBIAN_VERSION ${CMAKE_MATCH_1})
if(NOT PELMORA_DEBIAN_VERSION MATCHES "^${PROJECT_VERSION}-([0-9]+)$")
  message(FATAL_ERROR "packaging/changelog's newest entry (${PELMORA_DEBIAN_VERSION}) is not ${PROJECT_VERSION}-N")
endif()
set(PELMORA_DEBIAN_REVISION ${CMAKE_MATCH_1})

set(icon_sizes 48 64 128 256 512)
set(icons)
foreach(n ${icon_sizes})
  list(APPEND icons ${out}/icons/${n}x${n}/apps/${PELMORA_APP_ID}.png)
  install(FILES ${out}/icons/${n}x${n}/apps/${PELMORA_APP_ID}.png DESTINATION share/icons/hicolor/${n}x${n}/apps)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND icon ${out}/icons ${PELMORA_APP_ID} ${icon_sizes}
  DEPENDS icon COMMENT "Painting the desktop icon" VERBATIM)

set(shots game boss shop prize)
string(REPLACE ";" "," shot_names "${shots}")
set(shot_files)
foreach(s ${shots})
  list(APPEND shot_files ${out}/screenshots/${s}.png)
endforeach()
file(GLOB shot_inputs CONFIGURE_DEPENDS ${pkg}/screenshots/*.script ${pkg}/screenshots/boss-data/PelmoraData/*)
add_custom_command(OUTPUT ${shot_files}
  COMMAND bash ${pkg}/screenshots/make.sh $<TARGET_FILE:pelmora> ${pkg}/screenshots ${out}/screenshots ${shots}
  DEPENDS pelmora ${pkg}/screenshots/make.sh ${shot_inputs} COMMENT "Taking the store screenshots" VERBATIM)

add_custom_command(OUTPUT ${out}/${PELMORA_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${pkg}/${PELMORA_APP_ID}.metainfo.xml.in -DCHANGELOG=${pkg}/changelog
    -DOUTPUT=${out}/${PELMORA_APP_ID}.metainfo.xml -DSCREENSHOT_URL=${PELMORA_SCREENSHOT_URL}
    -DHOMEPAGE=${PELMORA_HOMEPAGE} -DSHOT_DIR=${out}/screenshots -DSHOT_NAMES=${shot_names} -P ${pkg}/Metainfo.cmake
  DEPENDS ${pkg}/${PELMORA_APP_ID}.metainfo.xml.in ${pkg}/changelog ${pkg}/Metainfo.cmake ${shot_files}
  COMMENT "Writing the AppStream metainfo" VERBATIM)

add_custom_command(OUTPUT ${out}/pelmora.6.gz ${out}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${pkg}/changelog -DHELP2MAN=${PELMORA_HELP2MAN} -DGZIP=${PELMORA_GZIP}
    -DPELMORA=$<TARGET_FILE:pelmora> -DINCLUDE=${pkg}/pelmora.h2m -DOUT=${out} -P ${pkg}/Docs.cmake
  DEPENDS pelmora ${pkg}/changelog ${pkg}/pelmora.h2m ${pkg}/Docs.cmake
  COMMENT "Writing the manual page and the Debian changelog" VERBATIM)

add_custom_target(pelmora_desktop_files ALL DEPENDS ${icons} ${shot_files} ${out}/${PELMORA_APP_ID}.metainfo.xml
  ${out}/pelmora.6.gz ${out}/changelog.Debian.gz)

install(FILES ${pkg}/${PELMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${out}/${PELMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${out}/pelmora.6.gz DESTINATION share/man/man6)
install(FILES ${pkg}/copyright ${out}/changelog.Debian.gz DESTINATION share/doc/pelmora)
install(FILES ${pkg}/lintian-overrides DESTINATION share/lintian/overrides RENAME pelmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora developers")
set(CPACK_PACKAGE_CONTACT "${PELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game of knives thrown at a turning wooden target")
set(CPACK_PACKAGE_DESCRIPTION "Tap to throw knives at a wooden target that turns in front of you: a knife
that sticks is a hit, a knife that strikes another knife ends the attempt.
Five stages make a level, the fifth a boss target. Money notes on the
target raise the prize that the popups pay after each stage, and a shop
unlocks 40 knife skins. The game plays in English, Brazilian Portuguese,
Vietnamese and Japanese, offline by default from the data it ships with.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELMORA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELMORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl, SDL_mixer and zlib are opened at run time (CurlLibrary.cpp, SdlMixerLibrary.cpp, PngEncoder.cpp):
# dpkg-shlibdeps cannot see them. It reads the platform module's libraries (SDL2, SDL2_ttf, fontconfig)
# from the module.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0, zlib1g, fonts-dejavu-core, fonts-noto-cjk")
# The JVM serves only the optional SDK plugin (--plugin-class); the game runs without one.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-jre-headless")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
