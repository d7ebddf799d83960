#pragma once

#include <memory>
#include <vector>

/** Watches the X server's traffic through its RECORD extension, from outside every program it
    watches: what the server handles is counted from construction to the moment asked. The server
    hands its records over in batches, so only the total at stop() is certain. Both counters throw
    std::runtime_error when the server has no RECORD extension. */
class ServerRecord
{
public:
    virtual ~ServerRecord();

    /** Stops counting and returns what the server handled meanwhile. */
    int stop();

protected:
    struct Recording;
    explicit ServerRecord (std::unique_ptr<Recording>);

private:
    std::unique_ptr<Recording> recording;
    int total = 0;
};

/** Counts the images that any client uploads into a set of windows: the core PutImage and the
    MIT-SHM ShmPutImage requests whose drawable is one of them.

    Every JUCE window draws by painting an image and uploading it with one of these two requests,
    so this tells whether anyone draws into a window, whatever the window shows and however much of
    it is visible, and without reaching the drawing program. */
class ImageUploadCounter : public ServerRecord
{
public:
    /** Starts counting; returns once the server records. */
    explicit ImageUploadCounter (const std::vector<unsigned long>& windows);
};

/** Counts the errors that the server sends to one client, the owner of a given window: the errors
    that reach that client's error handler, whichever handler that is. */
class ErrorCounter : public ServerRecord
{
public:
    /** Starts counting; returns once the server records. */
    explicit ErrorCounter (unsigned long windowOfTheClient);
};
