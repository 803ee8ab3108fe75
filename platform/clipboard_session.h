#pragma once
// The toolkit's clipboard opened for the life of a scope, only when no other
// call has it open: one clipboard call never runs inside another, and a
// session closes only what it opened.

#include <wx/clipbrd.h>

class ClipboardSession {
public:
    ClipboardSession() : opened_(!wxTheClipboard->IsOpened() && wxTheClipboard->Open()) {}
    ~ClipboardSession() {
        if (opened_) wxTheClipboard->Close();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    explicit operator bool() const { return opened_; }

private:
    bool opened_;
};
