/*
 * Adapts CPluginManager's archive listing to the ArchiveLister callback used by the thumbnail
 * model. The lambda asks the manager for a raw list, reads it into SpiArchiveRecord values, frees
 * the raw block, and writes the records followed by a zeroed end record into listing.
 */
#include "browse/windows/plugin_archive_lister.h"

#include <cstdlib>
#include <cstring>

#include "browse/archive_listing.h"
#include "codecs/plugin_manager.h"

// The record struct must be exactly kArchiveRecordBytes, so each memcpy'd record is whole.
static_assert(sizeof(SpiArchiveRecord) == kArchiveRecordBytes);

ArchiveLister MakePluginArchiveLister(CPluginManager& manager) {
    return [&manager](const std::string& archivePath, std::vector<uint8_t>* listing) {
        void* list = manager.GetArchiveList(archivePath.c_str());
        if (list == nullptr) return false;
        const std::vector<SpiArchiveRecord> records = ReadArchiveList(list);
        std::free(list);
        // The records the bridge read, then the end record.
        listing->assign((records.size() + 1) * kArchiveRecordBytes, 0);
        if (!records.empty()) std::memcpy(listing->data(), records.data(), records.size() * kArchiveRecordBytes);
        return true;
    };
}
