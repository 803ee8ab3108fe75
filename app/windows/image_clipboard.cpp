#include "app/windows/image_clipboard.h"

#include <cstring>
#include <memory>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "app/yem_doc.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"

namespace {

const char kPngFormat[] = "image/png";
const char kBmpFormat[] = "image/bmp";

bool gHasImage = false;
int32_t gPngFormsMade = 0;

// The copied picture as a BMP file, made once at copy time: the form most
// programs ask for goes out as it stands, and the PNG form is made from it
// only when a program asks for that.
struct CopiedPicture {
    std::vector<uint8_t> bmp;
    std::vector<uint8_t> png;
    bool pngMade = false;
};

// The PNG form: a fast deflate level and one row filter, since the other
// program waits while it is made; made once, the first time it is asked for.
const std::vector<uint8_t>& PngOf(CopiedPicture& picture) {
    if (picture.pngMade) return picture.png;
    picture.pngMade = true;
    ++gPngFormsMade;
    DocWaitCursor wait;
    DibPtr image(BmpLoadMemory(picture.bmp.data(), picture.bmp.size()));
    if (image) PngSaveMemory(image.get(), kPngFilterSub, false, &picture.png, kPngFastLevel);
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
        return GetFormat() == wxDataFormat(kPngFormat) ? PngOf(*picture_) : picture_->bmp;
    }
    std::shared_ptr<CopiedPicture> picture_;
};

// The bytes of format on the open clipboard; empty when it has none.
std::vector<uint8_t> ReadFormat(const char* format) {
    const wxDataFormat dataFormat(format);
    if (!wxTheClipboard->IsSupported(dataFormat)) return {};
    wxCustomDataObject object(dataFormat);
    if (!wxTheClipboard->GetData(object)) return {};
    const auto* data = static_cast<const uint8_t*>(object.GetData());
    if (data == nullptr) return {};
    return std::vector<uint8_t>(data, data + object.GetSize());
}

}  // namespace

int32_t ClipboardPngFormsMade() { return gPngFormsMade; }

bool CopyImageToClipboard(PackedDib* image) {
    auto picture = std::make_shared<CopiedPicture>();
    if (BmpSaveMemory(image, kDibDupConvert, &picture->bmp) == 0) return false;
    auto composite = std::make_unique<wxDataObjectComposite>();
    composite->Add(new PictureFormat(kPngFormat, picture), true);
    composite->Add(new PictureFormat(kBmpFormat, picture));
    bool done = false;
    if (wxTheClipboard->Open()) {
        done = wxTheClipboard->SetData(composite.release());
        wxTheClipboard->Close();
    }
    // Just made: asking the clipboard again would run a nested event loop.
    if (done) gHasImage = true;
    return done;
}

PackedDib* ReadClipboardImage() {
    wxClipboardLocker lock;
    if (!lock) return nullptr;
    // Whatever another program put there is read by our own hardened readers.
    std::vector<uint8_t> bytes = ReadFormat(kBmpFormat);
    if (!bytes.empty()) {
        if (PackedDib* image = BmpLoadMemory(bytes.data(), bytes.size())) return image;
    }
    bytes = ReadFormat(kPngFormat);
    if (!bytes.empty()) return PngLoadMemory(bytes.data(), bytes.size());
    return nullptr;
}

bool ClipboardHasImage() { return gHasImage; }

void RefreshClipboardHasImage() {
    wxClipboardLocker lock;
    gHasImage = !!lock && (wxTheClipboard->IsSupported(wxDataFormat(kBmpFormat)) ||
                           wxTheClipboard->IsSupported(wxDataFormat(kPngFormat)));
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
