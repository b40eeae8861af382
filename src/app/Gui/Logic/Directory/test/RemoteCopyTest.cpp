// Copying remote contacts into the local directory or its blacklist: the
// local model's limits hold and its error ids reach the caller.
#include "ContactGeneralModel.h"
#include "RemoteQueryEnv.h"
#include "SundryError.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

const char kBook[] = "http://127.0.0.1:1/book.xml";

// Contacts are added under kBook, which is set as the current node, so the indexes passed to
// Remote2Local and Remote2Black count that node's entries from 0.
class RemoteCopy : public RemoteBuiltTree {
protected:
    void SetUp() override {
        RemoteBuiltTree::SetUp();
        startOffline({{"Book", kBook}});
        access().setCurrentUrl(kBook);
    }
    void TearDown() override {
        // The local model is a shared instance. Releasing it keeps contacts and limits set by one
        // test out of the next.
        CContactGeneralModel::ReleaseInstance();
        RemoteBuiltTree::TearDown();
    }
    static CContactGeneralModel* local() { return CContactGeneralModel::GetInstance(); }
    // The last error id, cleared.
    static int lastError() { return Sundry_SetErrorId(0); }
};

TEST_F(RemoteCopy, ContactsGoToTheLocalDirectoryWithTheirFirstThreeNumbers) {
    // The numbers fill mobile, office and other in that order. The fourth, 050, has no field and
    // is dropped.
    addUnit(kBook, "Ann", {"0171", "030", "040", "050"});
    addUnit(kBook, "Bob", {"0172"});
    EXPECT_EQ(0, model()->Remote2Local(0));
    const CContactGeneralModel::ItemData* ann = local()->MyFindContactByNumber("0171", "Ann");
    ASSERT_NE(nullptr, ann);
    EXPECT_EQ("Ann", ann->m_strDisplayName);
    EXPECT_EQ("0171", ann->m_strMobileNumber);
    EXPECT_EQ("030", ann->m_strOfficeNumber);
    EXPECT_EQ("040", ann->m_strOtherNumber);
    EXPECT_EQ(0, ann->m_iGroupId);
    EXPECT_EQ(nullptr, local()->MyFindContactByNumber("050", ""));

    EXPECT_GE(model()->Remote2Black(1), 0);
    const CContactGeneralModel::ItemData* bob = local()->MyFindContactByNumber("0172", "Bob");
    ASSERT_NE(nullptr, bob);
    // Group 1 is the blacklist here, while a plain copy lands in group 0.
    EXPECT_EQ(1, bob->m_iGroupId);
    EXPECT_TRUE(bob->m_strOfficeNumber.empty());
    EXPECT_EQ(1, local()->GetCurrentBlackCount());
}

TEST_F(RemoteCopy, LocalLimitsAndDuplicatesReportTheirErrorIds) {
    addUnit(kBook, "Ann", {"1"});
    addUnit(kBook, "Bob", {"2"});
    addUnit(kBook, "Cleo", {"3"});
    local()->SetMaxContactCount(1);
    local()->SetMaxBlackCount(1);
    // Clears whatever id was left over, so the checks below see only their own errors.
    lastError();
    EXPECT_EQ(0, model()->Remote2Local(0));
    EXPECT_EQ(-1, model()->Remote2Local(1));
    EXPECT_EQ(DIR_ERR_CONTACT_LIST_FULL, lastError());
    // With room for more contacts, the next refusal can only be about the duplicate.
    local()->SetMaxContactCount(5);
    EXPECT_EQ(-1, model()->Remote2Local(0));
    EXPECT_EQ(DIR_ERR_CONTACT_EXISTED, lastError());

    EXPECT_GE(model()->Remote2Black(1), 0);
    EXPECT_EQ(-1, model()->Remote2Black(2));
    EXPECT_EQ(DIR_ERR_BLACKLIST_FULL, lastError());
    local()->SetMaxBlackCount(5);
    // Ann is already in the local directory, and that alone keeps her off the blacklist: a contact
    // is not held in both.
    EXPECT_EQ(-1, model()->Remote2Black(0));
    EXPECT_EQ(DIR_ERR_CONTACT_EXISTED, lastError());
    EXPECT_EQ(1, local()->GetCurrentContactCount());
    EXPECT_EQ(1, local()->GetCurrentBlackCount());
}

TEST_F(RemoteCopy, NoContactAtTheIndexCopiesNothing) {
    // The only entry is a menu at index 0, so that index is in range but holds no contact. Index 3
    // and -1 are out of range.
    addMenu(kBook, "Menu", "http://127.0.0.1:1/menu.xml");
    lastError();
    EXPECT_EQ(-1, model()->Remote2Local(0));
    EXPECT_EQ(-1, model()->Remote2Black(3));
    EXPECT_EQ(-1, model()->Remote2Local(-1));
    // These refusals set no error id; the caller has only the -1 to go by.
    EXPECT_EQ(0, lastError());
    EXPECT_EQ(0, local()->GetCurrentContactCount());
}

}  // namespace
