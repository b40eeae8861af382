// Names of the entries when contacts change: one contact's numbers, the
// pairs of a reload, and back to the numbers.
#include "ContactGeneralModel.h"
#include "LedgerTestBase.h"

namespace {

// Checks how stored names follow the contacts. SetUp adds four calls and saves them, so the dirty
// mark starts cleared and shows whether a later rename changed something. A rename looks for a
// number both as the other party and as the forward target, and the helper prints both names of
// each entry, newest first. Names change through one contact's numbers, through a list of pairs,
// through a reset to the plain numbers, or when the directory gains a contact.
class LedgerRenameTest : public LedgerTestBase {
protected:
    void SetUp() override {
        LedgerTestBase::SetUp();
        add(Call(LEDGER_TYPE_RECEIVED, 1, "100", "Old"));
        add(Call(LEDGER_TYPE_MISSED, 2, "200", ""));
        add(Forwarded(3, "300", "100", "Target"));
        add(Call(LEDGER_TYPE_PLACED, 4, "100", "Old"));
        ASSERT_TRUE(model()->SaveToFile());
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& item : model()->GetItemList())
            out.push_back(item->m_strRemoteSipName + "=" + item->m_strRemoteDisplayName + "/" +
                          item->m_strForwardToName);
        return out;
    }
};

TEST_F(LedgerRenameTest, UpdateLogRenamesTheEntriesOfTheContactsNumbers) {
    // Three numbers of one contact and its name. 100 matches three entries, while the empty one
    // and 999 match none.
    LedgerUpdateData data("", "100", "999", "Ann");
    EXPECT_TRUE(Ledger_UpdateLog(&data));
    // The call from 300 was forwarded to 100, so only its forward name becomes Ann; its own name
    // stays empty.
    EXPECT_EQ(names(), (std::vector<std::string>{"100=Ann/", "300=/Ann", "200=/", "100=Ann/"}));
    EXPECT_TRUE(model()->IsDirty());
    // The search key stays until the next start.
    EXPECT_EQ(model()->GetItemList().front()->m_strSearchKey, "653");
}

TEST_F(LedgerRenameTest, UpdateLogWithAnEmptyNameShowsTheNumbers) {
    LedgerUpdateData data("100", "", "", "");
    EXPECT_TRUE(Ledger_UpdateLog(&data));
    EXPECT_EQ(numbers(kPlaced()), (std::vector<std::string>{"100"}));
    LedgerSimpleListData page;
    ASSERT_TRUE(model()->GetLogListByClickAction(&page, kPlaced()));
    // The stored name is now empty, and the row shows the number in its place.
    EXPECT_EQ(page.m_listData.front().m_strName, "100");
}

TEST_F(LedgerRenameTest, UpdateLogThatChangesNothingLeavesTheFileAlone) {
    LedgerUpdateData nothing("", "", "", "Ann");
    EXPECT_TRUE(Ledger_UpdateLog(&nothing));
    // The call from 200 already has an empty name, so the match changes nothing. Success means the
    // request was accepted, not that an entry changed.
    LedgerUpdateData same("200", "", "", "");
    EXPECT_TRUE(Ledger_UpdateLog(&same));
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_FALSE(Ledger_UpdateLog(nullptr));
}

TEST_F(LedgerRenameTest, UpdateDispNameAppliesThePairsInOrder) {
    std::list<SuperSearchItemData> pairs = {
        SuperSearchItemData("Ann", "100"), SuperSearchItemData("Bea", "200"),
        SuperSearchItemData("Ann2", "100"), SuperSearchItemData("Nobody", "555")};
    model()->UpdateDispName(pairs);
    // 100 appears twice among the pairs, so Ann is written first and then replaced by Ann2. The
    // pair for 555 matches no entry and is passed over.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"100=Ann2/", "300=/Ann2", "200=Bea/", "100=Ann2/"}));
    EXPECT_TRUE(model()->IsDirty());
    EXPECT_TRUE(Logged("CLedgerModel::UpdateDispName update begin\n"));
    EXPECT_TRUE(Logged("CLedgerModel::UpdateDispName update end\n"));
}

TEST_F(LedgerRenameTest, UpdateDispNameWithoutMatchesLeavesTheFileAlone) {
    model()->UpdateDispName({SuperSearchItemData("X", "7")});
    model()->UpdateDispName({});
    EXPECT_FALSE(model()->IsDirty());
}

TEST_F(LedgerRenameTest, ResetShowsTheNumbersAgain) {
    EXPECT_TRUE(Ledger_ResetLogContactName());
    // The number is written into the name itself rather than leaving it empty: 200, which had no
    // name, now has 200, and the forward name Target becomes 100.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"100=100/", "300=300/100", "200=200/", "100=100/"}));
    EXPECT_TRUE(model()->IsDirty());
    EXPECT_TRUE(Logged("CLedgerModel::ResetLogContactName: bDirty = 1\n"));
}

TEST_F(LedgerRenameTest, ResetOfAnEmptyHistoryMarksNothing) {
    ASSERT_TRUE(model()->RemoveAllLogsByClickAction(kAll()));
    // The removal itself marks the history dirty, so it is saved before the reset is tested.
    ASSERT_TRUE(model()->SaveToFile());
    EXPECT_TRUE(model()->ResetLogContactName());
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_TRUE(Logged("CLedgerModel::ResetLogContactName: bDirty = 0\n"));
}

// The directory tells the call log when a local contact is added.
TEST_F(LedgerRenameTest, AddedLocalContactNamesItsCalls) {
    NS_DIRECTORY::CContactGeneralModel* contacts =
        NS_DIRECTORY::CContactGeneralModel::GetInstance();
    ASSERT_NE(contacts, nullptr);
    ContactGeneralItemData row;
    row.m_strDisplayName = "Zed";
    row.m_strMobileNumber = "200";
    ASSERT_GE(contacts->AddContactById(0, row), 0);
    // The call was already in the history; adding the contact renamed it without a ledger function
    // being called here.
    EXPECT_EQ(nameOf("200"), "Zed");
    // A new call from the number takes the contact's name.
    add(Call(LEDGER_TYPE_MISSED, 10, "200", "Someone"));
    // The name passed with the call, Someone, gives way to the one in the directory.
    EXPECT_EQ(model()->GetItemList().front()->m_strRemoteDisplayName, "Zed");
    NS_DIRECTORY::CContactGeneralModel::ReleaseInstance();
}

}  // namespace
