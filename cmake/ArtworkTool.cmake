# The program that draws the images in resources/ from code. It is not part of
# the normal build: tools/make-artwork.sh turns it on, builds and runs it.

option(TAVRIN_BUILD_ARTWORK_TOOL "Build the generator of the artwork in resources/" OFF)

if(TAVRIN_BUILD_ARTWORK_TOOL)
    file(GLOB artwork_tool_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/artwork/*.cpp")
    juce_add_console_app(TavrinArtworkTool PRODUCT_NAME "Tavrin Artwork Tool")
    target_sources(TavrinArtworkTool PRIVATE ${artwork_tool_sources})
    tavrin_quiet_juce_module_sources(TavrinArtworkTool)
    target_include_directories(TavrinArtworkTool PRIVATE "${PROJECT_SOURCE_DIR}")  # the brand mark it shares with the editor
    target_compile_definitions(TavrinArtworkTool PRIVATE
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_STANDALONE_APPLICATION=1)
    target_link_libraries(TavrinArtworkTool PRIVATE
        juce::juce_graphics
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)
endif()
