// The library as the phone runs it: started by divert_Init, driven only by
// its exported functions and the messages of the handler registry.
#include "DivertFixture.h"
#include "DivertMessage.h"

namespace {

class DivertEndToEndTest : public DivertFixture {
protected:
    // Runs the message loop until it is idle, so the effects of the change can be checked as soon
    // as this returns.
    static void Change(int section, const std::list<std::pair<std::string, std::string>>& values) {
        configtest::setAndNotify(section, values);
        orl::pumpUntilIdle();
    }
};

// The steps build on each other: ClearRecords drops recorded output but not settings, so the busy
// forward switched on in the first step stays on to the end. Moving or removing a step changes
// what later ones see.
TEST_F(DivertEndToEndTest, EverySectionAndAccountMessageThroughTheRegistry) {
    configParser_SetConfigString("BusyForwardTarget", "200");
    configParser_SetConfigString("BusyForwardOnCode", "*90");
    configParser_SetConfigString("DndOnCode", "*78");
    EXPECT_EQ(divert_Init(), 1);
    EXPECT_EQ(fwd_IsForwadActive(), 1);
    EXPECT_EQ(dnd_IsDNDActive(), 1);
    // Drops what the start itself produced, so the exact counts below belong to the first change
    // alone.
    ClearRecords();

    // 1: forward settings.
    Change(ST_FORWARD, {{"BusyForwardSwitch", "1"}});
    EXPECT_EQ(fwd_IsForwardOn(-1, FWD_TYPE_BUSY), 1);
    EXPECT_TRUE(HasStatus(4));
    ASSERT_FALSE(prokeytest::refreshes().empty());
    EXPECT_EQ(prokeytest::refreshes().back(), "FWD light on");
    // One change of the shared forward reports six events, as many as the phone has lines here.
    EXPECT_EQ(ActionUrls().size(), 6u);
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"0:sip:*90200@pbx.example.test"});

    // 30: DND settings; 11 reloads DND as well.
    ClearRecords();
    Change(ST_DND, {{"DndStatus", "1"}});
    EXPECT_EQ(dnd_IsDNDOn(-1), 1);
    EXPECT_TRUE(HasStatus(2));
    Change(ST_FEATURE, {{"DndStatus", "0"}});
    EXPECT_EQ(dnd_IsDNDOn(-1), 0);
    EXPECT_FALSE(HasStatus(2));

    // 28: both forbidden, then allowed again.
    Change(ST_DIVERT_FORBIDDEN, {{"ForwardForbidden", "1"}, {"DndForbidden", "1"}});
    EXPECT_EQ(fwd_IsForwadActive(), 0);
    EXPECT_EQ(dnd_IsDNDActive(), 0);
    EXPECT_FALSE(HasStatus(4));
    Change(ST_DIVERT_FORBIDDEN, {{"ForwardForbidden", "0"}, {"DndForbidden", "0"}});
    // The switch was not set again, so this shows that forbidding does not lose the busy setting.
    EXPECT_EQ(fwd_IsForwardOn(0, FWD_TYPE_BUSY), 1);
    EXPECT_TRUE(HasStatus(4));

    // 43: the key-bound forward is not offered; nothing changes.
    ClearRecords();
    const char target[] = "5555";
    // Announces the section without a target, which is logged as an error; the broadcast below
    // carries the target bytes and still switches nothing on.
    configtest::notifyChange(ST_MULTI_FORWARD, 2);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Error! Multi FWD Target is NULL !\n"));
    Broadcast(BROAD_MSG_CONFIG_CHANGE, ST_MULTI_FORWARD, 2, target, sizeof(target));
    EXPECT_EQ(fwd_IsMultiFWDOn(), 0);
    EXPECT_TRUE(ActionUrls().empty());

    // 2121: the first registration change of a line is skipped, the next dials.
    ClearRecords();
    acctest::changeAccountState(0, LS_REGISTERING);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Skip FWD code sending on init. LineId[0]\n"));
    EXPECT_TRUE(Logged("Skip DND code sending on init. LineId[0]\n"));
    // Phone-wide, a new target goes out on the first line that can dial.
    Change(ST_FORWARD, {{"BusyForwardTarget", "201"}});
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"1:sip:*90201@pbx.example.test"});
    acctest::changeAccountState(0, LS_REGISTERED);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("CFWDData::SendSyncStatus([2],[0],[1],[0])["));
    EXPECT_TRUE(Logged("CDNDData::SendSyncStatus([2],[0],[1]) ["));

    // 2120: a new default account refreshes and sends nothing.
    ClearRecords();
    acctest::setDefaultAccount(3);
    Broadcast(DEFAULT_ACCOUNT_CHANGED, 3, 0);
    EXPECT_TRUE(Logged("FWD: change current account to [3]\n"));
    EXPECT_TRUE(Logged("DND: change current account: -> 3\n"));
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(CodeDials().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(fwd_IsForwardOn(-1, 0), 1);
}

TEST_F(DivertEndToEndTest, PerLineDndOnThroughTheFunctions) {
    // Per-line mode has to be configured before the start, as divert_Init is the only step that
    // follows before it is relied on.
    configParser_SetConfigInt("DndMode", 1);
    divert_Init();
    ClearRecords();
    EXPECT_EQ(dnd_IsCustomMode(), 1);
    EXPECT_EQ(dnd_On(3), 1);
    EXPECT_EQ(Ini(3, "DND", "DNDAccount"), "1");
    EXPECT_EQ(SyncPosts().size(), 1u);
    EXPECT_EQ(SyncPosts()[0].substr(0, 2), "3:");
    // Switching on a line that is already on reports 0, which tells no change apart from the 1
    // above.
    EXPECT_EQ(dnd_On(3), 0);
    EXPECT_EQ(dnd_IsDNDOn(3), 1);
    EXPECT_EQ(dnd_IsDNDOn(-1), 0) << "the default account is line 0";
    acctest::setDefaultAccount(3);
    EXPECT_EQ(dnd_IsDNDOn(-1), 1);
    EXPECT_EQ(dnd_Off(3), 1);
    EXPECT_EQ(Ini(3, "DND", "DNDAccount"), "0");
    EXPECT_EQ(dnd_OnAll(), 1);
    EXPECT_EQ(dnd_OffAll(), 1);
    EXPECT_EQ(Ini(5, "DND", "DNDAccount"), "0");
    // With DND set per line the key opens the settings page instead of toggling, and 2 reports
    // that.
    EXPECT_EQ(dnd_OnProkeyPress(4), 2);
    EXPECT_EQ(uitest::calls().back(), "BaseUI_CreateSubPage(OpenSubPage(dnd_custom),0)");
    EXPECT_EQ(dnd_OnProgrammableKeyPress(), 2);
}

TEST_F(DivertEndToEndTest, SyncFlagsAndInvalidLines) {
    divert_Init();
    EXPECT_EQ(dnd_SyncDNDData(2, 1), 1);
    EXPECT_EQ(dnd_IsDNDSync(2), 1);
    EXPECT_EQ(dnd_ResetSyncStatus(2), 1);
    EXPECT_EQ(dnd_IsDNDSync(2), 0);
    EXPECT_EQ(fwd_SyncForwardData(2, FWD_TYPE_ALWAYS, 1, "8001", 0), 1);
    EXPECT_EQ(fwd_IsForwardSync(2, FWD_TYPE_ALWAYS), 1);
    EXPECT_EQ(fwd_ResetSyncStatus(2), 1);
    EXPECT_EQ(fwd_IsForwardSync(2, FWD_TYPE_ALWAYS), 0);
    // An invalid line is a failure for both resets.
    EXPECT_EQ(dnd_ResetSyncStatus(6), 0);
    // -1 is refused here although fwd_IsForwardOn accepts it as the default account: the reset
    // passes the line on unmapped.
    EXPECT_EQ(fwd_ResetSyncStatus(-1), 0);
    EXPECT_TRUE(Logged("Invalid LineId [6], NUM[6]! File:["));
    EXPECT_TRUE(Logged("Invalid LineId [-1], NUM[6]! File:["));
}

TEST_F(DivertEndToEndTest, ForwardFunctions) {
    // Sets the international prefix used below: "0049" starts with it and is refused, "49" does
    // not and is allowed.
    configParser_SetConfigString("ForwardInternationalNumber", "00");
    divert_Init();
    EXPECT_EQ(fwd_IsCustomMode(), 0);
    // Nothing has been switched on yet, so no set is remembered and the always forward is tried.
    // It has no target, so its page opens while the call still returns 1.
    EXPECT_EQ(fwd_OnProgrammableKeyPress(), 1) << "restores always, which has no target";
    EXPECT_EQ(uitest::calls().back(), "BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,0,1)");
    // Switches no-answer on with target 300; the target query and the key press further down
    // depend on it.
    ASSERT_EQ(fwd_SyncForwardData(1, FWD_TYPE_NO_ANSWER, 1, "300", 2), 1);
    ASSERT_EQ(fwd_ResetSyncStatus(1), 1);
    EXPECT_EQ(fwd_ForwardIncomingCall(1, 12, FWD_TYPE_NO_ANSWER), 1);
    std::string target;
    EXPECT_EQ(fwd_GetCallForwardTarget(1, FWD_TYPE_NO_ANSWER, target), 1);
    EXPECT_EQ(target, "300");
    EXPECT_EQ(fwd_BeAllowForwardTo("0049"), 0);
    EXPECT_EQ(fwd_BeAllowForwardTo("49"), 1);
    // No key-bound forward is on, so there is nothing to update.
    EXPECT_EQ(fwd_UpdateMultiFWD(1, "9"), 0);
    // The no-answer forward from above is still on, so this press takes the switching-off path.
    EXPECT_EQ(fwd_OnProkeyPress(3, "x"), 1);
    EXPECT_EQ(fwd_IsForwardOn(-1, 0), 0) << "the key switched it off";
    EXPECT_EQ(fwd_DisabledFWD(), 1);
    EXPECT_EQ(fwd_IsForwadActive(), 0);
    // While forwarding is disabled the key does nothing and returns 0; enabling it again restores
    // only the permission checked next.
    EXPECT_EQ(fwd_OnProgrammableKeyPress(), 0);
    EXPECT_EQ(fwd_EnabledFWD(), 1);
    EXPECT_EQ(fwd_IsForwadActive(), 1);
    EXPECT_EQ(dnd_EnabledDND(), 1);
    EXPECT_EQ(dnd_DisabledDND(), 0) << "DND was off: nothing switched off";
    EXPECT_EQ(dnd_IsDNDOn(-1), 0);
    EXPECT_TRUE(Logged("DND: forbidden !\n"));
}

}  // namespace
