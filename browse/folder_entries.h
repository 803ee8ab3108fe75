#pragma once
// What the folder tree shows of one folder: its sub-folders and the archive
// files the archive plug-ins know, never names beginning with a dot.

#include <string>
#include <vector>

#include "browse/extension_set.h"

struct FolderEntry {
    std::string name;
    bool isFolder = false;  // else an archive file
};

// The tree's children of folder, sorted by name (case-insensitive). A
// symbolic link to a folder is a folder; other links count as what they
// point to. A folder that cannot be read has no children.
std::vector<FolderEntry> ListTreeEntries(const std::string& folder, const CExtensionSet& archives);

// True when folder holds at least one entry whose name does not begin with
// a dot (files count too): such a folder gets an expand button.
bool HasVisibleEntry(const std::string& folder);

// The full path of a tree item: root followed by the names from the top
// level down, joined by "/". A root alone yields itself with a trailing "/".
std::string JoinTreePath(const std::string& root, const std::vector<std::string>& names);
