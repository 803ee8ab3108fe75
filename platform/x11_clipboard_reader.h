#pragma once
// Reading what another program holds on the clipboard, on an X connection of
// our own. The window's event loop never waits on the other program, and
// one that stops answering costs at most a bounded wait: the reader gives up
// once the owner has kept silent for the idle time, however long a large
// transfer that keeps arriving takes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ClipboardReadResult {
    kRead,
    kNoDisplay,  // no X display to connect to
    kNoOwner,    // nothing is on the clipboard
    kRefused,    // the owner does not offer that format
    kNoAnswer,   // the owner kept silent for the idle time
    kTooLarge,   // more than the most one format may bring
    kFailed,     // the exchange broke off
};

class X11ClipboardReader {
public:
    // idle: how long the owner may keep silent before a read gives up;
    // maxBytes: the most one format may bring.
    X11ClipboardReader(std::chrono::milliseconds idle, size_t maxBytes);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // The names of the formats the owner offers.
    ClipboardReadResult Targets(std::vector<std::string>* names);
    // The bytes of one format.
    ClipboardReadResult Read(const std::string& target, std::vector<uint8_t>* bytes);

private:
    struct Connection;
    // Asks the owner for target into our property and collects the answer,
    // in pieces when the owner sends it incrementally.
    ClipboardReadResult Convert(unsigned long target, std::vector<uint8_t>* bytes, int* format);

    std::chrono::milliseconds idle_;
    size_t maxBytes_;
    Connection* connection_ = nullptr;
};
