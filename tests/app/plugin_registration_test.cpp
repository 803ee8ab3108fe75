/*
 * Tests RegisterPluginPatterns, which reads a plug-in's file patterns through CPluginManager and
 * adds them to a list set, a tree set or both. Fake plug-ins are built from plain functions: the
 * info functions answer fixed texts by number, and the other entry points do nothing. The cases
 * show that a picture entry sends patterns to the list set and a listing entry sends them to the
 * tree set. They also show that a plug-in without a probe entry, or with only an info entry, adds
 * nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/plugin_registration.h"
#include "browse/extension_set.h"
#include "codecs/plugin_manager.h"

namespace {

// Linked-in plug-ins that answer their information texts and nothing else.
int32_t WriteText(const char* text, char* buffer, int32_t size) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    // This returns 0 when the text and its terminator would not fit in size bytes; otherwise it
    // copies the terminator too and returns the length without it.
    if (length >= size) return 0;
    std::memcpy(buffer, text, static_cast<size_t>(length) + 1);
    return length;
}
// Text 0 is a code string, texts 2 and 4 are pattern lists, and any other number answers 0. The
// "later pattern entry" case needs text 4 to be read as well as text 2.
int32_t PictureInfo(int32_t number, char* buffer, int32_t size) {
    switch (number) {
        case 0: return WriteText("00IN", buffer, size);
        case 2: return WriteText("*.abc;*.abd", buffer, size);
        case 4: return WriteText("*.xyz", buffer, size);
        default: return 0;
    }
}
int32_t ArchiveInfo(int32_t number, char* buffer, int32_t size) {
    switch (number) {
        case 0: return WriteText("00AM", buffer, size);
        case 2: return WriteText("*.pak", buffer, size);
        default: return 0;
    }
}
// The cases vary only which of these entry points are present; their results play no part in the
// tests.
int32_t Probe(const char*, const void*) { return 0; }
int32_t Picture(const char*, int32_t, uint32_t, void**, void**, SpiProgressFn, intptr_t) { return 1; }
int32_t Listing(const char*, int32_t, uint32_t, void**) { return 1; }

struct Sets {
    CExtensionSet list;
    CExtensionSet tree;
};

TEST(PluginRegistration, PatternsGoToTheSetOfWhatThePluginDoes) {
    struct Case {
        const char* name;
        PluginEntryPoints entries;
        const char* file;
        bool inList;
        bool inTree;
    };
    const Case cases[] = {
        {"picture, first pattern", {PictureInfo, Probe, Picture, nullptr, nullptr}, "a.abc", true, false},
        {"picture, later pattern entry", {PictureInfo, Probe, Picture, nullptr, nullptr}, "a.XYZ", true, false},
        {"archive", {ArchiveInfo, Probe, nullptr, Listing, nullptr}, "a.pak", false, true},
        {"both", {ArchiveInfo, Probe, Picture, Listing, nullptr}, "a.pak", true, true},
        {"no IsSupported", {PictureInfo, nullptr, Picture, Listing, nullptr}, "a.abc", false, false},
        {"info only", {PictureInfo, nullptr, nullptr, nullptr, nullptr}, "a.abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPluginManager manager;
        // The first plug-in added gets index 0, which the registration call then names.
        const int32_t index = manager.AddPlugin(c.entries, "linked-in");
        ASSERT_EQ(index, 0);
        Sets sets;
        RegisterPluginPatterns(manager, index, &sets.list, &sets.tree);
        // "a.XYZ" must match "*.xyz", so matching ignores case.
        EXPECT_EQ(sets.list.Contains(c.file), c.inList);
        EXPECT_EQ(sets.tree.Contains(c.file), c.inTree);
        EXPECT_FALSE(sets.list.Contains("a.bmp")) << "only the plug-in's own patterns are added";
    }
}

TEST(PluginRegistration, ABadIndexOrAMissingSetAddsNothing) {
    CPluginManager manager;
    manager.AddPlugin({ArchiveInfo, Probe, Picture, Listing, nullptr}, "linked-in");
    Sets sets;
    // Index 1 is past the only plug-in and -1 is below it; both add nothing to either set.
    RegisterPluginPatterns(manager, 1, &sets.list, &sets.tree);
    RegisterPluginPatterns(manager, -1, &sets.list, &sets.tree);
    EXPECT_EQ(sets.list.PatternCount(), 0);
    EXPECT_EQ(sets.tree.PatternCount(), 0);
    // A null list set is skipped while the tree set still gets the archive's "*.pak".
    RegisterPluginPatterns(manager, 0, nullptr, &sets.tree);
    EXPECT_TRUE(sets.tree.Contains("x.pak"));
    EXPECT_EQ(sets.list.PatternCount(), 0);
}

}  // namespace
