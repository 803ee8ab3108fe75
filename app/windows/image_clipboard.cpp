#include "app/windows/image_clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "platform/background_job.h"
#include "platform/clipboard_owner.h"
#include "platform/clipboard_session.h"
#include "platform/want_of_memory.h"
#include "platform/x11_clipboard_reader.h"

const char* const kClipboardPictureFormats[2] = {"image/bmp", "image/png"};

namespace {

const char* const kBmpFormat = kClipboardPictureFormats[0];
const char* const kPngFormat = kClipboardPictureFormats[1];

// Whether the clipboard holds a picture is asked of its owner beside the
// window; an owner that does not answer within a second or two leaves the
// remembered answer as it was, and is asked again.
constexpr ClipboardReadLimits kQuestionLimits{std::chrono::seconds(2), std::chrono::seconds(2),
                                              std::chrono::seconds(3), size_t{1} << 16};
// A question that got no answer, or could not be asked at all (its thread
// did not start, its work failed), is asked again after a second, then
// after twice as long each time up to a minute: an owner that has stopped
// answering, or a display the question cannot reach, does not keep the
// program busy. Where the display cannot tell of a new owner, the answer is
// asked for once a second instead.
constexpr int kAskAgainFirstMs = 1000;
constexpr int kAskAgainLongestMs = 60000;
constexpr int kAskWithoutNoticesMs = 1000;

bool gHasImage = false;
// Whether the last question could not be asked, which leaves gHasImage as
// it was, however long ago that was learnt.
bool gQuestionFailed = false;
ClipboardFormCounts gFormsMade;

// The copied picture, offered as soon as it is copied: each of its file
// forms is made the first time a program (or this one) asks for it, since a
// 12-megapixel BMP alone costs most of a second on two cores.
struct CopiedPicture {
    DibPtr image;
    std::vector<uint8_t> bmp;
    std::vector<uint8_t> png;
    bool bmpMade = false;
    bool pngMade = false;
};

// Our last copy while its formats are on the clipboard: the toolkit drops
// them, and with them the picture, when another program takes the clipboard.
std::weak_ptr<CopiedPicture> gOnClipboard;
// Counts copies, so that an answer about the clipboard asked for before a
// copy does not overrule it.
int32_t gCopies = 0;
// The question under way, if any.
std::shared_ptr<BackgroundJob> gQuestion;
ClipboardQuestionCounts gQuestionCounts;
// Asks again; made by WatchClipboard and gone with its window.
wxTimer* gAskAgain = nullptr;
int gAskAgainMs = kAskAgainFirstMs;

void AskAgainLater() {
    ++gQuestionCounts.unanswered;
    if (gAskAgain == nullptr || gAskAgain->IsRunning()) return;
    gAskAgain->StartOnce(gAskAgainMs);
    gAskAgainMs = std::min(gAskAgainMs * 2, kAskAgainLongestMs);
}

void CouldNotAsk() {
    gQuestionFailed = true;
    AskAgainLater();
}

// The BMP form: what a BMP file of the picture holds, normalised as the
// program's own BMP files are.
const std::vector<uint8_t>& BmpOf(CopiedPicture& picture) {
    if (picture.bmpMade) return picture.bmp;
    picture.bmpMade = true;
    ++gFormsMade.bmp;
    DocWaitCursor wait;
    BmpSaveMemory(picture.image.get(), kDibDupConvert, &picture.bmp);
    return picture.bmp;
}

// The PNG form, of the same normalised picture: a fast deflate level and one
// row filter, since the other program waits while it is made.
const std::vector<uint8_t>& PngOf(CopiedPicture& picture) {
    if (picture.pngMade) return picture.png;
    picture.pngMade = true;
    ++gFormsMade.png;
    DocWaitCursor wait;
    DibPtr normal(DibDuplicate(picture.image.get(), kDibDupConvert));
    if (normal) PngSaveMemory(normal.get(), kPngFilterSub, false, &picture.png, kPngFastLevel);
    return picture.png;
}

// One format of the copied picture, its bytes handed over when another
// program (or this one) asks.
class PictureFormat : public wxDataObjectSimple {
public:
    PictureFormat(const char* format, std::shared_ptr<CopiedPicture> picture)
        : wxDataObjectSimple(wxDataFormat(format)), picture_(std::move(picture)) {}

    size_t GetDataSize() const override { return Bytes().size(); }
    bool GetDataHere(void* buffer) const override {
        const std::vector<uint8_t>& bytes = Bytes();
        if (bytes.empty()) return false;
        std::memcpy(buffer, bytes.data(), bytes.size());
        return true;
    }
    bool SetData(size_t, const void*) override { return false; }

private:
    const std::vector<uint8_t>& Bytes() const {
        return GetFormat() == wxDataFormat(kPngFormat) ? PngOf(*picture_) : BmpOf(*picture_);
    }
    std::shared_ptr<CopiedPicture> picture_;
};

// The bytes of format on the open clipboard of this program; empty when it
// has none.
std::vector<uint8_t> ReadOwnFormat(const char* format) {
    const wxDataFormat dataFormat(format);
    if (!wxTheClipboard->IsSupported(dataFormat)) return {};
    wxCustomDataObject object(dataFormat);
    if (!wxTheClipboard->GetData(object)) return {};
    const auto* data = static_cast<const uint8_t*>(object.GetData());
    if (data == nullptr) return {};
    return std::vector<uint8_t>(data, data + object.GetSize());
}

// The connection the questions go through, on the window's display.
X11ClipboardConnection& QuestionConnection() {
    static X11ClipboardConnection connection(ToolkitDisplayName());
    return connection;
}

// Asks the clipboard's owner, on a connection of our own beside the window,
// whether it offers a picture.
void AskWhetherClipboardHasImage() {
    ++gQuestionCounts.asked;
    const int32_t copies = gCopies;
    try {
        gQuestion = BackgroundJob::Start([&connection = QuestionConnection(), copies](std::stop_token stop) {
            X11ClipboardReader reader(connection, kQuestionLimits, stop);
            std::vector<std::string> offered;
            const ClipboardReadResult result = reader.Offers({kBmpFormat, kPngFormat}, &offered);
            return BackgroundJob::Finish([result, offers = !offered.empty(), copies] {
                // A copy made since the question was asked decides.
                if (copies != gCopies) return;
                switch (result) {
                    case ClipboardReadResult::kRead:
                        gHasImage = offers;
                        break;
                    case ClipboardReadResult::kNoOwner:
                    case ClipboardReadResult::kRefused:
                    case ClipboardReadResult::kTooLarge:
                    case ClipboardReadResult::kWrongForm:
                        gHasImage = false;
                        break;
                    default:
                        // No answer yet: the remembered one stays.
                        AskAgainLater();
                        return;
                }
                gQuestionFailed = false;
                gAskAgainMs = kAskAgainFirstMs;
            });
        }, [](std::exception_ptr) { CouldNotAsk(); });
    } catch (...) {
        // Not even the job could be had: the question is asked again later,
        // as one whose thread did not start.
        if (!IsWantOfMemory(std::current_exception())) throw;
        CouldNotAsk();
    }
}

}  // namespace

ClipboardFormCounts ClipboardFormsMade() { return gFormsMade; }

ClipboardQuestionCounts ClipboardQuestions() { return gQuestionCounts; }

PackedDib* DecodeClipboardPicture(const std::string& format, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    if (format == kBmpFormat) return BmpLoadMemory(bytes.data(), bytes.size());
    if (format == kPngFormat) return PngLoadMemory(bytes.data(), bytes.size());
    return nullptr;
}

PackedDib* ReadOwnClipboardPicture() {
    if (std::shared_ptr<CopiedPicture> copy = gOnClipboard.lock()) {
        return DibDuplicate(copy->image.get(), kDibDupConvert);
    }
    ClipboardSession session;
    if (!session) return nullptr;
    for (const char* format : kClipboardPictureFormats) {
        if (PackedDib* image = DecodeClipboardPicture(format, ReadOwnFormat(format))) return image;
    }
    return nullptr;
}

bool CopyImageToClipboard(DibPtr image) {
    DibInfo info{};
    if (!image || DibGetInfo(image.get(), &info) == 0) return false;
    auto picture = std::make_shared<CopiedPicture>();
    picture->image = std::move(image);
    auto composite = std::make_unique<wxDataObjectComposite>();
    composite->Add(new PictureFormat(kPngFormat, picture), true);
    composite->Add(new PictureFormat(kBmpFormat, picture));
    ClipboardSession session;
    if (!session || !wxTheClipboard->SetData(composite.release())) return false;
    gOnClipboard = picture;
    ++gCopies;
    gHasImage = true;
    gQuestionFailed = false;
    return true;
}

bool ClipboardHasImage() { return gHasImage; }

bool ClipboardQuestionFailed() { return gQuestionFailed; }

void RefreshClipboardHasImage() {
    // One question at a time: an owner that does not answer is given up on
    // within seconds.
    if (gQuestion && gQuestion->Running()) return;
    AskWhetherClipboardHasImage();
}

void WatchClipboard(wxWindow& frame) {
    // A new owner is asked at once; a question still waiting on the old one
    // (which may have stopped answering) is given up.
    const bool notices = WatchClipboardOwner([] {
        if (gQuestion) gQuestion->Cancel();
        AskWhetherClipboardHasImage();
    });
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [](wxTimerEvent&) { RefreshClipboardHasImage(); });
    if (!notices) timer->Start(kAskWithoutNoticesMs);
    gAskAgain = timer;
    gAskAgainMs = kAskAgainFirstMs;
    RefreshClipboardHasImage();
    frame.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
        RefreshClipboardHasImage();
        event.Skip();
    });
    frame.Bind(wxEVT_DESTROY, [&frame, timer](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != &frame) return;
        timer->Stop();
        if (gAskAgain == timer) gAskAgain = nullptr;
        delete timer;
        WatchClipboardOwner(nullptr);
        if (gQuestion) gQuestion->Cancel();
        wxTheClipboard->Flush();
    });
}
