#include "ImageUploadCounter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/extensions/shmproto.h>

struct ImageUploadCounter::Recording
{
    explicit Recording (const std::vector<unsigned long>& windowsToWatch)
        : windows (windowsToWatch),
          control (XOpenDisplay (nullptr)),
          data (XOpenDisplay (nullptr))
    {
        int recordMajor = 0;
        int recordMinor = 0;

        if (control == nullptr || data == nullptr || XRecordQueryVersion (control, &recordMajor, &recordMinor) == 0)
        {
            close();
            throw std::runtime_error ("no X display with the RECORD extension");
        }

        XRecordRange* ranges[2] = { XRecordAllocRange(), nullptr };
        int rangeCount = 1;
        ranges[0]->core_requests.first = X_PutImage;
        ranges[0]->core_requests.last = X_PutImage;

        int shmOpcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension (control, "MIT-SHM", &shmOpcode, &firstEvent, &firstError))
        {
            ranges[1] = XRecordAllocRange();
            ranges[1]->ext_requests.ext_major = { (unsigned char) shmOpcode, (unsigned char) shmOpcode };
            ranges[1]->ext_requests.ext_minor = { X_ShmPutImage, X_ShmPutImage };
            rangeCount = 2;
        }

        XRecordClientSpec clients = XRecordAllClients;
        context = XRecordCreateContext (control, 0, &clients, 1, ranges, rangeCount);
        for (auto* range : ranges)
            if (range != nullptr)
                XFree (range);
        XSync (control, False);

        // Enabling blocks its connection until the context is disabled; the server's first reply
        // says that recording has started, so nothing sent after the constructor is missed.
        thread = std::thread ([this] { XRecordEnableContext (data, context, intercept, reinterpret_cast<XPointer> (this)); });
        while (! started.load())
            std::this_thread::yield();
    }

    ~Recording()
    {
        finish();
        XRecordFreeContext (control, context);
        close();
    }

    /** Disabling makes the server send what it still holds, then end the enabling call. */
    void finish()
    {
        if (! thread.joinable())
            return;

        XRecordDisableContext (control, context);
        XSync (control, False);
        thread.join();
    }

    void close()
    {
        if (data != nullptr)
            XCloseDisplay (data);
        if (control != nullptr)
            XCloseDisplay (control);
    }

    static void intercept (XPointer self, XRecordInterceptData* intercepted)
    {
        auto& recording = *reinterpret_cast<Recording*> (self);

        if (intercepted->category == XRecordStartOfData)
            recording.started = true;

        // Both requests carry their drawable in the second 32-bit word; the server is this
        // machine's, so the byte order is the client's.
        if (intercepted->category == XRecordFromClient && intercepted->data_len >= 2)
        {
            std::uint32_t drawable = 0;
            std::memcpy (&drawable, intercepted->data + 4, sizeof drawable);

            if (std::find (recording.windows.begin(), recording.windows.end(), drawable) != recording.windows.end())
                ++recording.uploads;
        }

        XRecordFreeData (intercepted);
    }

    const std::vector<unsigned long> windows;
    Display* const control;
    Display* const data;
    XRecordContext context = 0;
    std::atomic<bool> started { false };
    std::atomic<int> uploads { 0 };
    std::thread thread;
};

ImageUploadCounter::ImageUploadCounter (const std::vector<unsigned long>& windows)
    : recording (std::make_unique<Recording> (windows))
{
}

ImageUploadCounter::~ImageUploadCounter() = default;

int ImageUploadCounter::stop()
{
    if (recording != nullptr)
    {
        recording->finish();
        total = recording->uploads.load();
        recording.reset();
    }

    return total;
}
