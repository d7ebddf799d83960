#pragma once

/** A host's X error handler, installed for this object's life before any plug-in view opens, as a
    host's is: it counts every error that reaches it, where a GTK host's would exit. X has one
    handler for the whole process, so at most one of these exists at a time. With a connection of
    the host's own to the same server. Message thread, with a display. */
class HostErrorHandler
{
public:
    HostErrorHandler();
    ~HostErrorHandler();

    /** How many errors have reached this handler so far. */
    int errorsSeen() const;

    /** How many errors reach this handler from one request that fails, made on a connection (an
        Xlib Display*; the host's own when null). The request is a round trip, so its error is
        reported within. */
    int errorsReachingIt (void* connection = nullptr) const;

    /** Whether the handler installed now is this one. */
    bool isInstalled() const;

    /** The handler installed before this one, an Xlib XErrorHandler; it goes back at the end. */
    void* previous() const { return before; }

private:
    void* before;
    void* ownConnection;
};
