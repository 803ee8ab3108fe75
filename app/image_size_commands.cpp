#include <cctype>
#include <charconv>
#include <cmath>

#include "app/command_ui.h"
#include "app/image_memory.h"
#include "app/yem_doc.h"
#include "imagelib/dib_resize.h"
#include "imagelib/dib_rotate.h"
#include "resources/app_strings.h"

namespace {

// Degrees as the run-time library's atof reads them, whatever the locale:
// leading blanks, an optional sign, then as much of a number as there is;
// 0 for text that is no number.
double DegreesFromText(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

}  // namespace

void CYemDoc::OnResize(CommandUi& ui) {
    if (!HasImage()) return;
    SizeAnswer answer;
    if (!ui.RunSizeDialog(SizeDialogMode::kResize, imageState.imageInfo.width, imageState.imageInfo.height,
                          kResizeCaption, &answer)) {
        return;
    }
    DocWaitCursor wait;
    CommitImage(MakeImageOrThrow([&] { return DibResize(imageState.currentImage, answer.width, answer.height); }));
}

void CYemDoc::OnRotateByAngle(CommandUi& ui) {
    if (!HasImage()) return;
    const std::optional<std::string> text = ui.EnterText(kRotateCaption, kRotateInitialText);
    if (!text) return;
    DocWaitCursor wait;
    CommitImage(MakeImageOrThrow([&] { return DibRotate(imageState.currentImage, DegreesFromText(*text), 1); }));
}
