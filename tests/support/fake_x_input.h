#pragma once
// Keys and buttons pressed through the X server's test extension, which
// reach the program as a user's do: to the window with the keyboard then,
// queued behind what the program has not read yet. The extension is found
// at run time, since the program itself never needs it.

#include <X11/Xlib.h>
#include <dlfcn.h>

// XTestFakeKeyEvent and XTestFakeButtonEvent: display, key code or button,
// pressed (True) or released, delay in milliseconds.
using FakeInputFn = int (*)(Display*, unsigned int, int, unsigned long);

// The extension's function name; nullptr when the library is missing.
inline FakeInputFn FindFakeInput(const char* name) {
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr ? reinterpret_cast<FakeInputFn>(dlsym(library, name)) : nullptr;
}
