/*
 * Checks how a contact file's dialect is recognised and whether its contents fit given limits.
 * Each table row copies a fixture file to one phone path below a temporary root and then passes
 * that phone path to the function under test. The root object must therefore exist before the file
 * is written and until the call returns. Separate tests cover missing files, null paths and a
 * change of root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CommonAPI.h"
#include "PhoneTempRoot.h"

namespace {

// Fixtures are all stored under this one path, so the result can depend only on the contents and
// not on the fixture's own name.
const char* const kPath = "/config/data/contact_xported.xml";

// Binary mode hands over the bytes as they are stored. A file that cannot be opened yields an
// empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TypeCase {
    std::string file;
    int type;
};

// Shows the fixture name in test output instead of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.file); }

class ContactFileType : public ::testing::TestWithParam<TypeCase> {
protected:
    // gtest builds a new fixture object for each row, so each row starts with its own root and no
    // contact file left from another row.
    PhoneTempRoot root;
};

TEST_P(ContactFileType, NamesTheDialect) {
    // Stops the row when the file cannot be written, because the checks below would then judge a
    // missing file.
    ASSERT_TRUE(root.writeFile(kPath, fixture(GetParam().file)));
    EXPECT_EQ(GetParam().type, CommonAPI_ParseContactFileType(kPath)) << GetParam().file;
    // The path is accepted as a std::string too and must give the same answer.
    EXPECT_EQ(GetParam().type, CommonAPI_ParseContactFileType(std::string(kPath)));
}

// Variants of a dialect, such as the wrapped V50 file and the BRIN file without group info, map to
// the same type as the regular form. XML of another kind, text that is not XML and a file cut
// short are all unknown.
INSTANTIATE_TEST_SUITE_P(Dialects, ContactFileType,
                         ::testing::Values(TypeCase{"v50.xml", CONTACT_FILE_V50},
                                           TypeCase{"v50_wrapped.xml", CONTACT_FILE_V50},
                                           TypeCase{"v40.xml", CONTACT_FILE_V40},
                                           TypeCase{"brin.xml", CONTACT_FILE_BRIN},
                                           TypeCase{"brin_no_groupinfo.xml", CONTACT_FILE_BRIN},
                                           TypeCase{"other.xml", CONTACT_FILE_UNKNOWN},
                                           TypeCase{"not_xml.vcf", CONTACT_FILE_UNKNOWN},
                                           TypeCase{"truncated.xml", CONTACT_FILE_UNKNOWN}));

TEST(ContactFileTypeNoFile, MissingNullOrEmptyPathIsUnknown) {
    PhoneTempRoot root;
    EXPECT_EQ(CONTACT_FILE_UNKNOWN, CommonAPI_ParseContactFileType(kPath));
    EXPECT_EQ(CONTACT_FILE_UNKNOWN, CommonAPI_ParseContactFileType(nullptr));
    EXPECT_EQ(CONTACT_FILE_UNKNOWN, CommonAPI_ParseContactFileType(""));
}

// Both roots are alive at the second call and the newer one counts. A result remembered by path
// would still say V40 there and fail the test.
TEST(ContactFileTypeNoFile, ReadsTheFileUnderTheRoot) {
    PhoneTempRoot first;
    ASSERT_TRUE(first.writeFile(kPath, fixture("v40.xml")));
    EXPECT_EQ(CONTACT_FILE_V40, CommonAPI_ParseContactFileType(kPath));
    PhoneTempRoot second;  // another root: the same phone path names another file
    ASSERT_TRUE(second.writeFile(kPath, fixture("v50.xml")));
    EXPECT_EQ(CONTACT_FILE_V50, CommonAPI_ParseContactFileType(kPath));
}

// Three limits and the expected verdict. The rows expect two groups on top of the user groups to
// count: v50.xml has 3 user groups, so it passes with a limit of 3 + 2 = 5 and fails with 4, and
// v40.xml has 1, so it needs 3. A limit of 0 does not refuse anything, as the BRIN row with
// maxBlacklist 0 shows.
struct CheckCase {
    std::string file;
    int maxGroups;
    int maxContacts;
    int maxBlacklist;
    int code;
};

// The limits are printed with the name because the same file appears in several rows.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.file + " " + std::to_string(c.maxGroups) + "/" +
                                    std::to_string(c.maxContacts) + "/" +
                                    std::to_string(c.maxBlacklist));
}

class CanContactFileImported : public ::testing::TestWithParam<CheckCase> {
protected:
    PhoneTempRoot root;
};

TEST_P(CanContactFileImported, WeighsTheFileAgainstTheLimits) {
    const CheckCase& c = GetParam();
    ASSERT_TRUE(root.writeFile(kPath, fixture(c.file)));
    EXPECT_EQ(c.code,
              CommonAPI_CanContactFileImported(kPath, c.maxGroups, c.maxContacts, c.maxBlacklist))
        << c.file << " " << c.maxGroups << "/" << c.maxContacts << "/" << c.maxBlacklist;
}

// v50.xml: user groups Family, Friend and Work (named by a contact); contacts
// Ann, Bob (a second "ann" and a nameless one are dropped); blacklist Spam.
// v40.xml: user group Colleagues; Ann, Bob, Cid; blacklist three.
// brin.xml: user groups Family, Golf and Tennis (named by a contact); Ann, Bob; Spam.
INSTANTIATE_TEST_SUITE_P(
    Limits, CanContactFileImported,
    ::testing::Values(CheckCase{"v50.xml", 50, 1000, 30, CONTACT_IMPORT_OK},
                      CheckCase{"v50.xml", 5, 2, 1, CONTACT_IMPORT_OK},
                      CheckCase{"v50.xml", 4, 2, 1, CONTACT_IMPORT_TOO_MANY_GROUPS},
                      CheckCase{"v50.xml", 5, 1, 1, CONTACT_IMPORT_TOO_MANY_CONTACTS},
                      CheckCase{"v50_wrapped.xml", 2, 1, 1, CONTACT_IMPORT_OK},
                      CheckCase{"v40.xml", 3, 3, 3, CONTACT_IMPORT_OK},
                      CheckCase{"v40.xml", 2, 3, 3, CONTACT_IMPORT_TOO_MANY_GROUPS},
                      CheckCase{"v40.xml", 3, 2, 3, CONTACT_IMPORT_TOO_MANY_CONTACTS},
                      CheckCase{"v40.xml", 3, 3, 2, CONTACT_IMPORT_TOO_MANY_BLACKLIST},
                      CheckCase{"brin.xml", 5, 2, 1, CONTACT_IMPORT_OK},
                      CheckCase{"brin.xml", 4, 2, 1, CONTACT_IMPORT_TOO_MANY_GROUPS},
                      CheckCase{"brin.xml", 5, 2, 0, CONTACT_IMPORT_OK},
                      CheckCase{"brin.xml", 5, 1, 1, CONTACT_IMPORT_TOO_MANY_CONTACTS},
                      // No model: the directory passes 0, 0, 0 and refuses the import itself.
                      CheckCase{"v40.xml", 0, 0, 0, CONTACT_IMPORT_OK},
                      CheckCase{"other.xml", 50, 1000, 30, CONTACT_IMPORT_BAD_FILE},
                      CheckCase{"not_xml.vcf", 50, 1000, 30, CONTACT_IMPORT_BAD_FILE},
                      CheckCase{"truncated.xml", 50, 1000, 30, CONTACT_IMPORT_BAD_FILE}));

// A file that is absent gets the same code as one that cannot be parsed, and a null path is
// reported and not dereferenced.
TEST(CanContactFileImportedNoFile, MissingOrNullPathIsABadFile) {
    PhoneTempRoot root;
    EXPECT_EQ(CONTACT_IMPORT_BAD_FILE, CommonAPI_CanContactFileImported(kPath, 50, 1000, 30));
    EXPECT_EQ(CONTACT_IMPORT_BAD_FILE, CommonAPI_CanContactFileImported(nullptr, 50, 1000, 30));
}

}  // namespace
