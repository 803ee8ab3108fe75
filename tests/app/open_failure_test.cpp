/*
 * Checks the one-line message DescribeOpenFailure builds from a path and an optional load error:
 * the path, a colon, then the reason. Files are written into a TempFolder, and the size a PNG
 * header gives is quoted in the message.
 */
#include "app/open_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A missing path and a directory add the system's reason in parentheses. A file that is not an
// image, and a header exactly at the size limit, both count as unreadable.
TEST(OpenFailure, SaysWhichFileAndWhy) {
    TempFolder folder;
    const std::string text = folder.Write("notes.png", {'h', 'i'});
    const std::string big = folder.Write("big.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H',
                                                     'D', 'R', 0, 0, 0x20, 0x01, 0, 0, 0, 1});
    const std::string edge = folder.Write("edge.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I',
                                                       'H', 'D', 'R', 0, 0, 0x20, 0x00, 0, 0, 0, 1});
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {folder / "missing.bmp", folder / "missing.bmp: cannot open (No such file or directory)"},
        {folder.Path(), folder.Path() + ": cannot open (Is a directory)"},
        {text, text + ": not an image this program reads"},
        {big, big + ": larger than 8192 pixels (8193 x 1)"},
        // 8192 pixels are allowed: a file of that size that failed is broken.
        {edge, edge + ": not an image this program reads"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeOpenFailure(c.path), c.line);
}

// The second argument is the error the load left. Only ENOMEM changes the message, and it adds the
// size only when the file has a readable header.
TEST(OpenFailure, NamesFilesThatAreNotRegularAndReadsThatRanOutOfMemory) {
    TempFolder folder;
    const std::string fifo = folder / "pipe.bmp";
    // mkfifo makes a path that exists but is not a regular file. The test stops if mkfifo fails.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string photo = folder.Write("photo.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I',
                                                         'H', 'D', 'R', 0, 0, 0x1F, 0x40, 0, 0, 0x1F, 0x40});
    const std::string text = folder.Write("notes.png", {'h', 'i'});
    const struct {
        std::string path;
        int loadError;
        std::string line;
    } cases[] = {
        {fifo, 0, fifo + ": not a regular file"},
        {"/dev/null", 0, "/dev/null: not a regular file"},
        {photo, ENOMEM, photo + ": out of memory (8000 x 8000)"},
        {text, ENOMEM, text + ": out of memory"},
        // Any other error the read left is no reason of its own.
        {photo, EIO, photo + ": not an image this program reads"},
    };
    // The FIFO and /dev/null are refused as not regular files even with a load error of 0.
    for (const auto& c : cases) EXPECT_EQ(DescribeOpenFailure(c.path, c.loadError), c.line);
}

}  // namespace
