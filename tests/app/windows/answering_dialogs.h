#pragma once
// A dialog provider for the windowed tests: the platform's dialogs answer
// at once as the test sets them up, and every message shown is recorded.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_provider.h"

// Answers the platform's dialogs: the paths and the colour the test sets
// (none: cancelled), Yes to a question, and the three-way answer the test
// sets to a Yes / No / Cancel question.
class AnsweringDialogs : public DialogProvider {
public:
    std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return openPath;
    }
    std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return savePath;
    }
    std::optional<std::filesystem::path> PickFolder(const std::string&, const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<uint32_t> PickColour(uint32_t) override { return colour; }
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons buttons) override {
        messages.push_back(text);
        return buttons == MessageButtons::kYesNoCancel ? threeWayAnswer : MessageAnswer::kYes;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

    std::optional<std::filesystem::path> openPath;
    std::optional<std::filesystem::path> savePath;
    std::optional<uint32_t> colour;
    std::vector<std::string> messages;
    MessageAnswer threeWayAnswer = MessageAnswer::kCancel;
};
