# The desktop's backend: SDL2 for the window, drawing and events, SDL2_ttf and fontconfig for text,
# SDL2_mixer for sound.
target_link_libraries(platform PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer Fontconfig::Fontconfig)
