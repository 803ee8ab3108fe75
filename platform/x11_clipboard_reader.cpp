#include "platform/x11_clipboard_reader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/x11_error_trap.h"

namespace {

using Clock = std::chrono::steady_clock;

// The property of our answer window that the owner writes its answer into.
const char kAnswerProperty[] = "YEMKARO_CLIPBOARD";
// How often a wait looks at the stop request.
constexpr std::chrono::milliseconds kStopLook{50};
// The longest list of formats taken: some thousands of names, where real
// owners list a few dozen.
constexpr size_t kMostTargetBytes = size_t{1} << 16;
// The most reserved at once on an owner's word for the size to come.
constexpr size_t kMostReservedAhead = size_t{256} << 20;

enum class Wait { kEvent, kTimeout, kStopped, kBroken };

// Waits for the next event for window until deadline or a stop request.
Wait NextEvent(Display* display, Window window, Clock::time_point deadline, const std::stop_token& stop,
               XEvent* event) {
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, event);
            if (event->xany.window == window) return Wait::kEvent;
        }
        if (stop.stop_requested()) return Wait::kStopped;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::kTimeout;
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        const auto slice = std::min<long long>(left, kStopLook.count());
        if (poll(&ready, 1, static_cast<int>(slice)) < 0 && errno != EINTR) return Wait::kBroken;
        if ((ready.revents & (POLLERR | POLLHUP)) != 0) return Wait::kBroken;
    }
}

ClipboardReadResult ResultOf(Wait wait) {
    switch (wait) {
        case Wait::kTimeout:
            return ClipboardReadResult::kNoAnswer;
        case Wait::kStopped:
            return ClipboardReadResult::kStopped;
        default:
            return ClipboardReadResult::kFailed;
    }
}

// What Xlib hands over for one item of format: 32-bit items come as longs.
size_t KeptItemBytes(int format) { return format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1; }

struct PropertyShape {
    Atom type = None;
    int format = 0;
    size_t wireBytes = 0;  // the size the server holds
};

// The property's type, format and size, without taking it.
bool Peek(Display* display, Window window, Atom property, PropertyShape* shape) {
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &shape->type, &shape->format,
                           &count, &after, &data) != Success) {
        return false;
    }
    if (data != nullptr) XFree(data);
    shape->wireBytes = after;
    return shape->type != None;
}

// Takes and deletes the property of the given shape, in pieces of at most
// pieceBytes on the wire, appending each piece's items to bytes as Xlib
// hands them over and freeing Xlib's copy at once: the block and one piece
// are all a take holds. It must come in format; what bytes keeps, and the
// room it holds, stay within limit.
ClipboardReadResult TakeShaped(Display* display, Window window, Atom property, const PropertyShape& shape,
                               int format, size_t limit, size_t pieceBytes, ClipboardBytes* bytes, Atom* type) {
    *type = shape.type;
    const size_t wireItemBytes = static_cast<size_t>(std::max(shape.format, 8) / 8);
    const size_t keptItemBytes = KeptItemBytes(format);
    ClipboardReadResult refusal = ClipboardReadResult::kRead;
    if (shape.format != format) {
        refusal = ClipboardReadResult::kWrongForm;
    } else if (shape.wireBytes / wireItemBytes > (limit - bytes->Size()) / keptItemBytes) {
        refusal = ClipboardReadResult::kTooLarge;
    }
    if (refusal != ClipboardReadResult::kRead) {
        XDeleteProperty(display, window, property);
        return refusal;
    }
    // Offsets and lengths go in 32-bit units, whatever the format.
    const size_t pieceUnits = std::max<size_t>(pieceBytes / 4, 1);
    size_t taken = 0;  // on the wire
    for (;;) {
        const size_t wanted = std::min(shape.wireBytes - taken, pieceUnits * 4);
        const bool last = taken + wanted == shape.wireBytes;
        Atom pieceType = None;
        int pieceFormat = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, static_cast<long>(taken / 4), static_cast<long>(pieceUnits),
                               last ? True : False, AnyPropertyType, &pieceType, &pieceFormat, &count, &after,
                               &data) != Success) {
            return ClipboardReadResult::kFailed;
        }
        // The owner may have changed the property since it was looked at.
        ClipboardReadResult result = ClipboardReadResult::kRead;
        if (pieceType != shape.type || pieceFormat != format || count * wireItemBytes != wanted ||
            after != shape.wireBytes - taken - wanted) {
            result = ClipboardReadResult::kFailed;
        } else if (count > (limit - bytes->Size()) / keptItemBytes) {
            result = ClipboardReadResult::kTooLarge;
        } else if (count > 0 && !bytes->Append(data, count * keptItemBytes, limit)) {
            result = ClipboardReadResult::kNoMemory;
        }
        if (data != nullptr) XFree(data);
        if (result != ClipboardReadResult::kRead) {
            XDeleteProperty(display, window, property);
            return result;
        }
        if (last) return ClipboardReadResult::kRead;
        taken += wanted;
    }
}

// TakeShaped for a property not looked at yet.
ClipboardReadResult Take(Display* display, Window window, Atom property, int format, size_t limit,
                         size_t pieceBytes, ClipboardBytes* bytes, Atom* type) {
    PropertyShape shape;
    if (!Peek(display, window, property, &shape)) return ClipboardReadResult::kFailed;
    return TakeShaped(display, window, property, shape, format, limit, pieceBytes, bytes, type);
}

// An unmapped window of our own that receives the answers to one question;
// property changes drive incremental transfers. Each question has a window
// of its own, so that what an owner still sends for a question given up on
// never mixes with the next one's answer.
struct AnswerWindow {
    explicit AnswerWindow(Display* display) : display(display) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                               CopyFromParent, CWEventMask, &attributes);
    }
    ~AnswerWindow() { XDestroyWindow(display, window); }
    AnswerWindow(const AnswerWindow&) = delete;
    AnswerWindow& operator=(const AnswerWindow&) = delete;

    Display* display;
    Window window;
};

}  // namespace

struct X11ClipboardConnection::State {
    Display* display = nullptr;
    Atom clipboard = None;
    Atom targets = None;
    Atom incremental = None;
    Atom answer = None;
};

X11ClipboardConnection::X11ClipboardConnection(std::string displayName) : displayName_(std::move(displayName)) {}

X11ClipboardConnection::~X11ClipboardConnection() {
    if (state_ == nullptr) return;
    XCloseDisplay(state_->display);
    delete state_;
}

X11ClipboardReader::X11ClipboardReader(X11ClipboardConnection& connection, const ClipboardReadLimits& limits,
                                       std::stop_token stop)
    : limits_(limits), stop_(std::move(stop)), hold_(connection.inUse_, std::defer_lock) {
    // The reader before may still be ending its wait.
    while (!hold_.try_lock()) {
        if (stop_.stop_requested()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    held_ = &connection;
}

bool X11ClipboardReader::Connect() {
    if (connection_ != nullptr || held_ == nullptr) return connection_ != nullptr;
    // A display that could not be reached before (a loaded server's full
    // queue of new connections, say) is tried again.
    if (held_->state_ == nullptr) {
        const std::string& name = held_->displayName_;
        Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
        if (display == nullptr) return false;
        auto* state = new X11ClipboardConnection::State;
        state->display = display;
        state->clipboard = XInternAtom(display, "CLIPBOARD", False);
        state->targets = XInternAtom(display, "TARGETS", False);
        state->incremental = XInternAtom(display, "INCR", False);
        state->answer = XInternAtom(display, kAnswerProperty, False);
        held_->state_ = state;
    }
    connection_ = held_->state_;
    return true;
}

X11ClipboardReader::~X11ClipboardReader() = default;

ClipboardReadResult X11ClipboardReader::Unconnected() const {
    return held_ == nullptr ? ClipboardReadResult::kStopped : ClipboardReadResult::kNoDisplay;
}

ClipboardReadResult X11ClipboardReader::Convert(unsigned long target, int format, size_t maxBytes,
                                                ClipboardBytes* bytes, unsigned long* type) {
    bytes->Clear();
    Display* display = connection_->display;
    const Atom answer = connection_->answer;
    X11ErrorTrap trap(display);
    const AnswerWindow answerWindow(display);
    const Window window = answerWindow.window;
    if (XGetSelectionOwner(display, connection_->clipboard) == None) return ClipboardReadResult::kNoOwner;
    XConvertSelection(display, connection_->clipboard, target, answer, window, CurrentTime);
    XFlush(display);

    const auto start = Clock::now();
    const auto wholeDeadline = start + limits_.whole;
    const auto answerDeadline = std::min(wholeDeadline, start + limits_.firstAnswer);
    XEvent event{};
    for (;;) {
        const Wait wait = NextEvent(display, window, answerDeadline, stop_, &event);
        if (wait != Wait::kEvent) return ResultOf(wait);
        // A late answer to a question given up on is not this one's.
        if (event.type != SelectionNotify || event.xselection.selection != connection_->clipboard ||
            event.xselection.target != target) {
            continue;
        }
        if (event.xselection.property == None) return ClipboardReadResult::kRefused;
        break;
    }
    PropertyShape shape;
    if (!Peek(display, window, answer, &shape)) return ClipboardReadResult::kFailed;
    if (shape.type != connection_->incremental) {
        const ClipboardReadResult result =
            TakeShaped(display, window, answer, shape, format, maxBytes, limits_.pieceBytes, bytes, type);
        return trap.Failed() ? ClipboardReadResult::kFailed : result;
    }

    // Incremental: the INCR property gives a lower bound of the size (some
    // owners leave it empty), and deleting it asks for the first piece; each
    // piece taken asks for the next, and an empty one ends the transfer.
    ClipboardBytes bound;
    if (TakeShaped(display, window, answer, shape, 32, sizeof(long), limits_.pieceBytes, &bound, type) !=
        ClipboardReadResult::kRead) {
        return ClipboardReadResult::kFailed;
    }
    unsigned long lowerBound = 0;
    if (!bound.Empty()) std::memcpy(&lowerBound, bound.Data(), sizeof lowerBound);
    const size_t itemSize = static_cast<size_t>(format / 8);
    const size_t keptBound = lowerBound / itemSize * KeptItemBytes(format);
    if (lowerBound / itemSize > maxBytes / KeptItemBytes(format)) return ClipboardReadResult::kTooLarge;
    if (!bytes->Reserve(std::min({keptBound, maxBytes, kMostReservedAhead}))) return ClipboardReadResult::kNoMemory;
    for (;;) {
        const auto deadline = std::min(wholeDeadline, Clock::now() + limits_.silence);
        do {
            const Wait wait = NextEvent(display, window, deadline, stop_, &event);
            if (wait != Wait::kEvent) return ResultOf(wait);
        } while (event.type != PropertyNotify || event.xproperty.atom != answer ||
                 event.xproperty.state != PropertyNewValue);
        const size_t before = bytes->Size();
        const ClipboardReadResult result =
            Take(display, window, answer, format, maxBytes, limits_.pieceBytes, bytes, type);
        if (trap.Failed()) return ClipboardReadResult::kFailed;
        if (result != ClipboardReadResult::kRead) return result;
        if (bytes->Size() == before) return ClipboardReadResult::kRead;
    }
}

ClipboardReadResult X11ClipboardReader::Offers(const std::vector<std::string>& names,
                                               std::vector<std::string>* offered) {
    offered->clear();
    if (!Connect()) return Unconnected();
    ClipboardBytes bytes;
    unsigned long type = None;
    const ClipboardReadResult result = Convert(connection_->targets, 32,
                                               std::min(limits_.maxBytes, kMostTargetBytes), &bytes, &type);
    if (result != ClipboardReadResult::kRead) return result;
    if (type != XA_ATOM && type != connection_->targets) return ClipboardReadResult::kWrongForm;
    std::vector<long> atoms(bytes.Size() / sizeof(long));
    if (!atoms.empty()) std::memcpy(atoms.data(), bytes.Data(), atoms.size() * sizeof(long));
    for (const std::string& name : names) {
        // A name no program has used yet cannot be on the list.
        const Atom atom = XInternAtom(connection_->display, name.c_str(), True);
        if (atom != None && std::find(atoms.begin(), atoms.end(), static_cast<long>(atom)) != atoms.end()) {
            offered->push_back(name);
        }
    }
    return result;
}

ClipboardReadResult X11ClipboardReader::Read(const std::string& target, ClipboardBytes* bytes) {
    bytes->Clear();
    if (!Connect()) return Unconnected();
    unsigned long type = None;
    return Convert(XInternAtom(connection_->display, target.c_str(), False), 8, limits_.maxBytes, bytes, &type);
}
