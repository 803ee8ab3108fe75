/*
 * Two providers stand behind Dialogs(). gOpenDialogs holds a ModalDialogScope for each call and
 * forwards the call to the provider in force. That provider is a test's provider when one is set,
 * and otherwise gToolkitDialogs, which shows the toolkit's modal dialogs over the application's
 * top window. A dialog answers nullopt unless the user confirms with OK. Paths and strings cross
 * into and out of the toolkit through the text conversion helpers.
 */
#include "platform/dialog_provider.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "platform/modal_hook.h"
#include "platform/text_convert.h"

namespace {

// Without an application object the parent is null and the dialog is shown without an owner
// window.
wxWindow* DialogParent() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::optional<std::filesystem::path> RunFileDialog(const std::string& title, const std::string& wildcard,
                                                   const std::filesystem::path& start, long style) {
    // The start path splits into the folder the dialog opens in and the name it proposes: /a/b.bmp
    // opens in /a with b.bmp filled in.
    wxFileDialog dialog(DialogParent(), ToWx(title), PathToWx(start.parent_path()),
                        PathToWx(start.filename()), ToWx(wildcard), style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathFromWx(dialog.GetPath());
}

class ToolkitDialogs : public DialogProvider {
public:
    std::optional<std::filesystem::path> OpenFile(const std::string& title, const std::string& wildcard,
                                                  const std::filesystem::path& start) override {
        // wxFD_FILE_MUST_EXIST keeps the dialog from accepting the name of a file that does not
        // exist.
        return RunFileDialog(title, wildcard, start, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    }
    std::optional<std::filesystem::path> SaveFile(const std::string& title, const std::string& wildcard,
                                                  const std::filesystem::path& start) override {
        return RunFileDialog(title, wildcard, start, wxFD_SAVE);
    }
    std::optional<std::filesystem::path> PickFolder(const std::string& title,
                                                    const std::filesystem::path& start) override {
        wxDirDialog dialog(DialogParent(), ToWx(title), PathToWx(start));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return PathFromWx(dialog.GetPath());
    }
    std::optional<uint32_t> PickColour(uint32_t initial) override {
        wxColourData data;
        // Unpacks 0x00BBGGRR: initial 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
        data.SetColour(wxColour(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
        wxColourDialog dialog(DialogParent(), &data);
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        const wxColour c = dialog.GetColourData().GetColour();
        // Packs the chosen colour back the same way, with red in the low byte.
        return static_cast<uint32_t>(c.Red()) | (static_cast<uint32_t>(c.Green()) << 8) |
               (static_cast<uint32_t>(c.Blue()) << 16);
    }
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons) override {
        // wxOK remains the style when buttons holds a value outside the four cases.
        long style = wxOK;
        switch (buttons) {
            case MessageButtons::kOk: style = wxOK; break;
            case MessageButtons::kOkCancel: style = wxOK | wxCANCEL; break;
            case MessageButtons::kYesNo: style = wxYES_NO; break;
            case MessageButtons::kYesNoCancel: style = wxYES_NO | wxCANCEL; break;
        }
        // An OK press, and any result other than yes, no or cancel, maps to kOk.
        switch (wxMessageBox(ToWx(text), ToWx(caption), style, DialogParent())) {
            case wxYES: return MessageAnswer::kYes;
            case wxNO: return MessageAnswer::kNo;
            case wxCANCEL: return MessageAnswer::kCancel;
            default: return MessageAnswer::kOk;
        }
    }
    std::optional<std::string> EnterText(const std::string& prompt, const std::string& caption,
                                         const std::string& initial) override {
        wxTextEntryDialog dialog(DialogParent(), ToWx(prompt), ToWx(caption), ToWx(initial));
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return FromWx(dialog.GetValue());
    }
};

// A static object, so ProviderInForce can hand out a reference to it without allocating.
ToolkitDialogs gToolkitDialogs;
DialogProvider* gProvider = nullptr;

// Looked up at each call, so a provider set or cleared by SetDialogProvider takes effect on the
// next dialog, even through a reference that Dialogs() returned earlier.
DialogProvider& ProviderInForce() { return gProvider != nullptr ? *gProvider : gToolkitDialogs; }

// Hands each dialog to the provider in force, marked open while it runs.
class OpenDialogs : public DialogProvider {
public:
    std::optional<std::filesystem::path> OpenFile(const std::string& title, const std::string& wildcard,
                                                  const std::filesystem::path& start) override {
        // The scope spans the whole provider call, so a dialog answered by a test's provider is
        // marked open as well, not only a toolkit dialog.
        ModalDialogScope open;
        return ProviderInForce().OpenFile(title, wildcard, start);
    }
    std::optional<std::filesystem::path> SaveFile(const std::string& title, const std::string& wildcard,
                                                  const std::filesystem::path& start) override {
        ModalDialogScope open;
        return ProviderInForce().SaveFile(title, wildcard, start);
    }
    std::optional<std::filesystem::path> PickFolder(const std::string& title,
                                                    const std::filesystem::path& start) override {
        ModalDialogScope open;
        return ProviderInForce().PickFolder(title, start);
    }
    std::optional<uint32_t> PickColour(uint32_t initial) override {
        ModalDialogScope open;
        return ProviderInForce().PickColour(initial);
    }
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons) override {
        ModalDialogScope open;
        return ProviderInForce().ShowMessage(text, caption, buttons);
    }
    std::optional<std::string> EnterText(const std::string& prompt, const std::string& caption,
                                         const std::string& initial) override {
        ModalDialogScope open;
        return ProviderInForce().EnterText(prompt, caption, initial);
    }
};

OpenDialogs gOpenDialogs;

}  // namespace

// Returns the forwarding wrapper rather than the provider in force, so every dialog passes through
// a ModalDialogScope.
DialogProvider& Dialogs() { return gOpenDialogs; }

// The caller must keep the provider alive until it sets nullptr again.
void SetDialogProvider(DialogProvider* provider) { gProvider = provider; }
