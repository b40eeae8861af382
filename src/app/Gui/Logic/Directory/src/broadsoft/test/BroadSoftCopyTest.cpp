// Copies of BroadSoft entries into the local contacts and the blacklist.
#include "BroadSoftOpsEnv.h"
#include "ContactGeneralModel.h"
#include "SundryError.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftOffline;

namespace {

// The part of a local contact that the tests compare. text() flattens it, so one string check
// covers names, numbers, group and the order of entries.
struct Copied {
    std::string name;
    std::string office;
    std::string mobile;
    int group;
};

class BroadSoftCopy : public BroadSoftOffline {
protected:
    void SetUp() override {
        BroadSoftOffline::SetUp();
        ASSERT_TRUE(m_root->makeDirs("/config/data"));
        local = CContactGeneralModel::GetInstance();
        ASSERT_NE(local, nullptr);
        loaded(dirUrl("Group"));
        loaded(dirUrl("Enterprise"));
        loaded(dirUrl("Personal"));
        loaded(dirUrl("GroupCommon"));
        model->MyAddGroupItem(dirUrl("Group"),
                              bsfttest::groupPerson("Ann", "Lee", "100", "", "555"));
        model->MyAddEnterpriseItem(dirUrl("Enterprise"),
                                   bsfttest::enterprisePerson("Eve", "Ent", "300", "301"));
        model->MyAddPersonalItem(dirUrl("Personal"), bsfttest::personalEntry("Pat", "400"));
        model->MyAddCommonItem(dirUrl("GroupCommon"), bsfttest::commonEntry("Lobby", "500"));
        model->MyInsertCustomConfig(model->GetBaseUrl() + "CustomContact", "Sales");
        loaded(custom());
        model->MyAddCustomItem(custom(), bsfttest::customPerson("Cy", "Custom", "700"));
    }
    // Undoes SetUp in reverse: the local contacts go first, then the base fixture that was set up
    // before them.
    void TearDown() override {
        CContactGeneralModel::ReleaseInstance();
        BroadSoftOffline::TearDown();
    }
    std::string custom() const { return model->GetBaseUrl() + "CustomContact/Sales"; }
    // A word holding "://" is taken as a full URL, which is how custom() is passed; other words go
    // through dirUrl(). The current URL must be set first, because the copy calls receive just the
    // name and look it up in the current directory.
    int copy(const std::string& word, const std::string& name, bool black) {
        model->SetCurrentUrl(word.find("://") != std::string::npos ? word : dirUrl(word));
        return black ? model->BroadSoft2Black(name) : model->BroadSoft2Local(name);
    }
    std::vector<Copied> contacts() const {
        std::vector<Copied> out;
        for (const CContactGeneralModel::ItemData& item : local->GetContactList()) {
            out.push_back({item.m_strDisplayName, item.m_strOfficeNumber, item.m_strMobileNumber,
                           item.m_iGroupId});
        }
        return out;
    }
    // An empty list gives an empty string, which is what the refused rows of kCopies expect.
    static std::string text(const std::vector<Copied>& list) {
        std::string out;
        for (const Copied& c : list) {
            out += c.name + "|" + c.office + "|" + c.mobile + "|" + std::to_string(c.group) + ";";
        }
        return out;
    }

    // Null until SetUp, and not to be used after TearDown releases the instance.
    CContactGeneralModel* local = nullptr;
};

struct CopyCase {
    const char* directory;
    const char* name;
    bool black;
    bool copied;
    const char* expected;  // name|office|mobile|group
};

// The name is looked up as "Ann,Lee" but stored as "Lee,Ann". Group 0 is the local list and 1 the
// blacklist. Pat's single number 400 lands in the mobile field locally but in the office field on
// the blacklist. Enterprise and GroupCommon entries are refused by the blacklist.
const CopyCase kCopies[] = {
    {"Group", "Ann,Lee", false, true, "Lee,Ann|555|100|0;"},
    {"Group", "Ann,Lee", true, true, "Lee,Ann|555|100|1;"},
    {"Enterprise", "Eve,Ent", false, true, "Ent,Eve|301|300|0;"},
    {"Enterprise", "Eve,Ent", true, false, ""},
    {"Personal", "Pat", false, true, "Pat||400|0;"},
    {"Personal", "Pat", true, true, "Pat|400||1;"},
    {"GroupCommon", "Lobby", false, true, "Lobby||500|0;"},
    {"GroupCommon", "Lobby", true, false, ""},
    {"Group", "Nobody,Here", false, false, ""},
};

}  // namespace

TEST_F(BroadSoftCopy, EachKindGoesWhereItMay) {
    for (const CopyCase& c : kCopies) {
        SCOPED_TRACE(std::string(c.directory) + " " + c.name + (c.black ? " black" : " local"));
        // Without this an earlier row's copy would still be in the text. It has to empty blacklist
        // entries too, since a row that copies to the blacklist is followed by rows expecting one
        // local entry.
        local->MyClearContactList();
        const int index = copy(c.directory, c.name, c.black);
        if (c.copied) {
            EXPECT_GE(index, 0);
        } else {
            EXPECT_EQ(index, -1);
        }
        EXPECT_EQ(text(contacts()), c.expected);
    }
    // Custom entries can go to neither list. The contacts are still empty here because the last
    // row of the table was refused after the clear.
    EXPECT_EQ(copy(custom(), "Cy,Custom", false), -1);
    EXPECT_EQ(copy(custom(), "Cy,Custom", true), -1);
    EXPECT_TRUE(contacts().empty());
}

TEST_F(BroadSoftCopy, FullLocalListRefusesTheCopy) {
    local->MyClearContactList();
    local->SetMaxContactCount(1);
    EXPECT_GE(copy("Personal", "Pat", false), 0);
    // Drops any error left by the setup or the first copy, so that the next reading belongs to the
    // refused copy.
    takeLastError();
    EXPECT_LT(copy("Group", "Ann,Lee", false), 0);
    EXPECT_EQ(takeLastError(), DIR_ERR_CONTACT_LIST_FULL);
    EXPECT_EQ(text(contacts()), "Pat||400|0;");
    // The blacklist has its own limit.
    EXPECT_GE(copy("Group", "Ann,Lee", true), 0);
}

TEST_F(BroadSoftCopy, FullBlacklistRefusesTheCopy) {
    local->MyClearContactList();
    local->SetMaxBlackCount(1);
    EXPECT_GE(copy("Personal", "Pat", true), 0);
    takeLastError();
    EXPECT_LT(copy("Group", "Ann,Lee", true), 0);
    EXPECT_EQ(takeLastError(), DIR_ERR_BLACKLIST_FULL);
    // The refused copy leaves the first entry as it was, and the local list still has room for
    // Ann.
    EXPECT_EQ(text(contacts()), "Pat|400||1;");
    EXPECT_GE(copy("Group", "Ann,Lee", false), 0);
}
