# Every edition is one VST3 bundle built from the same sources; only the
# edition index, the names and the plug-in code differ.

add_subdirectory(plugin)   # sets TAVRIN_PLUGIN_SOURCES
add_subdirectory(editor)   # sets TAVRIN_EDITOR_SOURCES

function(tavrin_add_edition target)
    cmake_parse_arguments(ARG "" "PRODUCT_NAME;PLUGIN_CODE;EDITION_INDEX" "" ${ARGN})

    juce_add_plugin(${target}
        COMPANY_NAME "Brennick"
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        PLUGIN_MANUFACTURER_CODE Brnk
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        VERSION 1.0
        FORMATS VST3
        VST3_CATEGORIES Fx
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources(${target} PRIVATE ${TAVRIN_PLUGIN_SOURCES} ${TAVRIN_EDITOR_SOURCES})
    tavrin_quiet_juce_module_sources(${target})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")

    target_compile_definitions(${target}
        PUBLIC
            TAVRIN_EDITION_INDEX=${ARG_EDITION_INDEX}
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_VST3_CAN_REPLACE_VST2=0
            JUCE_USE_FLAC=0
            JUCE_USE_OGGVORBIS=0
            JUCE_DISPLAY_SPLASH_SCREEN=0
            JUCE_REPORT_APP_USAGE=0)

    target_link_libraries(${target}
        PRIVATE
            TavrinArtwork
            TavrinFonts
            veldra
            juce::juce_audio_processors
            juce::juce_gui_basics
            juce::juce_dsp
        PUBLIC
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)

    set(exports "${PROJECT_SOURCE_DIR}/cmake/Vst3Exports.map")
    target_link_options(${target}_VST3 PRIVATE "LINKER:--version-script=${exports}")
    set_property(TARGET ${target}_VST3 APPEND PROPERTY LINK_DEPENDS "${exports}")

    if(TAVRIN_SANITIZE OR TAVRIN_BUILD_FUZZERS)
        # A checked bundle calls the checker's runtime, which lives in the program that loads it
        # (the test host), so its references stay open until then despite JUCE's --no-undefined.
        target_link_options(${target}_VST3 PRIVATE "LINKER:-z,undefs")
    endif()
endfunction()

# The shipped edition.
tavrin_add_edition(TavrinDuzedoz
    PRODUCT_NAME "Brennick Halvey Duzedoz"
    PLUGIN_CODE BHdn
    EDITION_INDEX 4)

# The full chain, built so that it crosses a real host boundary in the tests.
tavrin_add_edition(TavrinMaster
    PRODUCT_NAME "Brennick Halvey Tavrin Master"
    PLUGIN_CODE BHtm
    EDITION_INDEX -1)
