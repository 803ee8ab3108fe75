#pragma once
// Catches the X errors of the calls made on one of our own connections while
// it lives, instead of letting Xlib's default handler end the program. The
// handler is process-wide and connections are used from more than one
// thread (the clipboard is read beside the window's event loop), so one
// handler is installed for good: it records an error of the connection the
// calling thread is trapping, and passes every other error on to the handler
// it replaced (the toolkit's, for the toolkit's own connection).

#include <X11/Xlib.h>

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether a call made since the trap was set failed.
    bool Failed();

private:
    Display* display_;
    // The trap this one replaced on this thread.
    Display* outerDisplay_;
    bool outerFailed_;
};
