// Files that are not regular files through every reader, and large files
// of zeros named as brush files: each is refused at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>

#include "codecs/bmp_codec.h"
#include "codecs/brush_file_codec.h"
#include "codecs/icon_codec.h"
#include "codecs/image_probe.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "codecs/png_codec.h"
#include "codecs/tim_codec.h"
#include "imagelib/regular_file.h"
#include "tests/support/temp_folder.h"

namespace {

struct ReaderCase {
    const char* name;
    std::function<bool(const char* path)> readsSomething;
};

bool Made(PackedDib* block) {
    std::free(block);
    return block != nullptr;
}

const ReaderCase kReaders[] = {
    {"bmp", [](const char* p) { return Made(BmpLoad(p, 0)); }},
    {"jpeg", [](const char* p) { return Made(JpegLoad(p, 0, nullptr)); }},
    {"png", [](const char* p) { return Made(PngLoad(p, 0)); }},
    {"tim", [](const char* p) { return Made(TimLoad(p, 0)); }},
    {"icon", [](const char* p) { return Made(IconLoad(p, IconKind::kIcon)); }},
    {"by extension", [](const char* p) { return Made(LoadImageFile(p, kLoadModeThumbnail, nullptr)); }},
    {"jpeg start", [](const char* p) { return FindJpegStart(p, kJpegStartPattern, kJpegStartMask) >= 0; }},
    {"size probe",
     [](const char* p) {
         int64_t width = 0;
         int64_t height = 0;
         return ProbeImageSize(p, &width, &height);
     }},
    {"brushes",
     [](const char* p) {
         PackedDib* brushes[4] = {};
         const int32_t count = AbrLoadBrushes(p, brushes, 0, 4);
         for (PackedDib* brush : brushes) std::free(brush);
         return count > 0;
     }},
};

// Runs read on path; a read still waiting after two seconds is a failure,
// and is then let go by a writer that opens the FIFO and closes it at once.
void ExpectRefusedAtOnce(const ReaderCase& reader, const std::string& path, bool isFifo) {
    auto done = std::async(std::launch::async, [&] { return reader.readsSomething(path.c_str()); });
    if (done.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << reader.name << " blocks on " << path;
        if (isFifo) {
            const int writer = ::open(path.c_str(), O_WRONLY);
            if (writer >= 0) ::close(writer);
        }
    }
    EXPECT_FALSE(done.get()) << reader.name << " " << path;
}

TEST(SpecialFiles, EveryReaderRefusesFifosFoldersAndDevicesWithoutBlocking) {
    TempFolder temp;
    for (const char* name : {"x.jpg", "x.bmp", "x.png", "x.tim", "x.ico", "x.abr"}) {
        const std::string fifo = temp / name;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string folder = temp / (std::string("folder_") + name);
        temp.MakeFolder(std::string("folder_") + name);
        for (const ReaderCase& reader : kReaders) {
            ExpectRefusedAtOnce(reader, fifo, true);
            ExpectRefusedAtOnce(reader, folder, false);
        }
    }
    for (const ReaderCase& reader : kReaders) ExpectRefusedAtOnce(reader, "/dev/zero", false);
}

TEST(SpecialFiles, OpeningNamesWhyAFileIsNotRegular) {
    TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    temp.MakeFolder("folder");
    temp.WriteFile("plain", 3);
    errno = 0;
    EXPECT_EQ(OpenRegularFile((temp / "pipe").c_str()), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(OpenRegularFile((temp / "folder").c_str()), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(OpenRegularFile((temp / "missing").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
    std::FILE* plain = OpenRegularFile((temp / "plain").c_str());
    ASSERT_NE(plain, nullptr);
    char bytes[4];
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, plain), 3u);
    std::fclose(plain);
}

TEST(SpecialFiles, LargeFilesOfZerosAreRefusedAtTheirBrushHeader) {
    TempFolder temp;
    // Sparse files: a size no allocation can meet, and one the size of a
    // large picture file that carries the extension.
    for (const int64_t size : {int64_t{1} << 41, int64_t{255} << 20}) {
        const std::string path = temp / ("zeros" + std::to_string(size) + ".abr");
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(descriptor, 0);
        if (::ftruncate(descriptor, size) != 0) {
            ::close(descriptor);
            continue;  // the file system cannot hold a file that large
        }
        ::close(descriptor);
        PackedDib* brushes[2] = {};
        EXPECT_EQ(AbrLoadBrushes(path.c_str(), brushes, 0, 2), 0) << size;
    }
}

}  // namespace
