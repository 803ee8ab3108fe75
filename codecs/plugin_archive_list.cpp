#include <malloc.h>

#include "codecs/plugin_manager.h"

static_assert(sizeof(SpiArchiveRecord) == 428);

std::vector<SpiArchiveRecord> ReadArchiveList(const void* list) {
    std::vector<SpiArchiveRecord> records;
    if (list == nullptr) return records;
    // The list has no length of its own: walk it up to its end record, but
    // never past the records the block can hold.
    const size_t capacity = malloc_usable_size(const_cast<void*>(list)) / sizeof(SpiArchiveRecord);
    const SpiArchiveRecord* record = static_cast<const SpiArchiveRecord*>(list);
    for (size_t i = 0; i < capacity && record[i].method[0] != '\0'; ++i) {
        SpiArchiveRecord copy = record[i];
        copy.path[sizeof copy.path - 1] = '\0';
        copy.fileName[sizeof copy.fileName - 1] = '\0';
        records.push_back(copy);
    }
    return records;
}
