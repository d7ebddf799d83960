# The in-repo VST3 host: a console program built on JUCE's own VST3 hosting, with its own copy of
# the JUCE modules, so that it shares no code with the bundles it loads. The host-boundary tests
# and the host benchmark are made of it; both load the bundles where JUCE writes them in this
# build tree, so they need the paths at compile time and the bundles built first.
function(tavrin_add_test_host target)
    cmake_parse_arguments(ARG "" "PRODUCT_NAME" "SOURCES" ${ARGN})
    juce_add_console_app(${target} PRODUCT_NAME "${ARG_PRODUCT_NAME}")

    set(host "${PROJECT_SOURCE_DIR}/tests/host")
    target_sources(${target} PRIVATE ${ARG_SOURCES}
        ${host}/HostedPlugin.cpp
        ${host}/HostWindow.cpp
        ${PROJECT_SOURCE_DIR}/tests/common/NativeWindows.cpp
        ${PROJECT_SOURCE_DIR}/tests/common/WindowManagerAtoms.cpp)

    foreach(edition IN ITEMS Duzedoz Master)
        get_target_property(bundle Tavrin${edition}_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
        string(TOUPPER ${edition} upper)
        target_compile_definitions(${target} PRIVATE "TAVRIN_${upper}_BUNDLE=\"${bundle}\"")
        add_dependencies(${target} Tavrin${edition}_VST3)
    endforeach()

    target_compile_definitions(${target} PRIVATE
        JUCE_PLUGINHOST_VST3=1
        JUCE_MODAL_LOOPS_PERMITTED=1  # the host turns the message loop as a host's event loop does
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0)

    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags
        X11)
    tavrin_quiet_juce_module_sources(${target})
endfunction()
