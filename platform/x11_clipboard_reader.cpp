#include "platform/x11_clipboard_reader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/x11_error_trap.h"

namespace {

using Clock = std::chrono::steady_clock;

// The property of our window that the owner writes its answer into.
const char kAnswerProperty[] = "YEMKARO_CLIPBOARD";

}  // namespace

struct X11ClipboardReader::Connection {
    Display* display = nullptr;
    Window window = None;
    Atom clipboard = None;
    Atom targets = None;
    Atom incremental = None;
    Atom answer = None;
};

X11ClipboardReader::X11ClipboardReader(std::chrono::milliseconds idle, size_t maxBytes)
    : idle_(idle), maxBytes_(maxBytes) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    connection_ = new Connection;
    connection_->display = display;
    // An unmapped window of our own to receive the answers; property changes
    // drive incremental transfers.
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    connection_->window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                                        InputOnly, CopyFromParent, CWEventMask, &attributes);
    connection_->clipboard = XInternAtom(display, "CLIPBOARD", False);
    connection_->targets = XInternAtom(display, "TARGETS", False);
    connection_->incremental = XInternAtom(display, "INCR", False);
    connection_->answer = XInternAtom(display, kAnswerProperty, False);
}

X11ClipboardReader::~X11ClipboardReader() {
    if (connection_ == nullptr) return;
    XCloseDisplay(connection_->display);
    delete connection_;
}

namespace {

// Waits for the next event for window until deadline; false at the deadline
// or when the connection broke.
bool NextEvent(Display* display, Window window, Clock::time_point deadline, XEvent* event) {
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, event);
            if (event->xany.window == window) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) return false;
        if ((wait.revents & (POLLERR | POLLHUP)) != 0) return false;
    }
}

// Reads and deletes the answer property, appending its bytes to bytes; the
// property's type and format come back too. False when it is larger than
// room or could not be read.
bool TakeProperty(Display* display, Window window, Atom property, size_t room, std::vector<uint8_t>* bytes,
                  Atom* type, int* format) {
    // Asking for one item more than room shows a property that is too large.
    const long longs = static_cast<long>(std::min<size_t>(room / 4 + 1, 0x3FFFFFFF));
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, longs, True, AnyPropertyType, type, format, &count, &after,
                           &data) != Success) {
        return false;
    }
    // Xlib hands 32-bit items over as longs.
    const size_t itemBytes = *format == 32 ? sizeof(long) : *format == 16 ? sizeof(short) : 1;
    const size_t size = data == nullptr ? 0 : count * itemBytes;
    const size_t wireSize = data == nullptr ? 0 : count * static_cast<size_t>(std::max(*format, 8) / 8);
    const bool fits = after == 0 && wireSize <= room;
    if (fits && size > 0) bytes->insert(bytes->end(), data, data + size);
    if (data != nullptr) XFree(data);
    if (!fits) XDeleteProperty(display, window, property);
    return fits;
}

}  // namespace

ClipboardReadResult X11ClipboardReader::Convert(unsigned long target, std::vector<uint8_t>* bytes, int* format) {
    bytes->clear();
    if (connection_ == nullptr) return ClipboardReadResult::kNoDisplay;
    Display* display = connection_->display;
    const Window window = connection_->window;
    const Atom answer = connection_->answer;
    X11ErrorTrap trap(display);
    if (XGetSelectionOwner(display, connection_->clipboard) == None) return ClipboardReadResult::kNoOwner;
    XDeleteProperty(display, window, answer);
    XConvertSelection(display, connection_->clipboard, target, answer, window, CurrentTime);
    XFlush(display);

    XEvent event{};
    const auto answerDeadline = Clock::now() + idle_;
    for (;;) {
        if (!NextEvent(display, window, answerDeadline, &event)) return ClipboardReadResult::kNoAnswer;
        // A late answer to a question given up on is not this one's.
        if (event.type != SelectionNotify || event.xselection.selection != connection_->clipboard ||
            event.xselection.target != target) {
            continue;
        }
        if (event.xselection.property == None) return ClipboardReadResult::kRefused;
        break;
    }
    Atom type = None;
    if (!TakeProperty(display, window, answer, maxBytes_, bytes, &type, format)) {
        return trap.Failed() ? ClipboardReadResult::kFailed : ClipboardReadResult::kTooLarge;
    }
    if (type != connection_->incremental) return ClipboardReadResult::kRead;

    // Incremental: taking the INCR property asked for the first piece; each
    // piece taken asks for the next, and an empty one ends the transfer.
    bytes->clear();
    for (;;) {
        const auto deadline = Clock::now() + idle_;
        do {
            if (!NextEvent(display, window, deadline, &event)) return ClipboardReadResult::kNoAnswer;
        } while (event.type != PropertyNotify || event.xproperty.atom != answer ||
                 event.xproperty.state != PropertyNewValue);
        const size_t before = bytes->size();
        if (!TakeProperty(display, window, answer, maxBytes_ - before, bytes, &type, format)) {
            return trap.Failed() ? ClipboardReadResult::kFailed : ClipboardReadResult::kTooLarge;
        }
        if (bytes->size() == before) return ClipboardReadResult::kRead;
    }
}

ClipboardReadResult X11ClipboardReader::Targets(std::vector<std::string>* names) {
    names->clear();
    std::vector<uint8_t> bytes;
    int format = 0;
    const ClipboardReadResult result =
        Convert(connection_ ? connection_->targets : None, &bytes, &format);
    if (result != ClipboardReadResult::kRead) return result;
    if (format != 32) return ClipboardReadResult::kFailed;
    std::vector<Atom> atoms(bytes.size() / sizeof(long));
    for (size_t i = 0; i < atoms.size(); ++i) {
        long value = 0;
        std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof(long));
        atoms[i] = static_cast<Atom>(value);
    }
    if (atoms.empty()) return result;
    X11ErrorTrap trap(connection_->display);
    std::vector<char*> atomNames(atoms.size(), nullptr);
    // A list holding an atom that does not exist is a broken answer.
    if (XGetAtomNames(connection_->display, atoms.data(), static_cast<int>(atoms.size()), atomNames.data()) == 0 ||
        trap.Failed()) {
        for (char* name : atomNames) {
            if (name != nullptr) XFree(name);
        }
        return ClipboardReadResult::kFailed;
    }
    for (char* name : atomNames) {
        names->emplace_back(name);
        XFree(name);
    }
    return result;
}

ClipboardReadResult X11ClipboardReader::Read(const std::string& target, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (connection_ == nullptr) return ClipboardReadResult::kNoDisplay;
    int format = 0;
    return Convert(XInternAtom(connection_->display, target.c_str(), False), bytes, &format);
}
