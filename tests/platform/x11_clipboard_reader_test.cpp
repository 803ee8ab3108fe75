#include "platform/x11_clipboard_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/counting_resize.h"
#include "tests/support/fake_clipboard_owner.h"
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

// Whether bytes holds just expected.
bool SameBytes(const ClipboardBytes& bytes, const std::vector<uint8_t>& expected) {
    return std::ranges::equal(bytes.Span(), expected);
}

ClipboardReadLimits Limits(std::chrono::milliseconds wait, size_t maxBytes,
                           size_t pieceBytes = kClipboardPieceBytes) {
    return {wait, wait, 4 * wait, maxBytes, pieceBytes};
}

// Waits until a reader sees target offered by the clipboard's owner.
bool WaitUntilOffered(X11ClipboardConnection& connection, const std::string& target) {
    X11ClipboardReader reader(connection, Limits(5s, 1 << 20));
    const auto end = Clock::now() + 30s;
    while (Clock::now() < end) {
        std::vector<std::string> offered;
        if (reader.Offers({target}, &offered) == ClipboardReadResult::kRead && !offered.empty()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

class X11ClipboardReaderTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    }
    // Another program owning the clipboard with formats.
    void Own(std::vector<FakeClipboardFormat> formats) {
        owner_.reset();
        owner_ = std::make_unique<FakeClipboardOwner>(std::move(formats));
        ASSERT_TRUE(owner_->Owns());
    }
    std::unique_ptr<FakeClipboardOwner> owner_;
    X11ClipboardConnection connection_{""};
};

// Small answers come in one piece; one larger than the connection takes at
// once comes in pieces. Either way every byte arrives, from a real program.
TEST_F(X11ClipboardReaderTest, ReadsAnotherProgramsFormatWhole) {
    if (!XclipInstalled()) GTEST_SKIP() << "xclip is not installed";
    TempFolder folder;
    for (const size_t size : {size_t{1000}, size_t{9} << 20}) {
        const std::vector<uint8_t> offered = Scrambled(size);
        const pid_t owner = StartXclipOwner("image/png", folder.Write("offered", offered));
        ASSERT_GT(owner, 0);
        ASSERT_TRUE(WaitUntilOffered(connection_, "image/png")) << "xclip never offered its picture";
        X11ClipboardReader reader(connection_, Limits(5s, size_t{64} << 20));
        ClipboardBytes bytes;
        EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kRead) << size;
        EXPECT_TRUE(SameBytes(bytes, offered)) << size << " bytes offered, " << bytes.Size() << " read";
        EndXclip(owner);
    }
}

// The byte limit holds whatever the form of the pieces: what is kept never
// passes it, nor do the blocks held for it, and a transfer over it is
// refused. An incremental transfer announces only a lower bound of its size.
TEST_F(X11ClipboardReaderTest, KeepsNoMoreThanTheByteLimitInAnyForm) {
    constexpr size_t kLimit = 5000;
    // kept: the bytes a read of 8-bit data holds at its end, the whole offer
    // when it is read and every piece up to the one that would pass the
    // limit when it is refused.
    const struct {
        const char* name;
        FakeClipboardFormat format;
        ClipboardReadResult expected;
        size_t kept;
    } cases[] = {
        {"8-bit in one piece", {"image/png", Scrambled(kLimit + 1)}, ClipboardReadResult::kTooLarge, 0},
        {"8-bit in pieces", {"image/png", Scrambled(4 * kLimit), 8, 0ms, 1000, 0ms, false, 0},
         ClipboardReadResult::kTooLarge, kLimit},
        // Doubling 700, 1400, 2800 would pass the limit at the next step.
        {"8-bit in pieces that do not fit the limit evenly",
         {"image/png", Scrambled(4 * kLimit), 8, 0ms, 700, 0ms, false, 0}, ClipboardReadResult::kTooLarge, 4900},
        {"8-bit announced below its size", {"image/png", Scrambled(4 * kLimit), 8, 0ms, 900, 0ms, false, 1000},
         ClipboardReadResult::kTooLarge, 4500},
        {"8-bit announced at the limit, sent past it",
         {"image/png", Scrambled(4 * kLimit), 8, 0ms, 1300, 0ms, false, kLimit}, ClipboardReadResult::kTooLarge,
         3900},
        {"8-bit announced too large", {"image/png", Scrambled(100), 8, 0ms, 50, 0ms, false, kLimit + 1},
         ClipboardReadResult::kTooLarge, 0},
        {"8-bit in pieces up to the limit", {"image/png", Scrambled(kLimit), 8, 0ms, 700, 0ms, false, 0},
         ClipboardReadResult::kRead, kLimit},
        {"8-bit in pieces announced below the limit", {"image/png", Scrambled(kLimit - 1), 8, 0ms, 600, 0ms, false, 10},
         ClipboardReadResult::kRead, kLimit - 1},
        // A 32-bit item is kept as a long: 3000 bytes on the wire take 6000.
        {"32-bit list in pieces", {"TARGETS", Scrambled(3000), 32, 0ms, 400, 0ms, false, 0},
         ClipboardReadResult::kTooLarge, 0},
        {"32-bit list in one piece", {"TARGETS", Scrambled(3000), 32}, ClipboardReadResult::kTooLarge, 0},
        {"32-bit list in pieces within the limit", {"TARGETS", Scrambled(2400), 32, 0ms, 400, 0ms, false, 0},
         ClipboardReadResult::kRead, 0},
    };
    for (const auto& test : cases) {
        Own({test.format});
        X11ClipboardReader reader(connection_, Limits(5s, kLimit));
        if (test.format.target == "TARGETS") {
            std::vector<std::string> offered;
            EXPECT_EQ(reader.Offers({"image/png"}, &offered), test.expected) << test.name;
            continue;
        }
        CountingResize counting;
        ClipboardBytes bytes(CountingResize::Resize);
        EXPECT_EQ(reader.Read(test.format.target, &bytes), test.expected) << test.name;
        // The room held, not only the bytes in it, stays within the limit,
        // and growing it never holds the old block beside the new one.
        EXPECT_LE(counting.Peak(), kLimit) << test.name;
        EXPECT_EQ(bytes.Size(), test.kept) << test.name;
        EXPECT_TRUE(std::ranges::equal(bytes.Span(), std::span(test.format.bytes).first(bytes.Size())))
            << test.name;
    }
}

// An answer in one property is taken in pieces straight into the block, so
// a read holds the block and one piece, never the property twice: the block
// grows as the pieces come, the first one asked for holding a single piece.
// Every byte arrives in its place whether the property ends on a piece's
// edge or not, and one over the limit is refused before any block is had.
TEST_F(X11ClipboardReaderTest, TakesOnePropertyInPieces) {
    constexpr size_t kPiece = 1024;
    constexpr size_t kLimit = 16 * kPiece;
    const struct {
        const char* name;
        size_t size;
        ClipboardReadResult expected;
    } cases[] = {
        {"one piece", kPiece, ClipboardReadResult::kRead},
        {"a piece and a byte", kPiece + 1, ClipboardReadResult::kRead},
        {"whole pieces", 5 * kPiece, ClipboardReadResult::kRead},
        {"pieces and three bytes", 9 * kPiece + 3, ClipboardReadResult::kRead},
        {"up to the limit", kLimit, ClipboardReadResult::kRead},
        {"a byte over the limit", kLimit + 1, ClipboardReadResult::kTooLarge},
        {"pieces over the limit", 3 * kLimit, ClipboardReadResult::kTooLarge},
    };
    for (const auto& test : cases) {
        const std::vector<uint8_t> offered = Scrambled(test.size);
        Own({{"image/png", offered}});
        X11ClipboardReader reader(connection_, Limits(5s, kLimit, kPiece));
        CountingResize counting;
        ClipboardBytes bytes(CountingResize::Resize);
        EXPECT_EQ(reader.Read("image/png", &bytes), test.expected) << test.name;
        EXPECT_LE(counting.Peak(), kLimit) << test.name;
        if (test.expected != ClipboardReadResult::kRead) {
            EXPECT_TRUE(counting.Asked().empty()) << test.name;
            continue;
        }
        EXPECT_TRUE(SameBytes(bytes, offered)) << test.name << ": " << bytes.Size() << " bytes read";
        ASSERT_FALSE(counting.Asked().empty()) << test.name;
        EXPECT_LE(counting.Asked().front(), kPiece) << test.name;
    }

    // The list of formats comes in pieces counted on the wire, four bytes an
    // atom, though Xlib hands each over as a long: the name listed last is
    // found all the same.
    std::vector<FakeClipboardFormat> formats;
    for (int32_t i = 0; i < 700; ++i) formats.push_back({"application/x-yemkaro-filler-" + std::to_string(i), {}});
    formats.push_back({"image/png", Scrambled(10)});
    Own(std::move(formats));
    X11ClipboardReader reader(connection_, Limits(5s, kLimit, kPiece));
    std::vector<std::string> offered;
    EXPECT_EQ(reader.Offers({"image/png"}, &offered), ClipboardReadResult::kRead);
    EXPECT_EQ(offered, std::vector<std::string>{"image/png"});
}

// A block that cannot be had for the bytes ends the read as short of memory,
// not as a broken exchange, with what was kept before as it arrived: for an
// answer in one property, for room reserved on the word of an incremental
// transfer and for room grown as its pieces come.
TEST_F(X11ClipboardReaderTest, SaysWhenNoBlockCanBeHad) {
    constexpr size_t kMostBlock = 1000;
    const std::vector<uint8_t> offered = Scrambled(3000);
    const struct {
        const char* name;
        FakeClipboardFormat format;
        size_t kept;
    } cases[] = {
        {"one property", {"image/png", offered}, 0},
        {"incremental, reserved on its word", {"image/png", offered, 8, 0ms, 500, 0ms, false, 3000}, 0},
        {"incremental, grown as it comes", {"image/png", offered, 8, 0ms, 500, 0ms, false, 0}, 1000},
    };
    for (const auto& test : cases) {
        Own({test.format});
        X11ClipboardReader reader(connection_, Limits(5s, 1 << 20));
        CountingResize counting(kMostBlock);
        ClipboardBytes bytes(CountingResize::Resize);
        EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kNoMemory) << test.name;
        EXPECT_EQ(bytes.Size(), test.kept) << test.name;
        EXPECT_TRUE(std::ranges::equal(bytes.Span(), std::span(offered).first(bytes.Size()))) << test.name;
    }
}

// A picture is taken only as 8-bit data and the list of formats only as
// 32-bit atoms: anything else is another form, not a picture.
TEST_F(X11ClipboardReaderTest, TakesPicturesAsBytesAndTheListAsAtoms) {
    Own({{"image/png", Scrambled(400), 32}, {"image/bmp", Scrambled(400), 16}});
    X11ClipboardReader reader(connection_, Limits(5s, 1 << 20));
    ClipboardBytes bytes;
    EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kWrongForm);
    EXPECT_EQ(reader.Read("image/bmp", &bytes), ClipboardReadResult::kWrongForm);
    std::vector<std::string> offered;
    EXPECT_EQ(reader.Offers({"image/png", "image/bmp"}, &offered), ClipboardReadResult::kRead);
    EXPECT_EQ(offered, (std::vector<std::string>{"image/png", "image/bmp"}));

    Own({{"TARGETS", Scrambled(400), 8}, {"image/png", Scrambled(10)}});
    EXPECT_EQ(reader.Offers({"image/png"}, &offered), ClipboardReadResult::kWrongForm);
    Own({{"image/bmp", Scrambled(10), 8, 0ms, 0, 0ms, true}});
    EXPECT_EQ(reader.Read("image/bmp", &bytes), ClipboardReadResult::kRefused);
}

// Each wait has its limit: a slow first answer within it arrives, a longer
// silence or a transfer that trickles past the whole limit gives up.
TEST_F(X11ClipboardReaderTest, WaitsForASlowOwnerWithinItsLimits) {
    const std::vector<uint8_t> offered = Scrambled(3000);
    const struct {
        const char* name;
        FakeClipboardFormat format;
        ClipboardReadResult expected;
    } cases[] = {
        {"answers after 1.5 s", {"image/png", offered, 8, 1500ms}, ClipboardReadResult::kRead},
        {"answers after 1.5 s in pieces", {"image/png", offered, 8, 1500ms, 1000, 200ms}, ClipboardReadResult::kRead},
        {"keeps silent", {"image/png", offered, 8, 60s}, ClipboardReadResult::kNoAnswer},
        {"trickles", {"image/png", offered, 8, 0ms, 16, 300ms}, ClipboardReadResult::kNoAnswer},
    };
    for (const auto& test : cases) {
        Own({test.format});
        // The first answer may take 5 s, a piece 1 s, the whole 6 s.
        X11ClipboardReader reader(connection_, {5s, 1s, 6s, 1 << 20});
        ClipboardBytes bytes;
        const auto start = Clock::now();
        EXPECT_EQ(reader.Read("image/png", &bytes), test.expected) << test.name;
        if (test.expected == ClipboardReadResult::kRead) {
            EXPECT_TRUE(SameBytes(bytes, offered)) << test.name;
        }
        // The limits and a loaded machine's slack, far from a minute.
        EXPECT_LT(Clock::now() - start, 20s) << test.name;
    }
}

// A stop request ends any wait within a moment.
TEST_F(X11ClipboardReaderTest, StopsWhenAsked) {
    Own({{"image/png", Scrambled(100), 8, 60s}});
    std::stop_source stop;
    X11ClipboardReader reader(connection_, Limits(30s, 1 << 20), stop.get_token());
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(300ms);
        stop.request_stop();
    });
    ClipboardBytes bytes;
    const auto start = Clock::now();
    EXPECT_EQ(reader.Read("image/png", &bytes), ClipboardReadResult::kStopped);
    EXPECT_LT(Clock::now() - start, 10s);
    // A reader that waits for the connection stops too.
    X11ClipboardReader waiting(connection_, Limits(30s, 1 << 20), stop.get_token());
    EXPECT_EQ(waiting.Read("image/png", &bytes), ClipboardReadResult::kStopped);
}

// An owner that has gone leaves no owner.
TEST_F(X11ClipboardReaderTest, SeesAnOwnerThatHasGone) {
    Own({{"image/png", Scrambled(100)}});
    owner_.reset();
    X11ClipboardReader another(connection_, Limits(5s, 1 << 20));
    const auto end = Clock::now() + 30s;
    ClipboardReadResult result = ClipboardReadResult::kRead;
    std::vector<std::string> offered;
    while (Clock::now() < end && (result = another.Offers({"image/png"}, &offered)) != ClipboardReadResult::kNoOwner) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(result, ClipboardReadResult::kNoOwner);
}

// A display named outright is used, whatever the environment says.
TEST_F(X11ClipboardReaderTest, UsesTheDisplayItIsGiven) {
    const std::string display = std::getenv("DISPLAY");
    Own({{"image/png", Scrambled(10)}});
    setenv("DISPLAY", ":9999", 1);
    X11ClipboardConnection named(display);
    X11ClipboardConnection fromEnvironment("");
    ClipboardBytes bytes;
    EXPECT_EQ(X11ClipboardReader(named, Limits(5s, 1 << 20)).Read("image/png", &bytes), ClipboardReadResult::kRead);
    EXPECT_EQ(X11ClipboardReader(fromEnvironment, Limits(5s, 1 << 20)).Read("image/png", &bytes),
              ClipboardReadResult::kNoDisplay);
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
