#include "platform/x11_clipboard_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/xclip_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bytes that no format would compress, so that sizes are what they say.
std::vector<uint8_t> Scrambled(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// Another program owning the clipboard with one file's bytes as one format.
class X11ClipboardReaderTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
        ASSERT_FALSE(folder_.Path().empty());
    }
    void TearDown() override { EndXclip(owner_); }

    // Offers bytes as target and waits until the clipboard offers them.
    void Offer(const std::string& target, const std::vector<uint8_t>& bytes) {
        const std::string path = folder_.Write("offered", bytes);
        owner_ = StartXclipOwner(target, path);
        ASSERT_GT(owner_, 0);
        X11ClipboardReader reader(5s, 1 << 20);
        std::vector<std::string> targets;
        const auto end = Clock::now() + 30s;
        while (Clock::now() < end) {
            if (reader.Targets(&targets) == ClipboardReadResult::kRead &&
                std::find(targets.begin(), targets.end(), target) != targets.end()) {
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        FAIL() << "xclip never offered " << target;
    }

    TempFolder folder_;
    pid_t owner_ = -1;
};

// Small answers come in one piece; one larger than the connection takes at
// once comes in pieces. Either way every byte arrives.
TEST_F(X11ClipboardReaderTest, ReadsAnotherProgramsFormatWhole) {
    for (const size_t size : {size_t{1000}, size_t{9} << 20}) {
        const std::vector<uint8_t> offered = Scrambled(size);
        Offer("image/png", offered);
        X11ClipboardReader reader(5s, size_t{64} << 20);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kRead) << size;
        EXPECT_TRUE(bytes == offered) << size << " bytes offered, " << bytes.size() << " read";
        EndXclip(owner_);
        owner_ = -1;
    }
}

// A format larger than the reader takes is refused in one piece and in many.
TEST_F(X11ClipboardReaderTest, StopsAtTheByteLimit) {
    for (const size_t size : {size_t{5000}, size_t{9} << 20}) {
        Offer("image/png", Scrambled(size));
        X11ClipboardReader reader(5s, size - 1);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kTooLarge) << size;
        EndXclip(owner_);
        owner_ = -1;
    }
}

// An owner that stops answering (a hung program) costs one idle time, not
// the toolkit's half a minute; one that has gone leaves no owner.
TEST_F(X11ClipboardReaderTest, GivesUpOnASilentOwnerAndSeesAGoneOne) {
    Offer("image/png", Scrambled(100));
    ASSERT_EQ(kill(owner_, SIGSTOP), 0);
    X11ClipboardReader reader(500ms, 1 << 20);
    std::vector<std::string> targets;
    const auto start = Clock::now();
    EXPECT_EQ(reader.Targets(&targets), ClipboardReadResult::kNoAnswer);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kNoAnswer);
    // Two idle times and a loaded machine's slack, far from the toolkit's wait.
    EXPECT_LT(Clock::now() - start, 10s);
    EndXclip(owner_);
    owner_ = -1;
    const auto end = Clock::now() + 30s;
    ClipboardReadResult result = ClipboardReadResult::kRead;
    while (Clock::now() < end && (result = reader.Targets(&targets)) != ClipboardReadResult::kNoOwner) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(result, ClipboardReadResult::kNoOwner);
}

}  // namespace
