/*
 * Checks the status list from the outside: entries are added, removed and refreshed through the
 * Sundry_ calls, then read back as a UI would read them, newest first. Beside the list, the tests
 * watch the change broadcasts, the captured log lines and the popup state of each entry. All but
 * one begin with StartOn, which creates the manager, turns broadcasting on and clears the recorded
 * notifications. Broadcasts() therefore counts from that point and keeps adding up until the
 * notifications are cleared again, so expected numbers in a test are running totals.
 */
#include "StatusTestBase.h"

namespace {

class StatusListTest : public StatusTestBase {};

TEST_F(StatusListTest, AddBroadcastsAndTheUiReadsIdAndText) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "3");
    EXPECT_EQ(Broadcasts(), 1);
    EXPECT_EQ(Top(), (std::vector<Entry>{{12, "3", 1}}));
    EXPECT_TRUE(Logged(22, "CStatusManager: add 12, 3\n"));
    EXPECT_TRUE(Logged(22, "CStatusManager: post PHONESTATE_TOP_LIST_CHANGED\n"));

    Sundry_AddStatus(PHONE_STATE_DND, "");
    Sundry_AddStatus(PHONE_STATE_FORWARDED_CALL, "2");
    EXPECT_EQ(Broadcasts(), 3);
    // The third value is the popup state that the id starts with: 1 for ids 15 and 12, 3 for id 2.
    EXPECT_EQ(Top(), (std::vector<Entry>{{15, "2", 1}, {2, "", 3}, {12, "3", 1}}));

    Sundry_RemoveStatus(PHONE_STATE_DND);
    EXPECT_EQ(Broadcasts(), 4);
    EXPECT_EQ(Top(), (std::vector<Entry>{{15, "2", 1}, {12, "3", 1}}));
}

TEST_F(StatusListTest, GroupPartnersReplaceEachOther) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_BLUETOOTH_ON, "");
    Sundry_AddStatus(PHONE_STATE_BLUETOOTH_HEADSET, "Headset");
    EXPECT_EQ(Top(), (std::vector<Entry>{{24, "Headset", 3}}));
    // Removal works on the group, not the exact id: naming the partner that was replaced still
    // takes the headset entry out.
    Sundry_RemoveStatus(PHONE_STATE_BLUETOOTH_ON);
    EXPECT_TRUE(Top().empty());
}

TEST_F(StatusListTest, UnchangedAddOfAPendingPopupIsNotAnnouncedAgain) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    // Same id, same text and popup state still 1, so this add stays silent and the total remains
    // 1.
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    EXPECT_EQ(Broadcasts(), 1);
    // Clearing the flag moves the popup state from 1 to 3. The entry is then no longer pending, so
    // the same text is announced again and the state returns to 1.
    Sundry_ClearPopupFlag(PHONE_STATE_MISSED_CALL);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 3);
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    EXPECT_EQ(Broadcasts(), 2);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 1);
    // A new text is announced.
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "2");
    EXPECT_EQ(Broadcasts(), 3);
    // Re-adding moves an entry to the front.
    Sundry_AddStatus(PHONE_STATE_VPN, "");
    // VPN was added last and stood in front. Neither the text nor the pending state of id 12
    // changes here, yet the entry still moves ahead of it.
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "2");
    EXPECT_EQ(Top().front().id, 12);
}

TEST_F(StatusListTest, IpConflictedIsNotRepeated) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_NETWORK_ERROR, "IP Conflicted");
    EXPECT_EQ(Broadcasts(), 1);
    // Restarting the capture drops the "add" line of the first call, which would otherwise make
    // the EXPECT_FALSE below fail.
    applog::startCapture();
    Sundry_AddStatus(PHONE_STATE_NETWORK_ERROR, "IP Conflicted");
    EXPECT_EQ(Broadcasts(), 1);
    EXPECT_TRUE(Logged(22, "Status manager: skip duplicated ip-conflicated message!\n"));
    EXPECT_FALSE(Logged(22, "CStatusManager: add"));
    // The skip applies to the text "IP Conflicted". This different text is accepted, and it
    // replaces the entry of id 10 instead of adding a second one.
    Sundry_AddStatus(PHONE_STATE_NETWORK_ERROR, "IP conflict");
    EXPECT_EQ(Broadcasts(), 2);
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "IP conflict", 1}}));
}

TEST_F(StatusListTest, IdsWithoutRowChangeNothing) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_NETWORK_OK, "");
    Sundry_AddStatus(9, "x");
    EXPECT_EQ(Broadcasts(), 0);
    EXPECT_TRUE(Top().empty());
    // A removal broadcasts even when it finds nothing to remove, so a broadcast does not prove
    // that the list changed. The two adds above stay silent.
    Sundry_RemoveStatus(9);
    EXPECT_EQ(Broadcasts(), 1);
}

TEST_F(StatusListTest, NothingIsBroadcastWhileTurnedOff) {
    // This call creates the manager without turning broadcasts on; StartOn would hide the switch
    // from off to on that is tested here.
    Sundry_TurnOffStatusMgr();
    Sundry_AddStatus(PHONE_STATE_DND, "");
    Sundry_RemoveStatus(PHONE_STATE_FORWARD);
    EXPECT_EQ(Broadcasts(), 0);
    Sundry_TurnOnStatusMgr();
    EXPECT_EQ(Broadcasts(), 1);
    // The manager is already on, so a second call must not broadcast again.
    Sundry_TurnOnStatusMgr();
    EXPECT_EQ(Broadcasts(), 1);
    // Entries added meanwhile are shown.
    EXPECT_EQ(Top(), (std::vector<Entry>{{2, "", 3}}));
}

TEST_F(StatusListTest, BufferSizes) {
    StartOn();
    // Seven ids of seven different groups, so none replaces another and the limit of five can be
    // seen.
    const int ids[] = {2, 4, 8, 12, 13, 14, 15};
    for (int id : ids) Sundry_AddStatus(id, std::to_string(id));
    // A wanted count of 0 or below falls back to five entries: 0 and -3 both give 5, while 50
    // gives the seven that exist.
    EXPECT_EQ(Top(0).size(), 5u);
    EXPECT_EQ(Top(50).size(), 7u);
    EXPECT_EQ(Top(-3).size(), 5u);

    TopPhoneStateList list;
    list.iWanted = 3;
    // Slot 3 is the first one past the three wanted. Its marks must survive, which shows that the
    // call fills slots 0 to 2 and touches nothing behind them.
    list.data[3].iId = 99;
    list.data[3].strText = "mine";
    ASSERT_TRUE(Sundry_GetTopStateList(&list));
    EXPECT_EQ(list.data[0].iId, 15);
    EXPECT_EQ(list.data[1].iId, 14);
    EXPECT_EQ(list.data[2].iId, 13);
    EXPECT_EQ(list.data[2].strText, "13");
    EXPECT_EQ(list.data[3].iId, 99);
    EXPECT_EQ(list.data[3].strText, "mine");
    EXPECT_EQ(list.iWanted, 3);
    EXPECT_FALSE(Sundry_GetTopStateList(nullptr));
}

TEST_F(StatusListTest, EveryRowHasItsGroupAndPopupState) {
    struct Row {
        int id;
        int popup;
    } rows[] = {{2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3}, {10, 1},
                {12, 1}, {13, 1}, {14, 1}, {15, 1}, {17, 3}, {18, 3}, {23, 3}};
    StartOn();
    for (const Row& row : rows) Sundry_AddStatus(row.id, "t");
    std::vector<Entry> top = Top(20);
    ASSERT_EQ(top.size(), 15u);  // 15 groups: every id its own group but 23 and 24
    for (const Row& row : rows) {
        EXPECT_EQ(Sundry_GetPopupStatus(row.id), row.popup) << row.id;
    }
    // Id 24 takes the place of 23 in their shared group, so the size stays 15. Id 23 then reads 0,
    // the answer for an id that is not in the list.
    Sundry_AddStatus(PHONE_STATE_BLUETOOTH_HEADSET, "t");
    EXPECT_EQ(Top(20).size(), 15u);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_BLUETOOTH_ON), 0);
}

TEST_F(StatusListTest, RefreshChangesTextOnly) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    Sundry_AddStatus(PHONE_STATE_DND, "");
    orl::clearNotifications();
    Sundry_RefreshStatus(PHONE_STATE_MISSED_CALL, "5");
    // Voice mail is not in the list, and a refresh must not add it.
    Sundry_RefreshStatus(PHONE_STATE_VOICE_MAIL, "5");
    EXPECT_EQ(Broadcasts(), 0);
    // Id 12 keeps its place behind id 2: a refresh changes the text in place, without the move to
    // the front that an add makes.
    EXPECT_EQ(Top(), (std::vector<Entry>{{2, "", 3}, {12, "5", 1}}));
    EXPECT_TRUE(Logged(22, "CStatusManager: Refresh 12, 5\n"));
}

TEST_F(StatusListTest, PopupStates) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    // 0 and 4 are refused and leave the state at 1; 2 is accepted below.
    Sundry_SetPopupStatus(PHONE_STATE_MISSED_CALL, 0);
    Sundry_SetPopupStatus(PHONE_STATE_MISSED_CALL, 4);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 1);
    Sundry_SetPopupStatus(PHONE_STATE_MISSED_CALL, 2);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 2);
    EXPECT_TRUE(Logged(22, "Status manager: SetPopupStatus(12)->Status(2)\n"));
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_VOICE_MAIL), 0);
    Sundry_ClickStatus(PHONE_STATE_MISSED_CALL);
    EXPECT_TRUE(uitest::calls().empty());
}

TEST_F(StatusListTest, PopupOpensTheIdleScreensPopupOnlyOnTheIdleWindow) {
    struct Case {
        int id;
        const char* call;
    } cases[] = {{10, "IdleScreenUI_PopupNetWorkMessage"},
                 {11, "IdleScreenUI_PopupNetWorkMessage"},
                 {12, "IdleScreenUI_PopupMissCall"},
                 {13, "IdleScreenUI_PopupVoiceMailMessageBox"},
                 {14, "IdleScreenUI_PopupNewMessage"},
                 {15, "IdleScreenUI_PopupCallForward"},
                 {18, "IdleScreenUI_PopupRemoteFailedMissionMessage"},
                 {2, nullptr}};
    StartOn();
    for (const Case& c : cases) {
        uitest::reset();
        // No entry has been added yet: the popup is chosen by id alone. Id 2 has none, so its
        // expected list stays empty.
        Sundry_PopupStatus(c.id);
        std::vector<std::string> expected;
        if (c.call) expected.push_back(c.call);
        EXPECT_EQ(uitest::calls(), expected) << c.id;
    }
    Sundry_AddStatus(PHONE_STATE_MISSED_CALL, "1");
    uitest::reset();
    uitest::setTopWndIdle(false);
    // With another window on top nothing opens and the state stays 1, so the popup is still due.
    // The same call on the idle window moves it to 2.
    Sundry_PopupStatus(PHONE_STATE_MISSED_CALL);
    EXPECT_TRUE(uitest::calls().empty());
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 1);
    uitest::setTopWndIdle(true);
    Sundry_PopupStatus(PHONE_STATE_MISSED_CALL);
    EXPECT_EQ(Sundry_GetPopupStatus(PHONE_STATE_MISSED_CALL), 2);
}

TEST_F(StatusListTest, ReleaseDropsEntriesAndTheHandler) {
    StartOn();
    Sundry_AddStatus(PHONE_STATE_DND, "");
    NS_SUNDRY::CStatusManager::ReleaseInstance();
    EXPECT_EQ(NS_SUNDRY::CStatusManager::PeekInstance(), nullptr);
    // PeekInstance does not create the manager, so a null result after this message shows that no
    // handler brought it back.
    Post(0x0A35, 1);
    EXPECT_EQ(NS_SUNDRY::CStatusManager::PeekInstance(), nullptr);
    EXPECT_TRUE(Top().empty());
}

}  // namespace
