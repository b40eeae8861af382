// Every refusal of a change: its error id, a failure answer, and both data
// files byte for byte as they were, with no broadcast and the call log
// showing the names it showed.
#include <functional>

#include "LocalChangesFixture.h"

namespace {

// Runs a table of changes that the contacts model must refuse, each row as a test of its own on a
// loaded model. A row's function first creates its condition, such as a full list or a running
// reload, then tries the change and turns the method's own failure answer into a bool. Those
// answers differ: the add and update calls give -1, the removals give false. The reason is
// therefore read from LastError(). The test records files, names and counts before the call and
// compares them after it.
struct Refusal {
    // Becomes the suffix of the test's name, so it has to be unique in the table.
    const char* name;
    // What LastError() must give afterwards, which is usually not the value the call itself
    // returned.
    int errorId;
    // Runs the refused change; true when it answered failure.
    std::function<bool(NS_DIRECTORY::CContactGeneralModel*)> refused;
};

typedef NS_DIRECTORY::CContactGeneralModel M;

// The group may stay empty where the group is given by id, as in AddContactById(). AddContact()
// finds its group by this name.
ContactGeneralItemData Named(const std::string& name, const std::string& group = "") {
    ContactGeneralItemData row;
    row.m_strDisplayName = name;
    row.m_strGroupName = group;
    return row;
}

ContactGroupData GroupNamed(const std::string& name) {
    ContactGroupData row;
    row.m_strDisplayName = name;
    return row;
}

// In the loaded data Alice and Carol are ordinary contacts and Bob is blacklisted. Two rules of
// case show in the rows: a new name counts as taken even if only its case differs ("aLiCe",
// "FRIEND"), while finding an existing entry needs the exact case, so "alice" is an unknown
// contact and "family" an unknown group.
const Refusal kRefusals[] = {
    {"GroupNameTaken", -1, [](M* m) { return m->AddGroup(GroupNamed("Family")) == -1; }},
    {"RenameToTakenGroupName", -1,
     [](M* m) { return m->UpdateGroupData("Family", GroupNamed("Friend")) == -1; }},
    {"RenameToGroupNameDifferingInCase", -1,
     [](M* m) { return m->UpdateGroupData("Family", GroupNamed("FRIEND")) == -1; }},
    {"ContactNameTakenIgnoringCase", -2,
     [](M* m) { return m->AddContactById(0, Named("aLiCe")) == -1; }},
    {"RenameToTakenContactName", -2,
     [](M* m) { return m->UpdateContactData("Alice", Named("carol", "Family")) == -1; }},
    {"UnknownGroupId", -3, [](M* m) { return m->AddContactById(99, Named("Eve")) == -1; }},
    {"UnknownGroupName", -4, [](M* m) { return m->AddContact(Named("Eve", "Nope")) == -1; }},
    {"GroupNameDiffersInCase", -4, [](M* m) { return m->AddContact(Named("Eve", "family")) == -1; }},
    {"MoveToUnknownGroup", -4, [](M* m) { return !m->SetContactGroupId("Alice", 42); }},
    {"RemoveUnknownGroup", -4, [](M* m) { return !m->RemoveGroup("Nope"); }},
    {"MoveListToUnknownGroup", -4, [](M* m) { return m->MoveListToGroup({"Alice"}, "Nope") == -4; }},
    {"RemoveUnknownContact", -5, [](M* m) { return !m->RemoveContact("Nobody"); }},
    {"RemoveContactByOtherCase", -5, [](M* m) { return !m->RemoveContact("alice"); }},
    {"UpdateUnknownContact", -5,
     [](M* m) { return m->UpdateContactData("Nobody", Named("Nobody", "Family")) == -1; }},
    {"RemoveBlacklistGroup", -6, [](M* m) { return !m->RemoveGroup("Blacklist"); }},
    {"RemoveAllContactsGroup", -6, [](M* m) { return !m->RemoveGroup("All Contacts"); }},
    {"ContactListFull", -7,
     [](M* m) {
         // Lowering the limit to the present count makes the list full without adding a row, so
         // the files stay as loaded.
         m->SetMaxContactCount(m->GetCurrentContactCount());
         return m->AddContactById(2, Named("Eve")) == -1;
     }},
    {"BlacklistLeavesIntoFullList", -7,
     [](M* m) {
         // Leaving the blacklist makes Bob an ordinary contact, so he needs a free place in the
         // contact list.
         m->SetMaxContactCount(m->GetCurrentContactCount());
         return !m->Black2Local("Bob");
     }},
    {"BlacklistFull", -8,
     [](M* m) {
         m->SetMaxBlackCount(m->GetCurrentBlackCount());
         return m->AddBlackContact(Named("Eve")) == -1;
     }},
    {"MoveIntoFullBlacklist", -8,
     [](M* m) {
         // Contacts and blacklist have separate limits; a move is checked against the one it goes
         // into.
         m->SetMaxBlackCount(m->GetCurrentBlackCount());
         return !m->Local2Black("Alice");
     }},
    {"ListIntoFullBlacklist", -8,
     [](M* m) {
         // There is room for one more, but two are to move. The list is refused as a whole: Alice
         // must stay where she is even though she alone would fit.
         m->SetMaxBlackCount(m->GetCurrentBlackCount() + 1);
         return m->MoveListToGroup({"Alice", "Carol"}, "Blacklist") == -8;
     }},
    {"RenameIntoFullBlacklist", -8,
     [](M* m) {
         // An update that names the blacklist as the new group is a move as well and meets the
         // same limit.
         m->SetMaxBlackCount(m->GetCurrentBlackCount());
         return m->UpdateContactData("Alice", Named("Alicia", "Blacklist")) == -1;
     }},
    {"GroupListFull", -9,
     [](M* m) {
         m->SetMaxGroupCount(m->GetCurrentGroupCount());
         return m->AddGroup(GroupNamed("Work")) == -1;
     }},
    {"AlreadyBlacklisted", -10, [](M* m) { return !m->Local2Black("Bob"); }},
    {"NotBlacklisted", -12, [](M* m) { return !m->Black2Local("Alice"); }},
    {"MissingContactIsNotBlacklisted", -12, [](M* m) { return !m->Black2Local("Nobody"); }},
    {"AddWhileSyncing", -13,
     [](M* m) { return m->ReloadGroupAndItemByHttp() && m->AddContactById(0, Named("Eve")) == -1; }},
    {"RemoveWhileSyncing", -13,
     [](M* m) { return m->ReloadGroupAndItemByHttp() && !m->RemoveContact("Alice"); }},
    {"GroupRemovalWhileSyncing", -13,
     [](M* m) { return m->ReloadGroupAndItemByHttp() && !m->RemoveGroup("Family"); }},
    {"ListMoveWhileSyncing", -13,
     [](M* m) {
         // The reload has to start first; if it did not, the row would fail without trying the
         // move. The answer here is -1, while an unknown group or a full blacklist makes this
         // method return the error id itself.
         return m->ReloadGroupAndItemByHttp() && m->MoveListToGroup({"Alice"}, "Friend") == -1;
     }},
    {"UpdateWithoutOldName", -100,
     [](M* m) { return m->UpdateContactData("", Named("Eve", "Family")) == -1; }},
};

class ChangeRefusalTest : public ChangesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ChangeRefusalTest, LeavesTheFilesUntouched) {
    Model* m = loadedWithCalls();
    const std::map<std::string, std::string> shown = calllog::Names();
    // Recorded after loading and before the change, so that loading itself does not count as a
    // difference.
    const Files before = files();
    const std::vector<std::string> names = contactNames();
    const int black = m->GetCurrentBlackCount();
    const int favorites = m->GetCurrentFavorateCount();

    EXPECT_TRUE(GetParam().refused(m));
    EXPECT_EQ(LastError(), GetParam().errorId);
    EXPECT_TRUE(files() == before);
    // The files alone would not show a change made in memory and never saved, so the model's names
    // and both counts are compared too.
    EXPECT_EQ(contactNames(), names);
    EXPECT_EQ(m->GetCurrentBlackCount(), black);
    EXPECT_EQ(m->GetCurrentFavorateCount(), favorites);
    EXPECT_EQ(CountChanged(), 0);
    // The call log shows names that come from the contacts, so a lookup disturbed by the refused
    // change would appear here.
    EXPECT_EQ(calllog::Names(), shown);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ChangeRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             // The rows' names consist of letters only, as GoogleTest accepts no
                             // spaces or punctuation in a suffix.
                             return std::string(info.param.name);
                         });

}  // namespace
