#pragma once
// Opening a member of an archive: the archive plug-in that listed the
// archive last (CPluginManager::GetArchiveList) extracts the member into a
// temporary file, which a reader then opens like any file.

#include <cstdint>
#include <functional>
#include <string>

#include "codecs/thumbnail_item.h"
#include "imagelib/packed_dib.h"

// Temporary member files are "@yem_pack_openimage_" + six random characters
// + "." + the member's extension (letters and digits only) in the temporary
// folder.
constexpr char kArchiveTempPrefix[] = "@yem_pack_openimage_";

// True for a member that is a folder: its name ends with "/" or "\".
bool IsArchiveFolderEntry(const std::string& memberName);

// The member's extension: the text after the last "." of its last path
// component, where "/" and "\" both separate folders; "" when there is none.
std::string ArchiveMemberExtension(const std::string& memberName);

// Extracts the member at position of archivePath through the remembered
// extractor and writes at most size bytes of it to destinationPath. A
// destination that exists and is not a regular file is refused; a read-only
// one is made writable and overwritten. Returns true when every byte was
// written.
bool ExtractArchiveMember(const char* archivePath, uint32_t position, uint32_t size, const char* destinationPath);

// The whole archive-member step of opening a file: nullptr for a folder
// entry; otherwise creates a new private file in temporaryFolder (never one
// that exists already), extracts member into it, calls read with its path
// and removes the file again, whatever happened. Returns read's image, or
// nullptr when no file could be made or the extraction failed (read is then
// not called).
PackedDib* ReadArchiveMember(const char* archivePath, const ThumbnailItem& member,
                             const std::string& temporaryFolder,
                             const std::function<PackedDib*(const char* path)>& read);
