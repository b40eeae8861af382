// The file of the history: written by the save timer five seconds after the
// first change, read back at start, and kept when a write fails.
#include "LedgerTestBase.h"

namespace {

const char* const kFile = "/config/data/call_data.xml";

class LedgerSaveTest : public LedgerTestBase {
protected:
    void addTwo() {
        LedgerAddItemData placed = Call(LEDGER_TYPE_PLACED, 1700000000, "100", "Ann");
        placed.m_iDuration = 65;
        add(placed);
        LedgerAddItemData missed = Call(LEDGER_TYPE_MISSED, 1700000100, "200", "");
        missed.m_iDuration = 0;
        missed.m_strForwardToNumber = "never saved";
        add(missed);
    }
};

TEST_F(LedgerSaveTest, TimerWritesTheExactDocumentFiveSecondsAfterTheFirstChange) {
    addTwo();
    orl::advanceClock(4000);
    add(Call(LEDGER_TYPE_RECEIVED, 1700000050, "300", "Cy"));
    EXPECT_FALSE(phoneFileExists(kFile));
    // Further changes do not push the save back.
    orl::advanceClock(1000);
    ASSERT_TRUE(phoneFileExists(kFile));
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_EQ(readPhoneFile(kFile),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<root_call_log>\n"
              "\t<item type=\"3\" born_tick=\"1700000100\" local_sip_name=\"1001\" "
              "local_sip_server=\"sip.example.test\" remote_display_name=\"\" "
              "remote_sip_name=\"200\" remote_sip_server=\"far.example.test\" duration=\"0\" />\n"
              "\t<item type=\"2\" born_tick=\"1700000050\" local_sip_name=\"1001\" "
              "local_sip_server=\"sip.example.test\" remote_display_name=\"Cy\" "
              "remote_sip_name=\"300\" remote_sip_server=\"far.example.test\" duration=\"10\" />\n"
              "\t<item type=\"1\" born_tick=\"1700000000\" local_sip_name=\"1001\" "
              "local_sip_server=\"sip.example.test\" remote_display_name=\"Ann\" "
              "remote_sip_name=\"100\" remote_sip_server=\"far.example.test\" duration=\"65\" />\n"
              "</root_call_log>\n");
    EXPECT_TRUE(Logged("Call log: save call log file end.\n"));
    // The timer was stopped: nothing is written again.
    const std::string written = readPhoneFile(kFile);
    ASSERT_TRUE(m_root.writeFile(kFile, "changed by hand"));
    orl::advanceClock(20000);
    EXPECT_EQ(readPhoneFile(kFile), "changed by hand");
    (void)written;
}

TEST_F(LedgerSaveTest, RestartReadsTheHistoryBackWithNothingNew) {
    addTwo();
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    ASSERT_FALSE(model()->IsDirty());
    const std::vector<std::string> before = entries();
    Model* again = restart();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(again->GetNewMissedCount(), 0);
    EXPECT_EQ(again->GetNewForwardedCount(), 0);
    EXPECT_EQ(again->GetLogCountByClickAction(kMissed()), 0);
    EXPECT_FALSE(again->IsDirty());
    EXPECT_EQ(nameOf("100"), "Ann");
    EXPECT_EQ(again->GetItemList().front()->m_strForwardToNumber, "");
    // The status raised before the restart is the old process's; the new
    // model raises none of its own.
    MissedNotifyListData list;
    ASSERT_TRUE(again->GetMissedNotifyList(&list));
    EXPECT_TRUE(list.empty());
}

// Nothing else saves at shut-down: the phone shell asks for the pending
// changes right away.
TEST_F(LedgerSaveTest, SaveRightAfterAChangeWritesIt) {
    add(Call(LEDGER_TYPE_MISSED, 42, "200"));
    ASSERT_TRUE(model()->SaveToFile());
    EXPECT_NE(readPhoneFile(kFile).find("remote_sip_name=\"200\""), std::string::npos);
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_FALSE(model()->SaveToFile());
}

TEST_F(LedgerSaveTest, FailedWriteKeepsTheChangesAndTriesAgain) {
    // A plain file where the data folder should be: nothing can be written.
    std::filesystem::remove_all(m_root.real("/config/data"));
    ASSERT_TRUE(m_root.writeFile("/config/data", "not a folder"));
    add(Call(LEDGER_TYPE_MISSED, 42, "200"));
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    EXPECT_TRUE(model()->IsDirty());
    EXPECT_TRUE(Logged("Call log: fail to save [/config/data/call_data.xml]"));
    EXPECT_FALSE(Logged("Call log: save call log file end.\n"));
    EXPECT_FALSE(model()->SaveToFile());
    EXPECT_TRUE(model()->IsDirty());

    std::filesystem::remove(m_root.real("/config/data"));
    ASSERT_TRUE(m_root.makeDirs("/config/data"));
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_NE(readPhoneFile(kFile).find("remote_sip_name=\"200\""), std::string::npos);
}

TEST_F(LedgerSaveTest, WriteLeavesNoTemporaryFileBehind) {
    add(Call(LEDGER_TYPE_MISSED, 42, "200"));
    ASSERT_TRUE(model()->SaveToFile());
    // Beside it only the directory's own files (the contact lookups of the
    // call made the directory start).
    int ours = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_root.real("/config/data"))) {
        const std::string name = entry.path().filename().string();
        if (name == "call_data.xml")
            ++ours;
        else
            EXPECT_EQ(name.rfind("contact_", 0), 0u) << name;
    }
    EXPECT_EQ(ours, 1);
}

// A time past 2038 does not fit 32 bits; it is kept whole in the file.
TEST_F(LedgerSaveTest, CallTimesAfter2038SurviveTheFile) {
    const int64_t later = 4102444800LL;  // 2100-01-01
    add(Call(LEDGER_TYPE_PLACED, later, "100"));
    add(Call(LEDGER_TYPE_PLACED, later - 1, "101"));
    ASSERT_TRUE(model()->SaveToFile());
    EXPECT_NE(readPhoneFile(kFile).find("born_tick=\"4102444800\""), std::string::npos);
    restart();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1:100:4102444800", "1:101:4102444799"}));
    LedgerSimpleListData page;
    ASSERT_TRUE(model()->GetLogListByClickAction(&page, kPlaced()));
    EXPECT_EQ(page.m_listData.front().m_tBornTick, later);
}

TEST_F(LedgerSaveTest, LoadAppliesOrderAndLimitAndKeepsMissingAttributesEmpty) {
    std::string items;
    for (int i = 0; i < 105; ++i)
        items += "<item type=\"2\" born_tick=\"" + std::to_string(i) + "\" remote_sip_name=\"r" +
                 std::to_string(i) + "\"/>\n";
    items += "<item type=\"1\" born_tick=\"500\"/>\n<item/>\n<other type=\"1\"/>\n";
    ASSERT_TRUE(m_root.writeFile(
        kFile, "<?xml version=\"1.0\"?>\n<root_call_log>\n" + items + "</root_call_log>\n"));
    std::vector<std::string> got = entries();
    ASSERT_EQ(got.size(), 101u);
    EXPECT_EQ(got.front(), "1::500");
    EXPECT_EQ(got[1], "2:r104:104");
    EXPECT_EQ(got.back(), "2:r5:5");
    EXPECT_FALSE(model()->IsDirty());
}

// Taken as it stood, an item of another type escaped the limit of 100 per
// type, so a crafted file could grow the list without bound; such items
// are dropped.
TEST_F(LedgerSaveTest, ItemsOfUnknownTypesAreDroppedInsteadOfTakenAsTheyStand) {
    std::string items = "<item type=\"2\" born_tick=\"9\" remote_sip_name=\"kept\"/>\n";
    for (int i = 0; i < 300; ++i)
        items += "<item type=\"" + std::to_string(5 + i % 3) + "\" born_tick=\"" +
                 std::to_string(i) + "\"/>\n";
    items += "<item type=\"0\"/>\n<item type=\"-3\"/>\n<item type=\"abc\"/>\n";
    ASSERT_TRUE(m_root.writeFile(kFile, "<root_call_log>\n" + items + "</root_call_log>\n"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"2:kept:9"}));
    EXPECT_TRUE(Logged("Call log: item of type 5 dropped\n"));
    EXPECT_TRUE(Logged("Call log: item of type 0 dropped\n"));
}

TEST_F(LedgerSaveTest, MissingOrForeignFileGivesAnEmptyHistory) {
    EXPECT_TRUE(entries().empty());
    restart();
    ASSERT_TRUE(m_root.writeFile(kFile, "<root_contact><item type=\"1\"/></root_contact>"));
    restart();
    EXPECT_TRUE(entries().empty());
    ASSERT_TRUE(m_root.writeFile(kFile, "<root_call_log><item type=\"1\""));
    restart();
    EXPECT_TRUE(entries().empty());
}

}  // namespace
