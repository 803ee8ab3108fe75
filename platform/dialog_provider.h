#pragma once
// File, folder, colour, message and text-entry dialogs behind one small
// interface, so tests can answer them. Every answer is empty (std::nullopt)
// when the user cancels.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Buttons of ShowMessage and its answers.
enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // wildcard: "text|*.bmp;*.dib|..." as the toolkit's file dialogs take it.
    virtual std::optional<std::filesystem::path> OpenFile(const std::string& title, const std::string& wildcard,
                                                          const std::filesystem::path& start) = 0;
    virtual std::optional<std::filesystem::path> SaveFile(const std::string& title, const std::string& wildcard,
                                                          const std::filesystem::path& start) = 0;
    virtual std::optional<std::filesystem::path> PickFolder(const std::string& title,
                                                            const std::filesystem::path& start) = 0;
    // Colours as 0x00BBGGRR.
    virtual std::optional<uint32_t> PickColour(uint32_t initial) = 0;
    virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons) = 0;
    virtual std::optional<std::string> EnterText(const std::string& prompt, const std::string& caption,
                                                 const std::string& initial) = 0;
};

// The provider in force: the toolkit's dialogs unless a test set another.
DialogProvider& Dialogs();
// nullptr goes back to the toolkit's dialogs. The provider is not owned.
void SetDialogProvider(DialogProvider* provider);
