/*
 * Checks ParseRootFolders against a mount table given as text, and the helpers that fill the
 * folder tree. ListTreeEntries lists a folder, HasVisibleEntry decides whether a folder gets an
 * expand button, and JoinTreePath builds an item's path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browse/folder_entries.h"
#include "browse/root_folders.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(RootFolders, TopLevelFromTheMountTable) {
    const std::string table =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "udev /dev devtmpfs rw 0 0\n"
        "/dev/sdb1 /media/u/USB\\040STICK vfat rw 0 0\n"
        "/dev/sr0 /media/u/DISC iso9660 ro 0 0\n"
        "/dev/sdc1 /run/media/u/Photos exfat rw 0 0\n"
        "/dev/sdd1 /mnt/data ext4 rw 0 0\n"
        "server:/share /mnt/net nfs4 rw 0 0\n"
        "/dev/sdd1 /mnt/data ext4 rw 0 0\n"
        "broken line\n";
    // "/" and the home folder, with its trailing slash dropped, come first. After them come the
    // mounts in table order. proc, sysfs and devtmpfs are left out, \040 becomes a space, and the
    // repeated /mnt/data and the broken line add nothing. In these cases vfat and exfat come out
    // removable, iso9660 optical, ext4 fixed and nfs4 other.
    const std::vector<RootFolder> roots = ParseRootFolders(table, "/home/u/");
    const std::vector<std::pair<std::string, RootKind>> expected = {
        {"/", RootKind::kFixed},
        {"/home/u", RootKind::kFixed},
        {"/media/u/USB STICK", RootKind::kRemovable},
        {"/media/u/DISC", RootKind::kOptical},
        {"/run/media/u/Photos", RootKind::kRemovable},
        {"/mnt/data", RootKind::kFixed},
        {"/mnt/net", RootKind::kOther},
    };
    ASSERT_EQ(roots.size(), expected.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i].path, expected[i].first);
        EXPECT_EQ(roots[i].kind, expected[i].second) << roots[i].path;
    }
    // Even an empty table and an empty home give one root.
    EXPECT_EQ(ParseRootFolders("", "").size(), 1u);
    EXPECT_EQ(ReadRootFolders().front().path, "/");
}

TEST(FolderEntries, TreeShowsFoldersAndKnownArchivesOnly) {
    TempFolder temp;
    temp.MakeFolder("beta");
    temp.MakeFolder("Alpha");
    temp.MakeFolder(".hidden");
    temp.WriteFile("pack.ZIP", 1);
    temp.WriteFile("photo.jpg", 1);
    fs::create_directory_symlink(temp / "beta", temp / "gamma-link");
    CExtensionSet archives;
    archives.AddPatterns("*.zip;*.lzh");
    // The hidden folder and photo.jpg are left out, the link to a folder counts as a folder, and
    // pack.ZIP matches "*.zip" despite its case. Alpha is expected before beta, which a plain byte
    // comparison would reverse.
    const std::vector<FolderEntry> entries = ListTreeEntries(temp.Path(), archives);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Alpha");
    EXPECT_EQ(entries[1].name, "beta");
    EXPECT_EQ(entries[2].name, "gamma-link");
    EXPECT_TRUE(entries[2].isFolder);
    EXPECT_EQ(entries[3].name, "pack.ZIP");
    EXPECT_FALSE(entries[3].isFolder);
    // A missing folder gives an empty list.
    EXPECT_TRUE(ListTreeEntries(temp / "missing", archives).empty());
}

TEST(FolderEntries, ExpandButtonNeedsAnEntryWithoutLeadingDot) {
    TempFolder temp;
    temp.MakeFolder("dots/.git");
    temp.WriteFile("dots/.profile", 1);
    temp.MakeFolder("files");
    temp.WriteFile("files/a.txt", 1);
    temp.MakeFolder("empty");
    // A folder holding only dot-named entries gets no expand button, and neither does an empty or
    // a missing one.
    EXPECT_FALSE(HasVisibleEntry(temp / "dots"));
    EXPECT_TRUE(HasVisibleEntry(temp / "files"));
    EXPECT_FALSE(HasVisibleEntry(temp / "empty"));
    EXPECT_FALSE(HasVisibleEntry(temp / "missing"));
}

TEST(FolderEntries, ItemPathJoinsRootAndNames) {
    // A root alone keeps or gains a trailing slash, and names are joined with one slash even when
    // the root ends in one.
    EXPECT_EQ(JoinTreePath("/", {}), "/");
    EXPECT_EQ(JoinTreePath("/media/usb", {}), "/media/usb/");
    EXPECT_EQ(JoinTreePath("/", {"a", "b"}), "/a/b");
    EXPECT_EQ(JoinTreePath("/home/u/", {"pics", "pack.zip"}), "/home/u/pics/pack.zip");
}

}  // namespace
