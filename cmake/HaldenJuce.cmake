# One compiled copy of the JUCE modules, shared by the engine, the application, its tools and tests.
# Debian strips JUCE's bundled codecs, so the system libraries stand in for them.
pkg_check_modules(HALDEN_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib libcurl alsa freetype2 fontconfig
    x11 xext xrandr xinerama xcursor xrender xcomposite)

add_library(halden_juce STATIC)

target_link_libraries(halden_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_cryptography
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::HALDEN_SYSTEM_LIBS
        Threads::Threads
        ${CMAKE_DL_LIBS})

find_package(Threads REQUIRED)

target_compile_definitions(halden_juce
    PUBLIC
        JUCE_INCLUDE_FLAC_CODE=0
        JUCE_INCLUDE_OGGVORBIS_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_USE_MP3AUDIOFORMAT=1
        JUCE_USE_LAME_AUDIO_FORMAT=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
    INTERFACE
        $<TARGET_PROPERTY:halden_juce,COMPILE_DEFINITIONS>)

target_include_directories(halden_juce
    INTERFACE
        $<TARGET_PROPERTY:halden_juce,INCLUDE_DIRECTORIES>)

set_target_properties(halden_juce PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
