#pragma once
// Keys and buttons pressed through the X server's test extension, which
// reach the program as a user's do: to the window with the keyboard then,
// queued behind what the program has not read yet. The extension is found
// at run time, since the program itself never needs it.

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <vector>

// XTestFakeKeyEvent and XTestFakeButtonEvent: display, key code or button,
// pressed (True) or released, delay in milliseconds.
using FakeInputFn = int (*)(Display*, unsigned int, int, unsigned long);

// The extension's function name; nullptr when the library is missing.
inline FakeInputFn FindFakeInput(const char* name) {
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr ? reinterpret_cast<FakeInputFn>(dlsym(library, name)) : nullptr;
}

// Presses and releases each key in turn, with Ctrl held round them when
// asked, and waits until the server has handled them; false without a
// display or the extension. The keys then wait, queued at the window with
// the keyboard, until the program reads them.
inline bool PressKeys(const std::vector<KeySym>& keys, bool ctrl = false) {
    Display* display = XOpenDisplay(nullptr);
    const FakeInputFn fake = FindFakeInput("XTestFakeKeyEvent");
    if (display == nullptr || fake == nullptr) {
        if (display != nullptr) XCloseDisplay(display);
        return false;
    }
    const unsigned int control = XKeysymToKeycode(display, XK_Control_L);
    if (ctrl) fake(display, control, True, 0);
    for (KeySym key : keys) {
        const unsigned int code = XKeysymToKeycode(display, key);
        fake(display, code, True, 0);
        fake(display, code, False, 0);
    }
    if (ctrl) fake(display, control, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
