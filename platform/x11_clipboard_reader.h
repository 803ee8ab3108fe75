#pragma once
// Reading what another program holds on the clipboard, on an X connection of
// our own, meant to run on a thread beside the window's event loop. Every
// wait is bounded: the owner's first answer to each question, the silence
// between the pieces of an incremental transfer and the whole of one read
// each have a limit, and a stop request ends any wait within a twentieth of
// a second. What one read keeps, and the room held for it, never grows
// past its byte limit.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/clipboard_bytes.h"

enum class ClipboardReadResult {
    kRead,
    kNoDisplay,  // no X display to connect to
    kNoOwner,    // nothing is on the clipboard
    kRefused,    // the owner does not offer that format
    kNoAnswer,   // the owner kept silent too long, or the read took too long
    kTooLarge,   // more than the most one format may bring
    kWrongForm,  // an answer in another form than the format is read in
    kFailed,     // the exchange broke off
    kNoMemory,   // no block could be had for the bytes
    kStopped,    // the caller asked the read to stop
};

// The most a property is taken in at once, on the wire: one round trip
// each, and a copy of that size from Xlib is all that is held beside the
// block while the property comes in.
constexpr size_t kClipboardPieceBytes = size_t{4} << 20;

struct ClipboardReadLimits {
    // How long the owner may take to answer a question.
    std::chrono::milliseconds firstAnswer;
    // How long the owner may keep silent between two pieces of a transfer.
    std::chrono::milliseconds silence;
    // The most one question and its whole transfer may take.
    std::chrono::milliseconds whole;
    // The most one format may bring, counted as kept in memory.
    size_t maxBytes;
    // The most of a property taken in one piece, counted on the wire (a
    // 32-bit item, kept as a long, takes more in memory); a multiple of 4.
    size_t pieceBytes = kClipboardPieceBytes;
};

// The X connection clipboard reads go through, opened on first use and kept
// until it is destroyed. Closing a connection while an owner may still
// answer would free the numbers of its windows for the next program to
// connect, which would then take the late answer for its own; a connection
// that stays keeps them. One reader at a time uses it.
class X11ClipboardConnection {
public:
    // displayName: "" for the DISPLAY of the environment.
    explicit X11ClipboardConnection(std::string displayName);
    ~X11ClipboardConnection();
    X11ClipboardConnection(const X11ClipboardConnection&) = delete;
    X11ClipboardConnection& operator=(const X11ClipboardConnection&) = delete;

private:
    friend class X11ClipboardReader;
    struct State;
    std::mutex inUse_;
    std::string displayName_;
    // Made by the first reader that reaches the display.
    State* state_ = nullptr;
};

class X11ClipboardReader {
public:
    // Reads through connection, which it has to itself while it lives
    // (waiting for another reader to end first); stop ends any wait of the
    // reader's, that one included, when it is requested.
    X11ClipboardReader(X11ClipboardConnection& connection, const ClipboardReadLimits& limits,
                       std::stop_token stop = {});
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // Which of names the owner lists among its formats, in the order of
    // names. The list is taken only as 32-bit atoms, and only up to a
    // length no real owner comes near.
    ClipboardReadResult Offers(const std::vector<std::string>& names, std::vector<std::string>* offered);
    // The bytes of one format, taken only as 8-bit data, in one block that
    // is handed over as it is, never copied again. After kTooLarge bytes
    // holds what was kept before the refusal; neither it nor the room its
    // block holds ever passes the limit. Each property comes in pieces
    // appended to the block as they arrive, so a read holds at most the
    // limit and one piece. A block that cannot be had for the bytes ends the
    // read with kNoMemory, bytes holding what was kept before. The block is
    // had through the Resize bytes was made with.
    ClipboardReadResult Read(const std::string& target, ClipboardBytes* bytes);

private:
    // Opens the connection when no reader has yet; false without a display.
    bool Connect();
    // Why there is no connection to read through.
    ClipboardReadResult Unconnected() const;
    // Asks the owner for target into our property and collects the answer,
    // in pieces when the owner sends it incrementally; each piece must come
    // in format (8, 16 or 32 bits an item) and is kept as Xlib hands it
    // over, within maxBytes, every property taken in pieces of at most
    // limits_.pieceBytes. type is the answer's type. Only once connected.
    ClipboardReadResult Convert(unsigned long target, int format, size_t maxBytes, ClipboardBytes* bytes,
                                unsigned long* type);

    ClipboardReadLimits limits_;
    std::stop_token stop_;
    std::unique_lock<std::mutex> hold_;
    // The connection this reader has to itself; nullptr when it was stopped
    // before the connection was free.
    X11ClipboardConnection* held_ = nullptr;
    // Its state once connected.
    X11ClipboardConnection::State* connection_ = nullptr;
};
