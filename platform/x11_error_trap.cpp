#include "platform/x11_error_trap.h"

#include <atomic>
#include <mutex>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Errors are reported on the thread that reads the connection's replies,
// which is the thread that trapped it.
thread_local Display* tTrapped = nullptr;
thread_local bool tFailed = false;

std::atomic<ErrorHandler> gReplaced{nullptr};
std::mutex gInstalling;

int Dispatch(Display* display, XErrorEvent* error) {
    if (display == tTrapped) {
        tFailed = true;
        return 0;
    }
    const ErrorHandler replaced = gReplaced.load();
    return replaced != nullptr ? replaced(display, error) : 0;
}

// Puts Dispatch in front of whatever handler is there now; the toolkit may
// have installed its own after ours.
void Install() {
    std::lock_guard<std::mutex> lock(gInstalling);
    const ErrorHandler previous = XSetErrorHandler(&Dispatch);
    if (previous != &Dispatch) gReplaced.store(previous);
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), outerDisplay_(tTrapped), outerFailed_(tFailed) {
    Install();
    XSync(display_, False);
    tTrapped = display_;
    tFailed = false;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(display_, False);
    tTrapped = outerDisplay_;
    tFailed = outerFailed_;
}

bool X11ErrorTrap::Failed() {
    XSync(display_, False);
    return tFailed;
}
