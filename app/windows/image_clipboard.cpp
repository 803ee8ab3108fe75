#include "app/windows/image_clipboard.h"

#include <memory>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"

namespace {

const char kPngFormat[] = "image/png";
const char kBmpFormat[] = "image/bmp";

bool gHasImage = false;

wxCustomDataObject* MakeObject(const char* format, const std::vector<uint8_t>& bytes) {
    auto* object = new wxCustomDataObject(wxDataFormat(format));
    object->SetData(bytes.size(), bytes.data());
    return object;
}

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

bool CopyImageToClipboard(PackedDib* image) {
    std::vector<uint8_t> png;
    std::vector<uint8_t> bmp;
    const bool hasPng = PngSaveMemory(image, kPngAllFilters, false, &png);
    const bool hasBmp = BmpSaveMemory(image, kDibDupConvert, &bmp) != 0;
    if (!hasPng && !hasBmp) return false;
    auto composite = std::make_unique<wxDataObjectComposite>();
    if (hasPng) composite->Add(MakeObject(kPngFormat, png), true);
    if (hasBmp) composite->Add(MakeObject(kBmpFormat, bmp), !hasPng);
    bool done = false;
    if (wxTheClipboard->Open()) {
        done = wxTheClipboard->SetData(composite.release());
        wxTheClipboard->Close();
    }
    RefreshClipboardHasImage();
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
