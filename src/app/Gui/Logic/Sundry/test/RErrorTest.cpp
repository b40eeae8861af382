/*
 * Sets error ids and reads their texts back in two ways: by id, and as the last error that was
 * set. The last id is state shared by Sundry_SetErrorId and Sundry_GetErrorInfo, so the order of
 * calls matters in the tests. The two ways part where an id has no text: the lookup by id answers
 * a fixed phrase, the last error an empty string.
 */
#include <string>

#include "MediaTestRoot.h"
#include "SundryError.h"

namespace sundry_media_test {
namespace {

using SundryErrorTest = MediaRootTest;

struct ErrorText {
    int id;
    const char* text;  // null: the id has no text
};

// Besides the ids with a text, the rows take in gaps such as -6 and -11 and ids just outside, 0, 1
// and -51.
const ErrorText kErrorTexts[] = {
    {-1, "Group name already existed!"},
    {-2, "Contact name already existed!"},
    {-3, "Invalid group id!"},
    {-4, "Group not existed!"},
    {-5, "Contact not existed!"},
    {-6, nullptr},
    {-7, "Contact list is full!"},
    {-8, "Sorry,Only 30 Blacklists are allowed!"},
    {-9, "Group list is full!"},
    {-10, "Contact is not local!"},
    {-11, nullptr},
    {-12, "Contact is not black!"},
    {-13, "Contact is syncing!"},
    {-14, nullptr},
    {-50, "Fail to alloc memory!"},
    {-100, "Args Error!"},
    {0, nullptr},
    {1, nullptr},
    {-51, nullptr},
};

TEST_F(SundryErrorTest, EveryIdReadsItsTextByIdAndAsLastError) {
    for (const ErrorText& row : kErrorTexts) {
        SCOPED_TRACE(row.id);
        Sundry_SetErrorId(row.id);
        EXPECT_EQ(Sundry_RGetStringByErrorId(row.id),
                  row.text != nullptr ? row.text : "Undefined Error!");
        EXPECT_EQ(Sundry_GetErrorInfo(), row.text != nullptr ? row.text : "");
    }
}

TEST_F(SundryErrorTest, BeforeAnyErrorTheInfoIsEmpty) {
    EXPECT_EQ(Sundry_GetErrorInfo(), "");
    EXPECT_EQ(Sundry_RGetStringByErrorId(0), "Undefined Error!");
}

TEST_F(SundryErrorTest, AnIdWithoutTextGivesEmptyInfoButUndefinedById) {
    Sundry_SetErrorId(DIR_ERR_GROUP_READ_ONLY);
    EXPECT_EQ(Sundry_GetErrorInfo(), "");
    EXPECT_EQ(Sundry_RGetStringByErrorId(-6), "Undefined Error!");
}

TEST_F(SundryErrorTest, SettingReturnsThePreviousIdAndKeepsTheLast) {
    // The 0 shows that the test starts with no error set, so ids from the tests above do not carry
    // over.
    EXPECT_EQ(Sundry_SetErrorId(-7), 0);
    EXPECT_EQ(Sundry_SetErrorId(-13), -7);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact is syncing!");
    // Any int is kept, and reading does not clear it.
    EXPECT_EQ(Sundry_SetErrorId(123456), -13);
    EXPECT_EQ(Sundry_SetErrorId(-2), 123456);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact name already existed!");
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact name already existed!");
}

}  // namespace
}  // namespace sundry_media_test
