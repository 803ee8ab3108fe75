/*
 * Asks the manager what plug-in index can do and feeds its pattern text to the extension set that
 * matches each ability.
 */
#include "app/plugin_registration.h"

#include <string>

#include "browse/extension_set.h"
#include "codecs/plugin_manager.h"

void RegisterPluginPatterns(CPluginManager& manager, int32_t index, CExtensionSet* listExtensions,
                            CExtensionSet* treeExtensions) {
    const bool images = manager.ReadsImages(index);
    const bool archives = manager.ListsArchives(index);
    // A plug-in that neither reads images nor lists archives returns before its info text is
    // fetched.
    if (!images && !archives) return;
    const std::string patterns = manager.GetPluginInfoText(index, kSpiInfoFirstPattern);
    if (images && listExtensions != nullptr) listExtensions->AddPatterns(patterns.c_str());
    if (archives && treeExtensions != nullptr) treeExtensions->AddPatterns(patterns.c_str());
}
