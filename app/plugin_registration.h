#pragma once
// What the idle loop does with each plug-in it has just loaded: the file
// patterns of an image plug-in widen what the thumbnail list shows, those of
// an archive plug-in what the folder tree shows as archives.

#include <cstdint>

class CExtensionSet;
class CPluginManager;

// Adds the patterns of plug-in index (all its pattern entries, joined by
// ";") to listExtensions when it reads pictures and to treeExtensions when
// it lists archives; a plug-in that does both reaches both. A null set is
// left out.
void RegisterPluginPatterns(CPluginManager& manager, int32_t index, CExtensionSet* listExtensions,
                            CExtensionSet* treeExtensions);
