# The editor's panel face, compiled into the plug-in as binary data of its own so
# that the artwork's BinaryData table keeps exactly its nine images.
juce_add_binary_data(TavrinFonts
    HEADER_NAME TavrinFonts.h
    NAMESPACE TavrinFonts
    SOURCES
        ${PROJECT_SOURCE_DIR}/resources/fonts/LiberationSans-Bold.ttf)
set_target_properties(TavrinFonts PROPERTIES POSITION_INDEPENDENT_CODE ON)
