# Programs that need the plug-in (tests, benchmarks) link its shared-code library,
# the very code the bundles ship, and see the same headers and definitions it sees.
function(tavrin_link_shared_code target)
    set(shared TavrinDuzedoz)
    target_link_libraries(${target} PRIVATE ${shared} TavrinArtwork TavrinFonts veldra
        juce::juce_recommended_config_flags)
    target_include_directories(${target} PRIVATE
        "${JUCE_MODULES_DIR}"
        "$<TARGET_PROPERTY:${shared},INCLUDE_DIRECTORIES>"
        "$<TARGET_PROPERTY:TavrinArtwork,INTERFACE_INCLUDE_DIRECTORIES>"
        "$<TARGET_PROPERTY:TavrinFonts,INTERFACE_INCLUDE_DIRECTORIES>")
    target_compile_definitions(${target} PRIVATE
        "$<TARGET_PROPERTY:${shared},COMPILE_DEFINITIONS>")
endfunction()
