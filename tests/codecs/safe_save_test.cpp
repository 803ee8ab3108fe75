#include "codecs/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "yem-safe-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
    const auto folder = MakeScratchFolder();
    const auto target = folder / "image.bmp";
    std::ofstream(target) << "old contents";

    EXPECT_FALSE(SafeSaveFile(target.c_str(), FailHalfway, nullptr));
    EXPECT_EQ(ReadAll(target), "old contents");

    std::string fresh = "new contents";
    EXPECT_TRUE(SafeSaveFile(target.c_str(), WriteText, &fresh));
    EXPECT_EQ(ReadAll(target), "new contents");

    // No temporary file is left behind either way.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(SafeSave, FailsWhenFolderIsMissing) {
    std::string text = "x";
    EXPECT_FALSE(SafeSaveFile("/nonexistent-folder-for-yem/a.png", WriteText, &text));
    EXPECT_FALSE(SafeSaveFile("", WriteText, &text));
}
