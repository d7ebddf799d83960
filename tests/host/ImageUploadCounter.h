#pragma once

#include <memory>
#include <vector>

/** Counts the images that any client of the X server uploads into a set of windows, from its
    construction to the moment asked: the core PutImage and the MIT-SHM ShmPutImage requests whose
    drawable is one of them, seen through the server's RECORD extension.

    Every JUCE window draws by painting an image and uploading it with one of these two requests,
    so this tells whether anyone draws into a window, whatever the window shows and however much of
    it is visible, and without reaching the drawing program. Throws std::runtime_error when the
    server has no RECORD extension. */
class ImageUploadCounter
{
public:
    /** Starts counting; returns once the server records. */
    explicit ImageUploadCounter (const std::vector<unsigned long>& windows);
    ~ImageUploadCounter();

    /** Stops counting and returns the uploads that the server handled meanwhile. The server hands
        its records over in batches, so only this total is certain. */
    int stop();

private:
    struct Recording;
    std::unique_ptr<Recording> recording;
    int total = 0;
};
