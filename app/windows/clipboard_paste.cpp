#include "app/windows/clipboard_paste.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/window.h>

#include "app/image_memory.h"
#include "app/windows/image_clipboard.h"
#include "app/windows/progress_display.h"
#include "app/yem_doc.h"
#include "platform/background_job.h"
#include "platform/clipboard_owner.h"
#include "platform/modal_hook.h"
#include "platform/want_of_memory.h"
#include "platform/x11_clipboard_reader.h"
#include "resources/app_strings.h"

namespace {

using namespace std::chrono_literals;

// An owner may take as long as the toolkit's own selection reads wait for
// its first answer (a program that makes the picture when asked); a
// transfer gives up on a long silence, or when the whole takes longer than
// a gigabyte does on a slow machine. The user can cancel any of it sooner.
constexpr ClipboardReadLimits kPasteLimits{30s, 15s, 180s, size_t{1} << 30};

// How a paste from another program ended.
enum class PasteEnd { kPicture, kNoPicture, kNoAnswer, kTooLarge, kNoMemory, kUnreadable, kFailed, kStopped };

struct PasteOutcome {
    DibPtr picture;
    PasteEnd end = PasteEnd::kNoPicture;
};

PasteEnd EndOfRead(ClipboardReadResult result) {
    switch (result) {
        case ClipboardReadResult::kRead:
            return PasteEnd::kPicture;
        case ClipboardReadResult::kNoOwner:
        case ClipboardReadResult::kRefused:
            return PasteEnd::kNoPicture;
        case ClipboardReadResult::kNoAnswer:
            return PasteEnd::kNoAnswer;
        case ClipboardReadResult::kTooLarge:
        case ClipboardReadResult::kNoMemory:
            return PasteEnd::kTooLarge;
        case ClipboardReadResult::kWrongForm:
            return PasteEnd::kUnreadable;
        case ClipboardReadResult::kStopped:
            return PasteEnd::kStopped;
        default:
            return PasteEnd::kFailed;
    }
}

const char* TextOf(PasteEnd end) {
    switch (end) {
        case PasteEnd::kPicture:
            return kReadyText;
        case PasteEnd::kNoPicture:
            return kPasteNoPictureText;
        case PasteEnd::kNoAnswer:
            return kPasteNoAnswerText;
        case PasteEnd::kTooLarge:
            return kPasteTooLargeText;
        case PasteEnd::kNoMemory:
            return kOutOfMemoryText;
        case PasteEnd::kUnreadable:
            return kPasteUnreadableText;
        case PasteEnd::kStopped:
            return kCancelledText;
        default:
            return kPasteFailedText;
    }
}

// The worker's memory (SetClipboardPasteStandIns).
std::atomic<ClipboardBytes::Resize> gResize{nullptr};
std::atomic<ClipboardPictureDecode> gDecode{DecodeClipboardPicture};

// The picture of one format's bytes, or why there is none: a decoder that
// ran out of memory leaves ENOMEM, which only a failed allocation sets.
PasteOutcome Decode(const std::string& format, const ClipboardBytes& bytes) {
    errno = 0;
    DibPtr picture(gDecode.load()(format, bytes.Span()));
    if (picture) return {std::move(picture), PasteEnd::kPicture};
    return {nullptr, errno == ENOMEM ? PasteEnd::kTooLarge : PasteEnd::kUnreadable};
}

// Reads and decodes another program's picture, BMP first. After a BMP that
// is refused, too large or no picture the PNG is tried; an owner that has
// stopped answering is not asked again. A picture too large for the limit
// or the memory says so when no format after it brings a picture either.
PasteOutcome ReadAnotherProgramsPicture(X11ClipboardConnection& connection, const std::stop_token& stop) {
    X11ClipboardReader reader(connection, kPasteLimits, stop);
    std::vector<std::string> offered;
    const ClipboardReadResult listed = reader.Offers(
        {std::begin(kClipboardPictureFormats), std::end(kClipboardPictureFormats)}, &offered);
    if (listed == ClipboardReadResult::kNoAnswer || listed == ClipboardReadResult::kStopped) {
        return {nullptr, EndOfRead(listed)};
    }
    if (listed != ClipboardReadResult::kRead) {
        // A list that cannot be had or read offers no picture.
        return {nullptr, listed == ClipboardReadResult::kFailed || listed == ClipboardReadResult::kNoDisplay
                             ? PasteEnd::kFailed
                             : PasteEnd::kNoPicture};
    }
    PasteEnd end = PasteEnd::kNoPicture;
    for (const std::string& format : offered) {
        // Freed before the next format is read.
        ClipboardBytes bytes(gResize.load());
        const ClipboardReadResult result = reader.Read(format, &bytes);
        PasteEnd formatEnd = EndOfRead(result);
        if (result == ClipboardReadResult::kRead) {
            if (stop.stop_requested()) return {nullptr, PasteEnd::kStopped};
            PasteOutcome decoded = Decode(format, bytes);
            if (decoded.picture) return decoded;
            formatEnd = decoded.end;
        }
        if (end != PasteEnd::kTooLarge) end = formatEnd;
        if (formatEnd == PasteEnd::kNoAnswer || formatEnd == PasteEnd::kStopped) break;
    }
    return {nullptr, end};
}

// The connection pastes read through, on the window's display.
X11ClipboardConnection& PasteConnection() {
    static X11ClipboardConnection connection(ToolkitDisplayName());
    return connection;
}

// The paste that waits for another program, if any.
struct WaitingPaste {
    wxFrame* frame;
    ClipboardPictureUse use;
    std::shared_ptr<BackgroundJob> job;
};
std::unique_ptr<WaitingPaste> gWaiting;

void ShowStatus(wxFrame& frame, const char* text) {
    if (wxStatusBar* bar = frame.GetStatusBar()) bar->SetStatusText(wxString::FromUTF8(text), 0);
}

// Hands the picture to its use. Whatever signs of waiting are up stay up
// until the window shows the result, the waiting text until the use's own
// progress replaces it, and that until the end; then the status row says
// it is ready. A use that ran out of memory has put back what it changed.
void HandOver(wxFrame& frame, const ClipboardPictureUse& use, DibPtr picture) {
    const char* outcome = kReadyText;
    {
        StatusProgressKeepsRow keep;
        try {
            use(std::move(picture));
        } catch (...) {
            if (!IsWantOfMemory(std::current_exception())) throw;
            outcome = kPasteTooLargeText;
        }
        frame.Update();
    }
    ShowStatus(frame, outcome);
}

// Why a paste whose work threw, or whose thread could not start, brought
// nothing. The picture's own blocks say when they cannot be had, as too
// large; what throws a want of memory is the program's memory or threads
// running short, whatever the picture.
PasteEnd EndOfFailure(const std::exception_ptr& error) {
    return IsWantOfMemory(error) ? PasteEnd::kNoMemory : PasteEnd::kFailed;
}

// Whether a picture may go into the document now. It never lands inside a
// question, a dialog or another nested event loop (whose answer would then
// act on it), nor in the middle of a mouse action such as a brush stroke.
bool MayHandOver() { return !InsideModalWork() && wxWindow::GetCapture() == nullptr; }

void FinishPaste(PasteOutcome& outcome) {
    if (!gWaiting) return;
    if (outcome.picture && !MayHandOver()) {
        CancelClipboardPaste();
        return;
    }
    // No longer waiting, so that nothing the hand-over does cancels it.
    const std::unique_ptr<WaitingPaste> waiting = std::move(gWaiting);
    if (outcome.picture) {
        HandOver(*waiting->frame, waiting->use, std::move(outcome.picture));
    } else {
        ShowStatus(*waiting->frame, TextOf(outcome.end));
    }
    EndDocWaitCursor();
}

// Esc and the right button cancel a waiting paste wherever they are
// pressed, and do nothing else then.
class PasteCancelKeys : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (!gWaiting) return Event_Skip;
        const wxEventType type = event.GetEventType();
        const bool escape = (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
                            static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE;
        if (!escape && type != wxEVT_RIGHT_DOWN) return Event_Skip;
        CancelClipboardPaste();
        return Event_Processed;
    }
};

// Installed while a window may paste; the toolkit's list of filters keeps
// it, so it is never destroyed.
PasteCancelKeys& CancelKeys() {
    static auto* keys = new PasteCancelKeys;
    return *keys;
}
bool gCancelKeysInstalled = false;

}  // namespace

void PasteClipboardPicture(wxFrame& frame, ClipboardPictureUse use) {
    CancelClipboardPaste();
    // Paste is on while the clipboard could not be asked; it asks now, as a
    // menu's opening does.
    if (ClipboardQuestionFailed()) RefreshClipboardHasImage();
    if (ClipboardOwnedHere()) {
        DocWaitCursor wait;
        DibPtr picture;
        try {
            picture.reset(MakeImageOrThrow(ReadOwnClipboardPicture));
        } catch (const std::bad_alloc&) {
            ShowStatus(frame, kPasteTooLargeText);
            return;
        }
        if (!picture) {
            ShowStatus(frame, kPasteNoPictureText);
            return;
        }
        HandOver(frame, use, std::move(picture));
        return;
    }
    if (!gCancelKeysInstalled) {
        wxEvtHandler::AddFilter(&CancelKeys());
        gCancelKeysInstalled = true;
    }
    auto job = BackgroundJob::Start(
        [&connection = PasteConnection()](std::stop_token stop) {
            auto outcome = std::make_shared<PasteOutcome>(ReadAnotherProgramsPicture(connection, stop));
            return BackgroundJob::Finish([outcome] { FinishPaste(*outcome); });
        },
        [](std::exception_ptr error) {
            PasteOutcome outcome{nullptr, EndOfFailure(error)};
            FinishPaste(outcome);
        });
    gWaiting = std::make_unique<WaitingPaste>(WaitingPaste{&frame, std::move(use), std::move(job)});
    BeginDocWaitCursor();
    ShowStatus(frame, kPasteWaitingText);
}

bool ClipboardPasteWaits() { return gWaiting != nullptr; }

void CancelClipboardPaste() {
    const std::unique_ptr<WaitingPaste> waiting = std::move(gWaiting);
    if (!waiting) return;
    waiting->job->Cancel();
    EndDocWaitCursor();
    ShowStatus(*waiting->frame, kCancelledText);
}

bool ClipboardPasteAnswered() { return gWaiting && gWaiting->job->HandedBack(); }

void EndClipboardWork() {
    CancelClipboardPaste();
    BackgroundJob::EndAllJobs();
    if (gCancelKeysInstalled) {
        wxEvtHandler::RemoveFilter(&CancelKeys());
        gCancelKeysInstalled = false;
    }
}

void SetClipboardPasteStandIns(ClipboardBytes::Resize resize, ClipboardPictureDecode decode) {
    gResize = resize;
    gDecode = decode != nullptr ? decode : DecodeClipboardPicture;
}
