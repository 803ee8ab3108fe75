#include "codecs/safe_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

using test_files::ReadText;

bool WriteText(std::FILE* file, void* context) {
    const auto* text = static_cast<const std::string*>(context);
    return std::fwrite(text->data(), 1, text->size(), file) == text->size();
}

bool FailHalfway(std::FILE* file, void*) {
    std::fputs("partial", file);
    return false;
}

}  // namespace

TEST(SafeSave, ReplacesTargetOnlyWhenWriterSucceeds) {
    const TempFolder folder;
    const std::filesystem::path target = folder / "image.bmp";
    std::ofstream(target) << "old contents";

    EXPECT_FALSE(SafeSaveFile(target.c_str(), FailHalfway, nullptr));
    EXPECT_EQ(ReadText(target), "old contents");

    std::string fresh = "new contents";
    EXPECT_TRUE(SafeSaveFile(target.c_str(), WriteText, &fresh));
    EXPECT_EQ(ReadText(target), "new contents");

    // No temporary file is left behind either way.
    EXPECT_EQ(folder.EntryCount(), 1);
}

TEST(SafeSave, FailsWhenFolderIsMissing) {
    std::string text = "x";
    EXPECT_FALSE(SafeSaveFile("/nonexistent-folder-for-yem/a.png", WriteText, &text));
    EXPECT_FALSE(SafeSaveFile("", WriteText, &text));
}
