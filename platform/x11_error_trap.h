#pragma once
// Catches the X errors of the calls made while it lives instead of letting
// Xlib's default handler end the program. The handler is process-wide, so the
// previous one is put back at once. For our own connections only: the
// toolkit's connection keeps its own handler.

#include <X11/Xlib.h>

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        failed_ = false;
        previous_ = XSetErrorHandler(&X11ErrorTrap::Handle);
    }
    ~X11ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    bool Failed() {
        XSync(display_, False);
        return failed_;
    }

private:
    static int Handle(Display*, XErrorEvent*) {
        failed_ = true;
        return 0;
    }
    static inline bool failed_ = false;
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};
