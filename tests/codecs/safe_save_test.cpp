#include "codecs/safe_save.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/codecs/failing_allocation.h"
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

namespace {

// Writes more than the file-size limit below in one call and, as a careless
// writer might, takes the short write for a whole one.
bool IgnoreAShortWrite(std::FILE* file, void*) {
    const std::vector<char> body(64 * 1024, 'n');
    std::fwrite(body.data(), 1, body.size(), file);
    return true;
}

}  // namespace

// A write cut short (here by the file-size limit, as by a full disk) fails
// the save even when the writer did not notice: the old file stays whole,
// the reason is the system's, and no temporary file is left.
TEST(SafeSave, AShortWriteTheWriterMissedFailsTheSave) {
    const TempFolder folder;
    const std::filesystem::path target = folder / "image.bmp";
    std::ofstream(target) << "old contents";
    bool saved = true;
    int error = 0;
    ASSERT_NO_FATAL_FAILURE(test_files::WithFileSizeLimit(1000, [&] {
        errno = 0;
        saved = SafeSaveFile(target.c_str(), IgnoreAShortWrite, nullptr);
        error = errno;
    }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadText(target), "old contents");
    EXPECT_EQ(folder.EntryCount(), 1);
}

TEST(SafeSave, FailsWhenFolderIsMissing) {
    std::string text = "x";
    EXPECT_FALSE(SafeSaveFile("/nonexistent-folder-for-yem/a.png", WriteText, &text));
    EXPECT_FALSE(SafeSaveFile("", WriteText, &text));
}

namespace {

// Runs save as a user without root's rights (the test may run as root, who
// may write any file): in a child process that takes the id of "nobody"
// when this process is root. The child's answer comes back as its status.
bool SavedAsPlainUser(const std::function<bool()>& save) {
    if (::geteuid() != 0) return save();
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped ? (save() ? 1 : 0) : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not give up root's rights";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace

TEST(SafeSave, AFileTheUserMayNotWriteIsNotReplaced) {
    const TempFolder folder;
    // The folder lets anyone replace its files; the file itself is read-only.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const std::filesystem::path target = folder / "locked.png";
    std::ofstream(target) << "old contents";
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    std::string fresh = "new contents";
    EXPECT_FALSE(SavedAsPlainUser([&] { return SafeSaveFile(target.c_str(), WriteText, &fresh); }));
    EXPECT_EQ(ReadText(target), "old contents");
    EXPECT_EQ(folder.EntryCount(), 1);
    // A new name in the same folder is still saved.
    EXPECT_TRUE(SavedAsPlainUser([&] { return SafeSaveFile((folder / "new.png").c_str(), WriteText, &fresh); }));
}

TEST(SafeSave, SavingToALinkReplacesTheFileItNamesAndKeepsTheLink) {
    const TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::ofstream(folder / "real/picture.png") << "old contents";
    // An absolute link, a relative one, a chain, and a link to a file not made yet.
    std::filesystem::create_symlink(folder / "real/picture.png", folder / "absolute.png");
    std::filesystem::create_symlink("real/picture.png", folder / "relative.png");
    std::filesystem::create_symlink("relative.png", folder / "chain.png");
    std::filesystem::create_symlink("real/later.png", folder / "dangling.png");
    for (const char* link : {"absolute.png", "relative.png", "chain.png"}) {
        std::string fresh = std::string("through ") + link;
        ASSERT_TRUE(SafeSaveFile((folder / link).c_str(), WriteText, &fresh)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
        EXPECT_EQ(ReadText(folder / "real/picture.png"), fresh);
    }
    std::string fresh = "made";
    ASSERT_TRUE(SafeSaveFile((folder / "dangling.png").c_str(), WriteText, &fresh));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.png"));
    EXPECT_EQ(ReadText(folder / "real/later.png"), "made");
}

// A loop of links names no file: the save is refused with the system's
// reason, and neither link is replaced by a file.
TEST(SafeSave, ALoopOfLinksIsRefusedAndLeftAsItWas) {
    const TempFolder folder;
    std::filesystem::create_symlink("b.bmp", folder / "a.bmp");
    std::filesystem::create_symlink("a.bmp", folder / "b.bmp");
    std::filesystem::create_symlink("self.bmp", folder / "self.bmp");
    std::string fresh = "new contents";
    for (const char* name : {"a.bmp", "b.bmp", "self.bmp"}) {
        errno = 0;
        EXPECT_FALSE(SafeSaveFile((folder / name).c_str(), WriteText, &fresh)) << name;
        EXPECT_EQ(errno, ELOOP) << name;
    }
    EXPECT_EQ(std::filesystem::read_symlink(folder / "a.bmp"), "b.bmp");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "b.bmp"), "a.bmp");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "self.bmp"), "self.bmp");
    EXPECT_EQ(folder.EntryCount(), 3);
}

namespace {

// Bytes for the writers below, with as much room again behind them: a stream
// that miscounts a failed write reads on past what it was given.
constexpr size_t kLargeWrite = 64 * 1024;
constexpr size_t kSmallWrite = 100;

struct MemoryWrite {
    std::vector<uint8_t> source = std::vector<uint8_t>(2 * kLargeWrite);
    bool failPartWay = false;
};

// One write larger than the stream's buffer: the stream hands it to its
// write function at once.
bool OneLargeWrite(std::FILE* file, void* context) {
    auto* write = static_cast<MemoryWrite*>(context);
    if (write->failPartWay) FailNextAllocation();
    return std::fwrite(write->source.data(), 1, kLargeWrite, file) == kLargeWrite;
}

// Small writes around a flush whose answer is not looked at, as libpng
// ignores its flush's.
bool WritesAroundAFlush(std::FILE* file, void* context) {
    auto* write = static_cast<MemoryWrite*>(context);
    const bool first = std::fwrite(write->source.data(), 1, kSmallWrite, file) == kSmallWrite;
    if (write->failPartWay) FailNextAllocation();
    std::fflush(file);
    return first && std::fwrite(write->source.data() + kSmallWrite, 1, kSmallWrite, file) == kSmallWrite;
}

}  // namespace

// A write into memory that fails part way (the bytes cannot grow) fails the
// save, even when the stream's later writes succeed; without a failure the
// bytes are exactly those written.
TEST(SafeSave, AMemoryWriteThatFailsPartWayFailsTheSave) {
    const struct {
        const char* name;
        SafeSaveWriter writer;
        size_t written;
    } cases[] = {
        {"one large write", OneLargeWrite, kLargeWrite},
        {"writes around a flush", WritesAroundAFlush, 2 * kSmallWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryWrite write;
        for (size_t i = 0; i < write.source.size(); ++i) write.source[i] = static_cast<uint8_t>(i * 7 + i / 256);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SaveToMemory(c.writer, &write, &bytes));
        EXPECT_EQ(bytes, std::vector<uint8_t>(write.source.begin(), write.source.begin() + c.written));

        write.failPartWay = true;
        std::vector<uint8_t> cutShort;
        const bool saved = SaveToMemory(c.writer, &write, &cutShort);
        ASSERT_TRUE(DisarmAllocationFailure()) << "the write never grew the bytes";
        EXPECT_FALSE(saved) << cutShort.size() << " bytes passed as a whole body";
        EXPECT_TRUE(cutShort.empty());
    }
}
