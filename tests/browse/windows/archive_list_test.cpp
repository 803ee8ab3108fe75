/*
 * Checks that CImageListView lists the members of an archive through a linked-in plug-in. The fake
 * plug-in accepts any file that starts with kMagic and reports three members. Only the two with
 * image extensions are listed, sorted by name. Without a plug-in manager the same archive path
 * lists nothing. The test needs a display, and it detaches the manager before destroying the
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/frame.h>

#include "browse/thumbnail_settings.h"
#include "browse/windows/image_list_view.h"
#include "codecs/plugin_manager.h"
#include "tests/browse/windows/browse_toolkit.h"
#include "tests/support/temp_folder.h"

namespace {

// A linked-in archive plug-in that lists any file starting with kMagic.
constexpr char kMagic[] = "FAKEARC";

// Info numbers 0 and 2 answer with fixed texts. Any other number, or a buffer under 8 bytes, gives
// 0.
int32_t FakeInfo(int32_t number, char* buffer, int32_t size) {
    const char* text = number == 0 ? "00AM" : number == 2 ? "*.fak" : nullptr;
    if (text == nullptr || size < 8) return 0;
    std::strcpy(buffer, text);
    return static_cast<int32_t>(std::strlen(text));
}

// Compares the first 7 bytes of the file head, which is kMagic without its terminator.
int32_t FakeSupported(const char*, const void* head) { return std::memcmp(head, kMagic, 7) == 0 ? 1 : 0; }

void FillRecord(SpiArchiveRecord* record, const char* folder, const char* name, uint32_t position, uint32_t size) {
    std::memcpy(record->method, "store", 6);
    record->position = position;
    record->size = size;
    record->timeStamp = 1700000000;
    std::strcpy(record->path, folder);
    std::strcpy(record->fileName, name);
}

int32_t FakeArchiveInfo(const char*, int32_t, uint32_t, void** list) {
    // calloc gives four zeroed records, and only three are filled, so the fourth stays all zero.
    // The array is handed to the caller through list.
    auto* records = static_cast<SpiArchiveRecord*>(std::calloc(4, sizeof(SpiArchiveRecord)));
    FillRecord(&records[0], "sub\\", "b.jpg", 10, 500);
    FillRecord(&records[1], "", "A.png", 20, 600);
    FillRecord(&records[2], "", "readme.txt", 30, 700);
    *list = records;
    return 0;
}

// Returns 1 for every member request, so no member data is ever fetched.
int32_t FakeGetFile(const char*, int32_t, void*, uint32_t, SpiProgressFn, intptr_t) { return 1; }

TEST(ArchiveList, MembersOfAnArchiveAreListedThroughThePlugIns) {
    SKIP_WITHOUT_DISPLAY();
    ResetThumbnailSettings();
    TempFolder temp;
    const std::string archive = temp / "pack.fak";
    {
        std::FILE* file = std::fopen(archive.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(kMagic, 1, 7, file);
        std::fclose(file);
    }
    CPluginManager manager;
    PluginEntryPoints entries;
    entries.getPluginInfo = FakeInfo;
    entries.isSupported = FakeSupported;
    entries.getArchiveInfo = FakeArchiveInfo;
    entries.getFile = FakeGetFile;
    ASSERT_GE(manager.AddPlugin(entries, "fake.spi"), 0);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "archive");
    auto* list = new CImageListView(frame);
    list->FillList((archive + "*").c_str());
    EXPECT_EQ(list->GetItemCount(), 0);  // no plug-in manager: not an archive

    list->SetPluginManager(&manager);
    list->FillList((archive + "*").c_str());
    EXPECT_TRUE(list->Model().ArchiveMode());
    // The extension filter drops readme.txt, leaving A.png and the member in sub.
    ASSERT_EQ(list->GetItemCount(), 2);
    const ThumbnailItem& first = list->Model().Items()[0];
    EXPECT_EQ(first.name, "A.png");
    EXPECT_EQ(first.archivePosition, 20u);
    EXPECT_EQ(first.archiveSize, 600u);
    // Member names keep the archive's backslash folder, and "A.png" sorts before "sub\\b.jpg".
    EXPECT_EQ(list->Model().Items()[1].name, "sub\\b.jpg");
    // The document path of a member: the archive's folder and its base name.
    EXPECT_EQ(list->Model().DocumentPath(1), temp / "b.jpg");

    // The manager is a local variable, so the view lets go of it before the frame is destroyed.
    // Pumping events lets wxWidgets carry out the deferred Destroy.
    list->SetPluginManager(nullptr);
    frame->Destroy();
    PumpEvents(20);
}

}  // namespace
