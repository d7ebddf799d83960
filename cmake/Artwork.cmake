# The editor's images, compiled into the plug-in as the BinaryData table.
# The order of this list is the order of the table.
juce_add_binary_data(TavrinArtwork
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        ${PROJECT_SOURCE_DIR}/resources/PellmoorBackdrop.png
        ${PROJECT_SOURCE_DIR}/resources/PellmoorSprites.png
        ${PROJECT_SOURCE_DIR}/resources/TavrinOstrel.jpg
        ${PROJECT_SOURCE_DIR}/resources/TavrinLed.png
        ${PROJECT_SOURCE_DIR}/resources/TavrinKnob.png
        ${PROJECT_SOURCE_DIR}/resources/TavrinSolarFootage.png
        ${PROJECT_SOURCE_DIR}/resources/TavrinSolarPale.png
        ${PROJECT_SOURCE_DIR}/resources/TavrinSunspots.jpg
        ${PROJECT_SOURCE_DIR}/resources/TavrinPokerCard.png)
set_target_properties(TavrinArtwork PROPERTIES POSITION_INDEPENDENT_CODE ON)
