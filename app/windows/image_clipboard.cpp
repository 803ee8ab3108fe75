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
#include "platform/clipboard_owner.h"
#include "platform/clipboard_session.h"
#include "platform/x11_clipboard_reader.h"

namespace {

const char kPngFormat[] = "image/png";
const char kBmpFormat[] = "image/bmp";

// A paste gives up on another program that keeps silent this long, so that
// the window is the user's again within two seconds; one that keeps sending
// a large picture is waited for.
constexpr std::chrono::milliseconds kOwnerSilenceLimit{1500};
// The most one format pasted from another program may bring.
constexpr size_t kPasteByteLimit = size_t{1} << 30;

bool gHasImage = false;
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
int32_t gCopiesWhenAsked = 0;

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

// A picture from the bytes of format, read by the program's own hardened
// readers whoever wrote them; nullptr when they hold none.
PackedDib* DecodeFormat(const std::string& format, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    if (format == kBmpFormat) return BmpLoadMemory(bytes.data(), bytes.size());
    return PngLoadMemory(bytes.data(), bytes.size());
}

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

// What one of this program's windows put on the clipboard: the toolkit
// answers at once.
PackedDib* ReadOwnClipboard() {
    if (std::shared_ptr<CopiedPicture> copy = gOnClipboard.lock()) {
        return DibDuplicate(copy->image.get(), kDibDupConvert);
    }
    ClipboardSession session;
    if (!session) return nullptr;
    for (const char* format : {kBmpFormat, kPngFormat}) {
        if (PackedDib* image = DecodeFormat(format, ReadOwnFormat(format))) return image;
    }
    return nullptr;
}

// What another program holds, on a connection of our own that gives up when
// the program keeps silent; the window waits meanwhile with the wait cursor.
PackedDib* ReadAnotherProgramsClipboard() {
    DocWaitCursor wait;
    X11ClipboardReader reader(kOwnerSilenceLimit, kPasteByteLimit);
    std::vector<std::string> targets;
    if (reader.Targets(&targets) != ClipboardReadResult::kRead) return nullptr;
    for (const std::string format : {kBmpFormat, kPngFormat}) {
        if (std::find(targets.begin(), targets.end(), format) == targets.end()) continue;
        std::vector<uint8_t> bytes;
        // A program that stopped answering is not asked again.
        if (reader.Read(format, &bytes) != ClipboardReadResult::kRead) return nullptr;
        if (PackedDib* image = DecodeFormat(format, bytes)) return image;
    }
    return nullptr;
}

// Takes the answers to the questions RefreshClipboardHasImage asks.
class ClipboardAnswers : public wxEvtHandler {
public:
    ClipboardAnswers() {
        Bind(wxEVT_CLIPBOARD_CHANGED, [](wxClipboardEvent& event) {
            if (gCopiesWhenAsked != gCopies) return;
            gHasImage = event.SupportsFormat(wxDataFormat(kBmpFormat)) ||
                        event.SupportsFormat(wxDataFormat(kPngFormat));
        });
    }
};

// Lives as long as the program: an answer may come after every window has
// gone.
ClipboardAnswers& Answers() {
    static auto* answers = new ClipboardAnswers;
    return *answers;
}

}  // namespace

ClipboardFormCounts ClipboardFormsMade() { return gFormsMade; }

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
    return true;
}

PackedDib* ReadClipboardImage() {
    return ClipboardOwnedHere() ? ReadOwnClipboard() : ReadAnotherProgramsClipboard();
}

bool ClipboardHasImage() { return gHasImage; }

void RefreshClipboardHasImage() {
    // The toolkit asks without waiting and sends the answer as an event; while
    // a question is still open (its owner may not answer) it takes no other.
    if (wxTheClipboard->IsSupportedAsync(&Answers())) gCopiesWhenAsked = gCopies;
}

void WatchClipboard(wxWindow& frame) {
    RefreshClipboardHasImage();
    frame.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
        RefreshClipboardHasImage();
        event.Skip();
    });
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [](wxTimerEvent&) { RefreshClipboardHasImage(); });
    timer->Start(1000);
    frame.Bind(wxEVT_DESTROY, [&frame, timer](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != &frame) return;
        timer->Stop();
        delete timer;
        wxTheClipboard->Flush();
    });
}
