// The dial plan, dial-now, key, door phone and remote phonebook converters.
#include "CfgmorphFixture.h"
#include "ContactRemoteModel.h"
#include "ProkeyModule.h"
#include "TaskAction.h"
#include "device_testing.h"

namespace {

// Each test writes an old-format XML file under /config/data, calls one converter, or the whole
// program, and compares the new file, the return code and the log with what is expected. The codes
// tell three cases apart: CFGMORPH_DONE when output was written, CFGMORPH_NOTHING when there was
// nothing to convert, and CFGMORPH_FAILED when the input was there but could not be used. The
// remote phonebook and memory key outputs are also loaded by the code that consumes them, which
// must read them without rewriting them.
TEST_F(CfgmorphTest, DialPlanAndDialNowRenameTheirAttributes) {
    // The second Data has no Replace and no Account. Its expected output still carries both
    // renamed attributes, as replace="" and lines="", so a rule always shows the full set.
    write("/config/data/dialplan.xml",
          "<DialRule><Data Prefix=\"0\" Replace=\"+49\" Account=\"0,1\"/><Data "
          "Prefix=\"9\"/></DialRule>");
    write("/config/data/dialnow.xml",
          "<DialNow><Data DialNowRule=\"1xx\" Account=\"2\"/></DialNow>");
    EXPECT_EQ(DialPlanV4XToV50(), CFGMORPH_DONE);
    EXPECT_EQ(DialNowV4XToV50(), CFGMORPH_DONE);
    // Old and new names differ only in letter case (dialplan.xml, DialPlan.xml), so they are two
    // separate files only on a case-sensitive file system.
    EXPECT_EQ(read("/config/data/DialPlan.xml"),
              "<dialRule>\n    <data rule=\"0\" replace=\"+49\" lines=\"0,1\" />\n"
              "    <data rule=\"9\" replace=\"\" lines=\"\" />\n</dialRule>\n");
    EXPECT_EQ(read("/config/data/DialNow.xml"),
              "<dialNow>\n    <data rule=\"1xx\" lines=\"2\" />\n</dialNow>\n");
}

TEST_F(CfgmorphTest, DialFilesMissingOrEmpty) {
    EXPECT_EQ(DialPlanV4XToV50(), CFGMORPH_NOTHING);
    EXPECT_TRUE(logged("The file [/config/data/dialplan.xml] is not found !!"));
    // A root without any Data counts as converted and gives an empty new root, unlike the missing
    // file above, which gives CFGMORPH_NOTHING.
    write("/config/data/dialnow.xml", "<DialNow/>");
    EXPECT_EQ(DialNowV4XToV50(), CFGMORPH_DONE);
    EXPECT_EQ(read("/config/data/DialNow.xml"), "<dialNow />\n");
}

TEST_F(CfgmorphTest, KeysBecomeTheNumberedMemoryKeyFile) {
    // One item for each special case: full data, N/A whose data is dropped, a type with no
    // ItemData at all, ItemData without a Line, and a type name that is not known.
    std::string items =
        "<Item Type=\"Speed Dial\"><ItemData Line=\"1\" Value=\"123\" Label=\"Boss\" "
        "Extension=\"9\"/></Item>"
        "<Item Type=\"N/A\"><ItemData Line=\"2\" Value=\"x\"/></Item>"
        "<Item Type=\"BLF List\"/>"
        "<Item Type=\"Line\"><ItemData Value=\"0\"/></Item>"
        "<Item Type=\"Unknown Thing\"><ItemData Value=\"7\"/></Item>";
    // With the five items above this makes 30, more than the 18 the output keeps: the five plus 13
    // of the DND keys.
    for (int i = 0; i < 25; ++i) items += "<Item Type=\"DND\"><ItemData Line=\"0\"/></Item>";
    write("/config/data/prokey.xml", "<Prokey>" + items + "</Prokey>");
    EXPECT_EQ(ProkeyV4XToV50(), CFGMORPH_DONE);
    const std::string memkey = read("/config/data/memkey.xml");
    // DND is written as type 5, so the text before the first such item is exactly the five special
    // cases. A missing ItemData gives line="-1", but an ItemData without a Line gives line="0".
    EXPECT_EQ(memkey.substr(0, memkey.find("<item type=\"5\"")),
              "<prokey>\n"
              "    <item type=\"13\">\n"
              "        <itemdata line=\"1\" value=\"123\" label=\"Boss\" extension=\"9\" />\n"
              "    </item>\n"
              "    <item type=\"0\" />\n"
              "    <item type=\"39\">\n"
              "        <itemdata line=\"-1\" value=\"\" label=\"\" extension=\"\" />\n"
              "    </item>\n"
              "    <item type=\"15\">\n"
              "        <itemdata line=\"0\" value=\"0\" label=\"\" extension=\"\" />\n"
              "    </item>\n"
              "    <item type=\"0\" />\n    ");
    // The space in "<item " keeps the nested "<itemdata" elements out of the count.
    size_t count = 0;
    for (size_t at = memkey.find("<item "); at != std::string::npos;
         at = memkey.find("<item ", at + 1))
        ++count;
    EXPECT_EQ(count, 18u);
    EXPECT_TRUE(applog::capturedContains(60, "Key type [Unknown Thing] unknown: written as N/A"));
}

TEST_F(CfgmorphTest, KeyFileMissingOrBroken) {
    EXPECT_EQ(ProkeyV4XToV50(), CFGMORPH_NOTHING);
    EXPECT_TRUE(logged("Prokey file not exist !"));
    // Well-formed XML with the wrong root is a failure, not an absent input, and must leave no
    // output file behind.
    write("/config/data/prokey.xml", "<Other/>");
    EXPECT_EQ(ProkeyV4XToV50(), CFGMORPH_FAILED);
    EXPECT_TRUE(logged("Can't load the prokey file [/config/data/prokey.xml]!"));
    EXPECT_FALSE(exists("/config/data/memkey.xml"));
}

TEST_F(CfgmorphTest, DoorPhonesAreRewrittenInPlaceOnce) {
    const std::string item =
        "<item title=\"%s\"><DeviceModel>%s</DeviceModel><DisplayName>Gate</DisplayName>"
        "<PhoneNumber>200</PhoneNumber><UnlockPIN>4711</UnlockPIN></item>";
    // Each replace fills the first "%s" still left, so the title has to go in before the model.
    auto make = [&](const char* title, const char* model) {
        std::string s = item;
        s.replace(s.find("%s"), 2, title);
        s.replace(s.find("%s"), 2, model);
        return s;
    };
    // Linkcom maps to device model 2 and an unlisted name to 0. The bare item must survive with
    // empty texts rather than be skipped.
    write("/config/data/doorphonedata.xml",
          "<DoorPhone>" + make("d1", "Linkcom") + make("d2", "Other") + "<item/></DoorPhone>");
    EXPECT_EQ(DoorPhoneV4XToV50(), CFGMORPH_DONE);
    // The old items have no audio, video or full-screen settings; the converter sets all three to
    // 1.
    const std::string converted =
        "<DoorPhone>\n"
        "    <item id_name=\"d1\" device_model=\"2\" display_name=\"Gate\" phone_number=\"200\" "
        "unlock_pin=\"4711\" send_audio=\"1\" send_video=\"1\" full_screen=\"1\" />\n"
        "    <item id_name=\"d2\" device_model=\"0\" display_name=\"Gate\" phone_number=\"200\" "
        "unlock_pin=\"4711\" send_audio=\"1\" send_video=\"1\" full_screen=\"1\" />\n"
        "    <item id_name=\"\" device_model=\"0\" display_name=\"\" phone_number=\"\" "
        "unlock_pin=\"\" send_audio=\"1\" send_video=\"1\" full_screen=\"1\" />\n"
        "</DoorPhone>\n";
    EXPECT_EQ(read("/config/data/doorphonedata.xml"), converted);
    // The unlock PIN must not appear in the log.
    EXPECT_FALSE(logged("4711"));
    // The converted file keeps the old name: a second pass must leave it.
    EXPECT_EQ(DoorPhoneV4XToV50(), CFGMORPH_NOTHING);
    EXPECT_EQ(read("/config/data/doorphonedata.xml"), converted);
}

// The directory model is a singleton and would outlive the test. It is released first, then queued
// tasks and messages are drained, and only then does the base fixture tear down.
class RemoteBookTest : public CfgmorphTest {
protected:
    void TearDown() override {
        NS_DIRECTORY::CContactRemoteModel::ReleaseInstance();
        TaskAction_WaitIdle();
        orl::pumpUntilIdle();
        CfgmorphTest::TearDown();
    }
};

TEST_F(RemoteBookTest, ListIsRenamedPaddedAndLoadsInTheDirectory) {
    write(
        "/config/data/remotebook.xml",
        "<RemotePhoneBook display_name=\"Corp\"><item name=\"Office\" "
        "url=\"http://127.0.0.1/o.xml\"/>"
        "<item name=\"Search\" url=\"http://127.0.0.1/search.php?q=#SEARCH\"/></RemotePhoneBook>");
    EXPECT_EQ(RemoteBookV4XToV50(), CFGMORPH_DONE);
    const std::string list = read("/config/data/remote_phonebook_list.xml");
    size_t count = 0;
    for (size_t at = list.find("<item "); at != std::string::npos; at = list.find("<item ", at + 1))
        ++count;
    // Two items came in, so four were added as padding.
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(list.find("<root_remote_phonebook display_name=\"Corp\">"), 0u);

    orl::bindGuiThread();
    orl::useVirtualClock(true);
    // The network is down before the model is created, so the names checked below come from the
    // list file, not from a download.
    devtest::setNetworkReady(false);
    NS_DIRECTORY::CContactRemoteModel* model = NS_DIRECTORY::CContactRemoteModel::GetInstance();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetConfiguredItemName(0), "Office");
    EXPECT_EQ(model->GetConfiguredItemName(1), "Search");
    EXPECT_TRUE(model->IsRemotePhoneBookConfigured());
    // Loading it did not rewrite it.
    EXPECT_EQ(read("/config/data/remote_phonebook_list.xml"), list);
}

TEST_F(CfgmorphTest, LongRemoteListsKeepEveryItem) {
    std::string items;
    // Eight items exceed the six that short lists are padded to: six is a minimum, not a limit.
    for (int i = 0; i < 8; ++i) items += "<item name=\"b" + std::to_string(i) + "\" url=\"\"/>";
    write("/config/data/remotebook.xml", "<RemotePhoneBook>" + items + "</RemotePhoneBook>");
    EXPECT_EQ(RemoteBookV4XToV50(), CFGMORPH_DONE);
    EXPECT_NE(read("/config/data/remote_phonebook_list.xml").find("b7"), std::string::npos);
    // Reading this cut-off XML would make the run return 1, so a result of 0 shows that it was
    // skipped.
    write("/config/data/remotebook.xml", "<RemotePhoneBook><item");
    EXPECT_EQ(run("dev"), 0);  // already converted: the broken old file is not read again
}

}  // namespace

namespace {

// The converted memory-key file loads in the key library as it was written:
// the types as numbers, the data of each key, no repair to write back.
TEST_F(CfgmorphTest, TheMemoryKeyFileLoadsInTheKeyLibrary) {
    orl::bindGuiThread();
    write("/config/data/prokey.xml",
          "<Prokey><Item Type=\"Speed Dial\"><ItemData Line=\"1\" Value=\"123\" "
          "Label=\"Boss\"/></Item>"
          "<Item Type=\"N/A\"/><Item Type=\"BLF\"><ItemData Line=\"0\" Value=\"2001\" "
          "Extension=\"*97\"/></Item>"
          "<Item Type=\"DND\"/></Prokey>");
    ASSERT_EQ(ProkeyV4XToV50(), CFGMORPH_DONE);
    const std::string written = read("/config/data/memkey.xml");
    CProkeyModule module(PMT_MEMORY_KEY, -1);
    module.LoadFromFile("/config/data/memkey.xml");
    // Four keys in, four out: the key file is cut at 18 items but, unlike the remote list, not
    // padded.
    ASSERT_EQ(module.GetAllProkeyNum(), 4);
    // The DND key had no ItemData, hence line -1 and an empty value. For type 0 only the type is
    // compared, so the other two fields of that row are not checked.
    const struct {
        int type;
        int line;
        const char* value;
    } expected[] = {{13, 1, "123"}, {0, -1, ""}, {16, 0, "2001"}, {5, -1, ""}};
    for (int i = 0; i < 4; ++i) {
        ProkeyLogicData record;
        ASSERT_TRUE(module.GetProkeyAttrib(i, record));
        EXPECT_EQ(record.eType, expected[i].type) << i;
        if (expected[i].type != 0) {
            EXPECT_EQ(record.iLine, expected[i].line) << i;
            EXPECT_EQ(std::string(record.strValue), expected[i].value) << i;
        }
    }
    EXPECT_EQ(read("/config/data/memkey.xml"), written);
    module.Clear();
}

}  // namespace
