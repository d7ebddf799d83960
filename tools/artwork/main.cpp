// Draws the plug-in's nine images into a folder, and optionally previews of them.
//
//   TavrinArtworkTool <output folder> [--preview <folder>]
//
// The sunspot photograph is written as a baseline JPEG; tools/make-artwork.sh turns it
// into the progressive one that the plug-in embeds (JUCE writes baseline only).

#include "Artwork.h"

#include <iostream>

namespace
{
bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    if (file.hasFileExtension ("jpg"))
    {
        juce::JPEGImageFormat jpeg;
        jpeg.setQuality (0.92f);
        return jpeg.writeImageToStream (image, out);
    }
    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out);
}

/** The backdrop with every sprite laid over it, at the editor's default size. */
juce::Image composite (const juce::Image& backdrop, const juce::Image& sprites)
{
    juce::Image view (juce::Image::RGB, 1200, 400, true);
    juce::Graphics g (view);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (backdrop, view.getBounds().toFloat());
    g.drawImage (sprites, view.getBounds().toFloat());
    return view;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2 && ! (argc == 4 && juce::String (argv[2]) == "--preview"))
    {
        std::cerr << "usage: TavrinArtworkTool <output folder> [--preview <folder>]\n";
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    const auto backdrop = artwork::drawBackdrop();
    const auto sprites = artwork::drawSprites();
    const std::pair<const char*, juce::Image> images[] {
        { "PellmoorBackdrop.png", backdrop },
        { "PellmoorSprites.png", sprites },
        { "TavrinOstrel.jpg", artwork::drawBrandPicture() },
        { "TavrinLed.png", artwork::drawLeds() },
        { "TavrinKnob.png", artwork::drawKnob() },
        { "TavrinSolarFootage.png", artwork::drawSunSheet (artwork::SunStyle::fiery) },
        { "TavrinSolarPale.png", artwork::drawSunSheet (artwork::SunStyle::pale) },
        { "TavrinSunspots.jpg", artwork::drawSunspotPhoto() },
        { "TavrinPokerCard.png", artwork::drawCard() },
    };

    for (const auto& [name, image] : images)
        if (! write (image, folder.getChildFile (name)))
        {
            std::cerr << "cannot write " << name << "\n";
            return 1;
        }

    if (argc == 4)
    {
        const juce::File previews (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
        previews.createDirectory();
        write (composite (backdrop, sprites), previews.getChildFile ("panel-1200x400.png"));
        for (const auto& [name, image] : images)
            write (image, previews.getChildFile (juce::File (name).getFileNameWithoutExtension() + ".png"));
    }
    return 0;
}
