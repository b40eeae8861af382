// The caller name of a number over the merged list, and the record behind a
// row name of the current list.
#include "BroadSoftOpsEnv.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftOffline;
using bsfttest::commonEntry;
using bsfttest::customPerson;
using bsfttest::groupPerson;
using bsfttest::personalEntry;

namespace {

// Three lists are marked loaded but hold nothing, so each test adds just the records it needs.
// Enterprise is left out because loading it would take the Group people out of the merged list.
class BroadSoftLookup : public BroadSoftOffline {
protected:
    void SetUp() override {
        BroadSoftOffline::SetUp();
        loaded(dirUrl("Group"));
        loaded(dirUrl("Personal"));
        loaded(dirUrl("GroupCommon"));
    }
    void addGroup(const ContactBroadSoftGroup& g) {
        // Additions answer the position in the list, or -1 when refused. Checking it here keeps a
        // lookup from failing later for want of its record.
        ASSERT_GE(model->MyAddGroupItem(dirUrl("Group"), g), 0);
    }
    void addPersonal(const ContactBroadSoftPersonal& p) {
        ASSERT_GE(model->MyAddPersonalItem(dirUrl("Personal"), p), 0);
    }
    // Asks over the merged list, which is rebuilt first when a list has changed, so records added
    // just before are found.
    std::string lookup(const std::string& number) { return model->GetContactNameByNumber(number); }
};

}  // namespace

// Personal names sort before and after the Group person in merged order.
TEST_F(BroadSoftLookup, PersonalEntryWinsWhereverItStands) {
    // "Annie" sorts before the Group keys "leeann" and "moebo", "Zora" after them. The Personal
    // name has to win both times, so the position cannot be what decides.
    for (const char* personal : {"Annie", "Zora"}) {
        SCOPED_TRACE(personal);
        // loaded() keeps a list that exists, so the list is removed first to start the round
        // empty. The Group list gets the same treatment at the end of the round.
        model->MyRemoveListByUrl(dirUrl("Personal"));
        loaded(dirUrl("Personal"));
        // Ann matches by extension and Bo by number, so both kinds of Group match compete with the
        // Personal entry.
        addGroup(groupPerson("Ann", "Lee", "", "1234"));
        addGroup(groupPerson("Bo", "Moe", "1234"));
        addPersonal(personalEntry(personal, "1234"));
        // Of two Personal matches the earlier one in merged order is taken, the reverse of the
        // rule for the other kinds.
        addPersonal(personalEntry("Zz later", "1234"));
        EXPECT_EQ(lookup("1234"), personal);
        model->MyRemoveListByUrl(dirUrl("Group"));
        loaded(dirUrl("Group"));
    }
}

TEST_F(BroadSoftLookup, WithoutPersonalTheLastMatchInMergedOrderWins) {
    addGroup(groupPerson("Ann", "Adams", "1234"));  // key adamsann
    addGroup(groupPerson("Zed", "Young", "1234"));  // key youngzed, later
    model->MyAddCommonItem(dirUrl("GroupCommon"), commonEntry("Lobby", "99"));
    EXPECT_EQ(lookup("1234"), "Zed,Young");
    // "Zulu desk" sorts behind the key "youngzed", so it becomes the last match and takes over the
    // number.
    model->MyAddCommonItem(dirUrl("GroupCommon"), commonEntry("Zulu desk", "1234"));
    EXPECT_EQ(lookup("1234"), "Zulu desk");
    EXPECT_EQ(lookup("99"), "Lobby");
}

TEST_F(BroadSoftLookup, FieldsComparedByKind) {
    // The custom directory has to be in the table before its list is filled, and the URL below
    // must be the one that this entry gets.
    model->MyInsertCustomConfig(model->GetBaseUrl() + "CustomContact", "Sales");
    const std::string custom = model->GetBaseUrl() + "CustomContact/Sales";
    loaded(custom);
    // The last argument is the mobile number, which is compared for Group and Enterprise people.
    addGroup(groupPerson("Gus", "Mobile", "100", "", "555"));
    model->MyAddCustomItem(custom, customPerson("Cy", "Custom", "777", "556"));
    EXPECT_EQ(lookup("555"), "Gus,Mobile");
    EXPECT_EQ(lookup("556"), "");  // a custom entry's mobile is not compared
    EXPECT_EQ(lookup("777"), "Cy,Custom");
    // Done after the Group lookup of 555, because from here on Gus is no longer in the merged
    // list.
    loaded(dirUrl("Enterprise"));
    model->MyAddEnterpriseItem(dirUrl("Enterprise"),
                               bsfttest::enterprisePerson("Eve", "Ent", "300", "301"));
    EXPECT_EQ(lookup("301"), "Eve,Ent");
    EXPECT_EQ(lookup("100"), "");  // Group left out while Enterprise is loaded
}

TEST_F(BroadSoftLookup, NumbersCompareAsWritten) {
    // Neither the plus sign nor the blank is removed before comparing, so 4912 matches neither of
    // the two entries.
    addPersonal(personalEntry("Plus", "+4912"));
    addGroup(groupPerson("Sp", "Ace", "49 12"));
    EXPECT_EQ(lookup("4912"), "");
    EXPECT_EQ(lookup("+4912"), "Plus");
    EXPECT_EQ(lookup("49 12"), "Sp,Ace");
}

TEST_F(BroadSoftLookup, EmptyNumberNamesNoOne) {
    // Without a special case for the empty number, this person's empty number would count as a
    // match.
    addGroup(groupPerson("No", "Number", ""));
    orl::clearNotifications();
    EXPECT_EQ(lookup(""), "");
    EXPECT_TRUE(logged("CContactBroadSoftModel::GetContactNameByNumber\n"));
}

TEST_F(BroadSoftLookup, RowNameFindsTheRecordOfTheCurrentList) {
    // Two people share a row name; the one added first is found.
    addGroup(groupPerson("Ann", "Lee", "1"));
    addGroup(groupPerson("Ann", "Lee", "2"));
    addGroup(groupPerson("", "Solo", "3"));
    addPersonal(personalEntry("Ann,Lee", "4"));
    EXPECT_EQ(model->GetBroadSoftContactByName("Ann,Lee"), nullptr);  // no current list
    model->SetCurrentUrl(dirUrl("Group"));
    const ContactBroadSoftGroup* first = Base2Group(model->GetBroadSoftContactByName("Ann,Lee"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number, "1");
    ASSERT_NE(Base2Group(model->GetBroadSoftContactByName(",Solo")), nullptr);
    // The name is compared as a whole, so one blank behind the comma is enough to miss.
    EXPECT_EQ(model->GetBroadSoftContactByName("Ann, Lee"), nullptr);
    EXPECT_EQ(model->GetBroadSoftContactByName(""), nullptr);

    // The same name now leads to another record: the current list alone is searched, not the
    // merged one.
    model->SetCurrentUrl(dirUrl("Personal"));
    EXPECT_EQ(Base2Personal(model->GetBroadSoftContactByName("Ann,Lee"))->number, "4");
}

TEST_F(BroadSoftLookup, MergedListIsSearchedAsItsLastRebuildLeftIt) {
    addGroup(groupPerson("Ann", "Lee", "1"));
    // Choosing the merged list as the current one does not fill it. A search by row name leaves it
    // as it is, while a lookup by number brings it up to date, so the order of the next calls
    // matters.
    model->SetCurrentUrl(BSFT_ALL_CONTACT);
    EXPECT_EQ(model->GetBroadSoftContactByName("Ann,Lee"), nullptr);  // not rebuilt yet
    EXPECT_EQ(lookup("1"), "Ann,Lee");                                // rebuilds it
    EXPECT_NE(model->GetBroadSoftContactByName("Ann,Lee"), nullptr);
}
