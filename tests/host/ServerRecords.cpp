#include "ServerRecords.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/extensions/shmproto.h>

struct ServerRecord::Recording
{
    /** The ranges of traffic to record, asked on the recording's control connection. */
    using Ranges = std::function<std::vector<XRecordRange*> (Display*)>;
    /** Whether one intercepted record counts. */
    using Counts = std::function<bool (const XRecordInterceptData&)>;

    Recording (XRecordClientSpec clients, const Ranges& describe, Counts countsIn)
        : counts (std::move (countsIn)),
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

        auto ranges = describe (control);
        context = XRecordCreateContext (control, 0, &clients, 1, ranges.data(), (int) ranges.size());
        for (auto* range : ranges)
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
        else if (recording.counts (*intercepted))
            ++recording.count;

        XRecordFreeData (intercepted);
    }

    const Counts counts;
    Display* const control;
    Display* const data;
    XRecordContext context = 0;
    std::atomic<bool> started { false };
    std::atomic<int> count { 0 };
    std::thread thread;
};

ServerRecord::ServerRecord (std::unique_ptr<Recording> r) : recording (std::move (r)) {}

ServerRecord::~ServerRecord() = default;

int ServerRecord::stop()
{
    if (recording != nullptr)
    {
        recording->finish();
        total = recording->count.load();
        recording.reset();
    }

    return total;
}

ImageUploadCounter::ImageUploadCounter (const std::vector<unsigned long>& windows)
    : ServerRecord (std::make_unique<Recording> (
        XRecordAllClients,
        [] (Display* control)
        {
            std::vector<XRecordRange*> ranges { XRecordAllocRange() };
            ranges[0]->core_requests.first = X_PutImage;
            ranges[0]->core_requests.last = X_PutImage;

            int shmOpcode = 0;
            int firstEvent = 0;
            int firstError = 0;
            if (XQueryExtension (control, "MIT-SHM", &shmOpcode, &firstEvent, &firstError))
            {
                ranges.push_back (XRecordAllocRange());
                ranges[1]->ext_requests.ext_major = { (unsigned char) shmOpcode, (unsigned char) shmOpcode };
                ranges[1]->ext_requests.ext_minor = { X_ShmPutImage, X_ShmPutImage };
            }

            return ranges;
        },
        [windows] (const XRecordInterceptData& record)
        {
            // Both requests carry their drawable in the second 32-bit word; the server is this
            // machine's, so the byte order is the client's.
            if (record.category != XRecordFromClient || record.data_len < 2)
                return false;

            std::uint32_t drawable = 0;
            std::memcpy (&drawable, record.data + 4, sizeof drawable);
            return std::find (windows.begin(), windows.end(), drawable) != windows.end();
        }))
{
}

ErrorCounter::ErrorCounter (unsigned long windowOfTheClient)
    : ServerRecord (std::make_unique<Recording> (
        windowOfTheClient,  // a client is named by any resource it owns
        [] (Display*)
        {
            std::vector<XRecordRange*> ranges { XRecordAllocRange() };
            ranges[0]->errors.first = 0;
            ranges[0]->errors.last = 255;
            return ranges;
        },
        [] (const XRecordInterceptData& record)
        {
            // An error is a 32-byte packet from the server whose first byte is 0.
            return record.category == XRecordFromServer && record.data_len > 0 && record.data[0] == X_Error;
        }))
{
}
