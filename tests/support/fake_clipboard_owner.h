#pragma once
// Another program owning the clipboard, played on a thread of the test with
// an X connection of its own, so that a test can make it answer late,
// refuse, send in slow pieces or in an unusual form: what real owners do
// that xclip does not.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11_error_trap.h"

// One format the owner offers, and how it hands it over.
struct FakeClipboardFormat {
    std::string target;
    // What the requestor's property receives on the wire; in format 32 each
    // four bytes (little-endian) are one item.
    std::vector<uint8_t> bytes;
    int format = 8;
    // How long the owner takes before its answer.
    std::chrono::milliseconds answerDelay{0};
    // Nonzero: sent incrementally, in pieces of this many bytes, each after
    // pieceGap.
    size_t pieceBytes = 0;
    std::chrono::milliseconds pieceGap{0};
    // Answers that it cannot give the format, though it lists it.
    bool refuse = false;
    // The size an incremental transfer announces, a lower bound by the
    // rules; below zero, the true size.
    long announcedSize = -1;
};

class FakeClipboardOwner {
public:
    // Takes the clipboard, on the display of the environment, with formats
    // listed in TARGETS in their order. A format named "TARGETS" replaces
    // the list the owner makes itself.
    explicit FakeClipboardOwner(std::vector<FakeClipboardFormat> formats) : formats_(std::move(formats)) {
        thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ready_ && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FakeClipboardOwner() {
        thread_.request_stop();
        thread_.join();
    }
    FakeClipboardOwner(const FakeClipboardOwner&) = delete;
    FakeClipboardOwner& operator=(const FakeClipboardOwner&) = delete;

    // Whether it took the clipboard.
    bool Owns() const { return owns_; }
    // How often a program asked for target.
    int32_t RequestsFor(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_[target];
    }
    // How many pieces of incremental transfers it has sent.
    int32_t PiecesSent() const { return pieces_; }
    // How many questions for a format, not the list, it has answered.
    int32_t AnswersSent() const { return answers_; }

private:
    // A transfer in pieces: the next piece goes when the requestor has
    // deleted the last.
    struct Transfer {
        Window requestor = None;
        Atom property = None;
        Atom type = None;
        const FakeClipboardFormat* format = nullptr;
        size_t sent = 0;
        bool done = true;
    };

    // Waits while the test still runs; false when it asked to stop.
    static bool Sleep(std::chrono::milliseconds time, const std::stop_token& stop) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            if (stop.stop_requested()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stop.stop_requested();
    }

    static void Put(Display* display, Window window, Atom property, Atom type, int format, const uint8_t* bytes,
                    size_t size) {
        if (format != 32) {
            XChangeProperty(display, window, property, type, format, PropModeReplace, bytes,
                            static_cast<int>(size / static_cast<size_t>(format / 8)));
            return;
        }
        std::vector<long> items(size / 4);
        for (size_t i = 0; i < items.size(); ++i) {
            uint32_t item = 0;
            std::memcpy(&item, bytes + i * 4, 4);
            items[i] = static_cast<long>(item);
        }
        XChangeProperty(display, window, property, type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    }

    void Answer(Display* display, const XSelectionRequestEvent& request, const std::stop_token& stop) {
        const char* name = XGetAtomName(display, request.target);
        const std::string target = name != nullptr ? name : "";
        if (name != nullptr) XFree(const_cast<char*>(name));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++requests_[target];
        }
        const FakeClipboardFormat* format = nullptr;
        for (const FakeClipboardFormat& offered : formats_) {
            if (offered.target == target) format = &offered;
        }
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property != None ? request.property : request.target;
        if (format == nullptr && target == "TARGETS") {
            std::vector<uint8_t> list;
            for (const FakeClipboardFormat& offered : formats_) {
                const auto atom = static_cast<uint32_t>(XInternAtom(display, offered.target.c_str(), False));
                list.insert(list.end(), reinterpret_cast<const uint8_t*>(&atom),
                            reinterpret_cast<const uint8_t*>(&atom) + 4);
            }
            Put(display, request.requestor, reply.property, XA_ATOM, 32, list.data(), list.size());
        } else if (format == nullptr || format->refuse) {
            reply.property = None;
        } else {
            if (!Sleep(format->answerDelay, stop)) return;
            const Atom type = target == "TARGETS" ? XA_ATOM : request.target;
            if (format->pieceBytes == 0) {
                Put(display, request.requestor, reply.property, type, format->format, format->bytes.data(),
                    format->bytes.size());
            } else {
                XSelectInput(display, request.requestor, PropertyChangeMask);
                const long size =
                    format->announcedSize >= 0 ? format->announcedSize : static_cast<long>(format->bytes.size());
                XChangeProperty(display, request.requestor, reply.property, XInternAtom(display, "INCR", False), 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
                transfer_ = Transfer{request.requestor, reply.property, type, format, 0, false};
            }
        }
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
        if (target != "TARGETS") ++answers_;
    }

    void SendNextPiece(Display* display, const std::stop_token& stop) {
        const FakeClipboardFormat& format = *transfer_.format;
        if (!Sleep(format.pieceGap, stop)) return;
        const size_t size = std::min(format.pieceBytes, format.bytes.size() - transfer_.sent);
        Put(display, transfer_.requestor, transfer_.property, transfer_.type, format.format,
            format.bytes.data() + transfer_.sent, size);
        transfer_.sent += size;
        transfer_.done = size == 0;
        ++pieces_;
        XFlush(display);
    }

    void Serve(const std::stop_token& stop) {
        // A server loaded by tests side by side may turn a connection away
        // for a moment.
        Display* display = XOpenDisplay(nullptr);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (display == nullptr && std::chrono::steady_clock::now() < end && Sleep(std::chrono::milliseconds(50), stop)) {
            display = XOpenDisplay(nullptr);
        }
        if (display == nullptr) {
            ready_ = true;
            return;
        }
        {
            // A requestor may go away in the middle of an answer.
            X11ErrorTrap trap(display);
            const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
            XSetSelectionOwner(display, clipboard, window, CurrentTime);
            owns_ = XGetSelectionOwner(display, clipboard) == window;
            ready_ = true;
            while (!stop.stop_requested()) {
                while (XPending(display) > 0) {
                    XEvent event;
                    XNextEvent(display, &event);
                    if (event.type == SelectionRequest) Answer(display, event.xselectionrequest, stop);
                    if (event.type == SelectionClear) owns_ = false;
                    if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete && !transfer_.done &&
                        event.xproperty.window == transfer_.requestor && event.xproperty.atom == transfer_.property) {
                        SendNextPiece(display, stop);
                    }
                }
                pollfd ready{ConnectionNumber(display), POLLIN, 0};
                poll(&ready, 1, 20);
            }
            XDestroyWindow(display, window);
        }
        XCloseDisplay(display);
    }

    std::vector<FakeClipboardFormat> formats_;
    std::mutex mutex_;
    std::map<std::string, int32_t> requests_;
    Transfer transfer_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> owns_{false};
    std::atomic<int32_t> pieces_{0};
    std::atomic<int32_t> answers_{0};
    std::jthread thread_;
};
