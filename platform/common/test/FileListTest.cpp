/*
 * Checks the listing of files and folders on a small directory tree built anew for each test below
 * a temporary root. The tree mixes matching files with hidden entries, nested folders and symbolic
 * links, so an exact comparison of the result also proves what is left out. Tests pass phone
 * paths, and the root maps them to real ones. Filters run as a parameter table over the same tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <list>
#include <string>

#include "CommonAPI.h"
#include "PhoneTempRoot.h"

namespace {

typedef std::list<std::string> Names;

// SetUp has to create files before links, because real paths of the targets are built from the
// same root and the folders holding the links come into being with the files.
class FileList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.ok());
        // The names are chosen to tell rules apart: an upper-case ending, a hidden file, files one
        // and two levels down, a file without an ending, a loose file among theme folders, and a
        // file outside the listed folders.
        for (const char* file :
             {"/config/menu/menu_list.xml", "/config/menu/directory_list.xml",
              "/config/menu/Ledger_List.XML", "/config/menu/notes.txt", "/config/menu/.draft.xml",
              "/config/menu/sub/deep.xml", "/config/menu/sub/more/deeper.xml",
              "/phone/resource/sysdata/sound/Ring1.wav", "/phone/resource/sysdata/sound/Ring2.mp3",
              "/phone/resource/sysdata/sound/readme", "/phone/resource/theme/default/theme.ini",
              "/phone/resource/theme/blue/theme.ini", "/phone/resource/theme/loose.ini",
              "/outside/secret.xml"}) {
            ASSERT_TRUE(root.writeFile(file, "x"));
        }
        // A hidden folder, which the theme listing must skip.
        ASSERT_TRUE(root.makeDirs("/phone/resource/theme/.cache"));
        // Links that lead out of the folder, and one a folder path goes through.
        ASSERT_EQ(0, symlink(root.real("/outside/secret.xml").c_str(),
                             root.real("/config/menu/link.xml").c_str()));
        ASSERT_EQ(0,
                  symlink(root.real("/outside").c_str(), root.real("/config/menu/linked").c_str()));
        // A link to a folder, placed where the theme listing looks for folders.
        ASSERT_EQ(0, symlink(root.real("/outside").c_str(),
                             root.real("/phone/resource/theme/elsewhere").c_str()));
        ASSERT_EQ(0, symlink(root.real("/config/menu").c_str(), root.real("/menulink").c_str()));
    }

    PhoneTempRoot root;
};

TEST_F(FileList, MenuFolderGivesSortedBareNamesEndingInXml) {
    // The old entry must be gone afterwards, which shows that the list is replaced and not
    // extended.
    Names files{"stale"};
    ASSERT_TRUE(CommonAPI_FindFilesInDirectory(files, "/config/menu/", ".xml", false, false));
    // Sorting is by byte value, so the capital L comes before d. The hidden file, both links and
    // the files in sub are absent.
    EXPECT_EQ((Names{"Ledger_List.XML", "directory_list.xml", "menu_list.xml"}), files);
}

TEST_F(FileList, FullPathsAreOnePhonePathEach) {
    Names files;
    // The ring manager puts "/" in front of a folder path that may start with one.
    ASSERT_TRUE(CommonAPI_FindFilesInDirectory(
        files, "/" + std::string("/phone/resource/sysdata/sound/"), "*.wav|*.mp3", true, false));
    // The doubled slash at the front of the folder path is reduced to one.
    EXPECT_EQ((Names{"/phone/resource/sysdata/sound/Ring1.wav",
                     "/phone/resource/sysdata/sound/Ring2.mp3"}),
              files);
    // A folder path without leading and trailing slashes gives full paths of the same form, and an
    // empty filter lists all three files.
    ASSERT_TRUE(
        CommonAPI_FindFilesInDirectory(files, "phone/resource/sysdata/sound", "", true, false));
    EXPECT_EQ(
        (Names{"/phone/resource/sysdata/sound/Ring1.wav", "/phone/resource/sysdata/sound/Ring2.mp3",
               "/phone/resource/sysdata/sound/readme"}),
        files);
}

// A filter and the names it must select from the sound folder, in sorted order.
struct FilterCase {
    std::string filter;
    Names files;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.filter); }

// Joins the directory tree of FileList with a parameter, so SetUp runs before each row.
class FileFilter : public FileList, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FileFilter, SelectsByPatternOrEnding) {
    Names files;
    ASSERT_TRUE(CommonAPI_FindFilesInDirectory(files, "/phone/resource/sysdata/sound/",
                                               GetParam().filter, false, false));
    EXPECT_EQ(GetParam().files, files) << "filter [" << GetParam().filter << "]";
}

// Wildcard patterns ignore case, as "*.WAV" shows, and blanks around a pattern are dropped.
// Without a wildcard the pattern is a name ending and needs no dot, so "wav" finds Ring1.wav.
// "r*e" must cover the whole name and leaves only readme. A filter that selects nothing is still a
// success with an empty list.
INSTANTIATE_TEST_SUITE_P(Filters, FileFilter,
                         ::testing::Values(FilterCase{"", {"Ring1.wav", "Ring2.mp3", "readme"}},
                                           FilterCase{"*", {"Ring1.wav", "Ring2.mp3", "readme"}},
                                           FilterCase{"*.WAV", {"Ring1.wav"}},
                                           FilterCase{".wav; .mp3", {"Ring1.wav", "Ring2.mp3"}},
                                           FilterCase{"wav,mp3", {"Ring1.wav", "Ring2.mp3"}},
                                           FilterCase{"Ring?.*", {"Ring1.wav", "Ring2.mp3"}},
                                           FilterCase{"r*e", {"readme"}}, FilterCase{"*.ogg", {}}));

// The pattern is tested against the bare file name and not the relative path: "deep*" finds
// sub/deep.xml although that path starts with "sub".
TEST_F(FileList, RecursiveListingGivesPathsBelowTheFolder) {
    Names files;
    ASSERT_TRUE(CommonAPI_FindFilesInDirectory(files, "/config/menu", "*.xml", false, true));
    EXPECT_EQ((Names{"Ledger_List.XML", "directory_list.xml", "menu_list.xml", "sub/deep.xml",
                     "sub/more/deeper.xml"}),
              files);
    ASSERT_TRUE(CommonAPI_FindFilesInDirectory(files, "/config/menu", "deep*", true, true));
    EXPECT_EQ((Names{"/config/menu/sub/deep.xml", "/config/menu/sub/more/deeper.xml"}), files);
}

// A folder path that climbs with ".." or passes through a link is refused, even when its target
// exists.
TEST_F(FileList, NeverLeavesTheRoot) {
    Names files{"stale"};
    EXPECT_FALSE(
        CommonAPI_FindFilesInDirectory(files, "/config/menu/../../outside", "", false, false));
    // A refused call also empties the list, so old names cannot be taken for results.
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(CommonAPI_FindFilesInDirectory(files, "/..", "", false, false));
    // A link on the way to the folder is not followed.
    EXPECT_FALSE(CommonAPI_FindFilesInDirectory(files, "/menulink", "", false, false));
    EXPECT_FALSE(CommonAPI_FindFilesInDirectory(files, "/config/menu/linked", "", false, false));
    // Links inside the folder are left out, also when recursing.
    ASSERT_TRUE(
        CommonAPI_FindFilesInDirectory(files, "/config/menu", "secret.xml|link.xml", false, true));
    // The filter names both the link and the file it leads to. The file would turn up through the
    // linked folder if recursion entered it, and the link itself if links counted as files.
    EXPECT_TRUE(files.empty());
}

// A path that names a file is refused like a missing one, so false means that no folder could be
// listed.
TEST_F(FileList, MissingFolderOrAFileIsAFailure) {
    Names files;
    EXPECT_FALSE(CommonAPI_FindFilesInDirectory(files, "/config/nothing/", "", true, false));
    EXPECT_FALSE(CommonAPI_FindFilesInDirectory(files, "/config/menu/notes.txt", "", true, false));
    EXPECT_FALSE(CommonAPI_FindDirectoryInDirectory(files, "/config/nothing/", true));
}

// Success with no names is kept apart from failure: the result is true, and the old entry is still
// removed.
TEST_F(FileList, EmptyFolderListsNothingAndSucceeds) {
    ASSERT_TRUE(root.makeDirs("/config/empty"));
    Names files{"stale"};
    EXPECT_TRUE(CommonAPI_FindFilesInDirectory(files, "/config/empty/", "", true, false));
    EXPECT_TRUE(files.empty());
}

// Only real, visible folders count: the loose file, the hidden folder and the link are left out.
// The second call reuses the filled list and must replace its full paths with bare names.
TEST_F(FileList, ThemeFoldersAsFullPathsWithoutTrailingSlash) {
    Names dirs;
    ASSERT_TRUE(CommonAPI_FindDirectoryInDirectory(dirs, "/phone/resource/theme/", true));
    EXPECT_EQ((Names{"/phone/resource/theme/blue", "/phone/resource/theme/default"}), dirs);
    ASSERT_TRUE(CommonAPI_FindDirectoryInDirectory(dirs, "/phone/resource/theme/", false));
    EXPECT_EQ((Names{"blue", "default"}), dirs);
}

}  // namespace
