# The desktop's backend: SDL2 for the window, drawing and events, SDL2_ttf and fontconfig for text,
# SDL2_mixer for sound, which is opened at run time with the sound device (SdlMixerLibrary.cpp): only
# its headers are used here.
target_link_libraries(platform PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf Fontconfig::Fontconfig ${CMAKE_DL_LIBS})
target_include_directories(platform PRIVATE $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
