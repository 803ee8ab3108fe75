#pragma once
// The thumbnail list's archive listing through the archive plug-ins.

#include "browse/thumbnail_list_model.h"

class CPluginManager;

// Lists an archive with manager's archive plug-ins, as whole 428-byte
// records ended by an empty record. The manager must outlive the lister.
ArchiveLister MakePluginArchiveLister(CPluginManager& manager);
