// The pickup menu kept from key-status arrays, and the UI, tone and
// backlight calls each change makes.
#include <cstring>

#include "PickupMenu.h"
#include "ProkeyTestBase.h"

namespace {

// The record is zeroed and each copy stops one byte short of its array, so both names end in a
// null however long the argument is. A status of 1 is ringing and 0 is idle.
key_status Record(int key, int line, int status, const char* remote, const char* localn = "Bob") {
    key_status r;
    memset(&r, 0, sizeof(r));
    r.key = key;
    r.line_id = line;
    r.status = status;
    strncpy(r.remote, remote, sizeof(r.remote) - 1);
    strncpy(r.localn, localn, sizeof(r.localn) - 1);
    return r;
}

// CPickupMenu is a singleton that outlives a test, so the list is cleared on both sides of each
// one.
class PickupMenu : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        CPickupMenu::GetInstance()->ClearList();
        ASSERT_TRUE(configParser_SetConfigInt("IndicationBLFPickup", 1));
        ASSERT_TRUE(configParser_SetConfigInt("PickupAllowBlfRing", 1));
        // With an idle top window a change opens the menu. Otherwise it only refreshes it.
        uitest::setTopWndIdle(true);
    }
    void TearDown() override {
        CPickupMenu::GetInstance()->ClearList();
        ProkeyTestBase::TearDown();
    }
    // An lParam of 0 sends a complete array that replaces the list, and 1 an incremental one that
    // is merged into it. The records travel as raw bytes, so the receiver works out their number
    // from the data size.
    static void Send(long lParam, const std::vector<key_status>& records) {
        ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_KEY_STATUS, 0, lParam, records.data(),
                                          records.size() * sizeof(key_status));
        EXPECT_EQ(OnPickupMessage(msg), 0);
    }
    // Matches the whole text of a call, arguments included, so a tone with other values is not
    // counted.
    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : uitest::calls()) n += c == call;
        return n;
    }
    static int Entries() { return CPickupMenu::GetInstance()->EntryCount(); }
    // Backlight events are found in the captured log and not among the UI calls, so they need a
    // counter of their own.
    static int Backlights() {
        int n = 0;
        for (const applog::Line& l : applog::captured())
            n += l.text.find("backlight_RegisterEvent(1, 1)") != std::string::npos;
        return n;
    }
};

// The counts add up over the whole test: a tone count still at 1 after the second array means that
// no new tone was played, while the backlight count of 2 shows that the array was taken as a
// change.
TEST_F(PickupMenu, ARingingRecordOpensTheMenuWithToneAndBacklight) {
    Send(0, {Record(5, 0, 1, "Carl")});
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Count("voice_PlayTone(10,300,0,1)"), 1);
    EXPECT_EQ(Backlights(), 1);
    EXPECT_EQ(Count("talkUI_EnterPickupMenu"), 1);
    // Again as a complete array: changed, but no new tone.
    Send(0, {Record(5, 0, 1, "Carl")});
    EXPECT_EQ(Count("voice_PlayTone(10,300,0,1)"), 1);
    EXPECT_EQ(Backlights(), 2);
    // As an incremental array: nothing changed.
    Send(1, {Record(5, 0, 1, "Carl")});
    EXPECT_TRUE(Logged("Is Exist In List ~!!"));
    EXPECT_TRUE(Logged("Nothing changed !!"));
    EXPECT_EQ(Backlights(), 2);
    // Idle now: the entry goes and the menu closes.
    Send(1, {Record(5, 0, 0, "Carl")});
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Count("talkUI_ExitPickupMenu"), 1);
}

TEST_F(PickupMenu, OnlyTheCallReportedIdleIsRemoved) {
    Send(0, {Record(5, 0, 1, "Carl"), Record(5, 0, 1, "Dora")});
    ASSERT_EQ(Entries(), 2);
    Send(1, {Record(5, 0, 1, "Carl"), Record(5, 0, 0, "Dora")});
    ASSERT_EQ(Entries(), 1);
    key_status left;
    ASSERT_TRUE(CPickupMenu::GetInstance()->GetKeyStatusByIndex(left, 0));
    EXPECT_STREQ(left.remote, "Carl");
    EXPECT_FALSE(CPickupMenu::GetInstance()->GetKeyStatusByIndex(left, 1));
}

TEST_F(PickupMenu, NotIdleRefreshesInsteadOfOpening) {
    uitest::setTopWndIdle(false);
    talktest::setSessionExist(true);
    // 0x81 & 0x7f is 1, ringing. The top bit must not keep the record out of the list.
    Send(0, {Record(5, 0, 0x81, "Carl")});
    EXPECT_EQ(Entries(), 1) << "the low 7 bits say ringing";
    EXPECT_EQ(Count("talkUI_UpdatePickupMenu"), 1);
    EXPECT_EQ(Count("talkUI_EnterPickupMenu"), 0);
    EXPECT_EQ(Count("voice_PlayTone(10,300,0,1)"), 0) << "a call is up";
}

// A record with key 0 and empty names stands for "none". In an incremental array reading stops
// there, so Carl behind it is not seen. In a complete array it is skipped without an entry of its
// own, and Carl is added.
TEST_F(PickupMenu, NoneRecordEndsAnIncrementalArrayOnly) {
    Send(1, {Record(0, 0, 1, "", ""), Record(5, 0, 1, "Carl")});
    EXPECT_EQ(Entries(), 0);
    Send(0, {Record(0, 0, 1, "", ""), Record(5, 0, 1, "Carl")});
    EXPECT_EQ(Entries(), 1);
}

// Cancelling empties the list and keeps the menu hidden. The ringing record for key 6 is a change,
// so the menu may show again, until the setting is switched off and the popup is refused whatever
// the list holds.
TEST_F(PickupMenu, CancelHidesUntilTheNextChange) {
    Send(0, {Record(5, 0, 1, "Carl")});
    EXPECT_EQ(CPickupMenu::GetInstance()->CancelPickupMenuShow(), 1);
    EXPECT_EQ(Entries(), 0);
    EXPECT_FALSE(CPickupMenu::GetInstance()->BeNeedShowPickupMenu());
    Send(1, {Record(6, 0, 1, "Eve")});
    EXPECT_TRUE(CPickupMenu::GetInstance()->BeNeedShowPickupMenu());
    ASSERT_TRUE(configParser_SetConfigInt("IndicationBLFPickup", 0));
    EXPECT_FALSE(CPickupMenu::GetInstance()->PopupPickupMenu());
    EXPECT_TRUE(Logged("[PickupMenu] Not need show pickup menu."));
}

// The part before the arrow is localn and the part after it remote, with "Unknown" for an empty
// remote. The lines keep the order of the records.
TEST_F(PickupMenu, MenuLinesShowTheMonitoredPartyThenTheCaller) {
    Send(0, {Record(5, 0, 1, "3005", "Bob"), Record(6, 0, 1, "", "Ann")});
    ZQList<std::string> lines;
    ASSERT_TRUE(CPickupMenu::GetInstance()->GetMenuList(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.begin()->value, "Bob <- 3005");
    EXPECT_EQ(lines.begin()->next->value, "Ann <- Unknown");
}

TEST_F(PickupMenu, ShortOrUnterminatedDataIsReadWithinTheRecord) {
    key_status full = Record(5, 0, 1, "");
    // Both names are filled to their last byte, without a terminating null. A reader that looks
    // for the null would run on into the next field or past the record.
    memset(full.remote, 'r', sizeof(full.remote));
    memset(full.localn, 'l', sizeof(full.localn));
    std::string data(reinterpret_cast<const char*>(&full), sizeof(full));
    data += std::string(100, 'x');  // a remainder is ignored
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_KEY_STATUS, 0, 0, data.data(), data.size());
    OnPickupMessage(msg);
    ZQList<std::string> lines;
    CPickupMenu::GetInstance()->GetMenuList(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->value, std::string(100, 'l') + " <- " + std::string(100, 'r'));
    // 100 bytes are less than one record, so this array holds none.
    ORL_MsgQueueHelper::msgObject small(PHONE_MSG_BLF_KEY_STATUS, 0, 0, data.data(), 100);
    OnPickupMessage(small);
    EXPECT_EQ(Entries(), 0) << "a complete array without records empties the list";
    // Any return value but 0 means that the message was not for the menu.
    ORL_MsgQueueHelper::msgObject other(0x1234, 0, 0);
    EXPECT_EQ(OnPickupMessage(other), -1);
}

}  // namespace
