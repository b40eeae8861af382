// What each key type does when pressed: which outside function it calls,
// with which arguments, and what the press answers.
#include <fstream>
#include <functional>

#include "CallOutParam.h"
#include "ProgramKeyFixture.h"
#include "page_testing.h"

namespace {

// One row of the press table: the key assignment to write to the file, an optional preparation,
// then the answer and the outside calls the press must give. Rows fill the fields by position, so
// a field added in the middle shifts the values in the rows below.
struct PressCase {
    const char* name;
    int type;  // -1: no type attribute
    int line;
    const char* value;
    const char* extension;
    // Runs after the assignment is written and before the press. nullptr gives an empty function,
    // which the test skips.
    std::function<void()> setup;
    bool result;
    std::vector<std::string> calls;
};

// gtest finds this printer through the namespace of PressCase, so the two must stay together.
// Without it a failing row would be shown as raw bytes, since a struct holding a std::function has
// no printer of its own.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// Kept at namespace level so that the call-out hook, which captures nothing, can reach it. It
// outlives the single test, hence the clearing in SetUp.
std::vector<std::string> g_callOuts;

// Writes a call-out as one line of text, so that a row can state it as a string. Number *97200
// with no name on account 1 starts as CallOut(*97200||1| and ends with the parameters.
std::string Describe(const talktest::CallOutCall& call, const CallOut_Param* param) {
    std::string text =
        "CallOut(" + call.number + "|" + call.name + "|" + std::to_string(call.account) + "|";
    // A call may come without parameters. The text has to end here, as the lines below read
    // through the pointer; SpeedDial expects CallOut(5551234|Ann|1|null).
    if (param == nullptr) return text + "null)";
    // The fields this system never sets keep their defaults.
    EXPECT_EQ(param->m_nDialogPickupKey, -1);
    // These checks use EXPECT because ASSERT returns without a value, which a function with a
    // std::string result cannot do.
    EXPECT_TRUE(param->m_bFlag);
    EXPECT_TRUE(param->m_strTag.IsEmpty());
    EXPECT_TRUE(param->m_strTag2.IsEmpty());
    return text + "intercom=" + std::to_string(param->m_bIntercom) +
           " pickup=" + std::to_string(param->m_nPickUp) +
           " ext=" + static_cast<const char*>(param->m_strExtension) + ")";
}

class ProgramKeyPressTest : public ProgramKeyFixture,
                            public ::testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override {
        ProgramKeyFixture::SetUp();
        // Call-outs of an earlier case would otherwise count as calls of this one.
        g_callOuts.clear();
        // The hook turns the call into text while the call is running, so nothing kept for the
        // comparison depends on how long param stays valid.
        talktest::setCallOutHook([](const talktest::CallOutCall& call, const CallOut_Param* param) {
            g_callOuts.push_back(Describe(call, param));
        });
    }
    // Soft key 1 assigned as the case says.
    void Assign(const PressCase& c) {
        // The strings are put in without XML escaping, so a row must not use quotes, ampersands or
        // angle brackets in value or extension.
        std::string item = "<item";
        // An item without a type differs from type 0, which is written out. The table covers both,
        // as Unconfigured and NotAssigned, and expects false from both.
        if (c.type != -1) item += " type=\"" + std::to_string(c.type) + "\"";
        item += "><itemdata line=\"" + std::to_string(c.line) + "\" value=\"" + c.value +
                "\" extension=\"" + c.extension + "\"/></item>";
        ASSERT_TRUE(m_root.writeFile(
            File(), "<?xml version=\"1.0\"?>\n<programkey>" + item + "</programkey>\n"));
    }
    // Every outside call, grouped by the library that got it; the pages the
    // menu library opens are the UI's.
    static std::vector<std::string> Outside() {
        // The four logs are joined one after the other, so order is checked within a log but not
        // between logs. A page opened before a light changed would still be listed after it.
        std::vector<std::string> calls;
        for (const std::string& call : prokeytest::refreshes()) calls.push_back(call);
        for (const std::string& call : talktest::calls()) calls.push_back(call);
        for (const std::string& call : g_callOuts) calls.push_back(call);
        for (const std::string& call : uitest::calls()) calls.push_back(call);
        return calls;
    }
};

TEST_P(ProgramKeyPressTest, CallsTheAssignedFunction) {
    const PressCase& c = GetParam();
    Assign(c);
    // Calling an empty std::function throws, so rows with nullptr must be skipped. The preparation
    // stands before the press because it sets what the press depends on: settings, contacts, or
    // the answers of the pages.
    if (c.setup) c.setup();
    EXPECT_EQ(Sundry_OnProgramablekeyProcess(PROGRAMKEY_F1), c.result);
    EXPECT_EQ(Outside(), c.calls);
}

void Config(const char* key, int value) { ASSERT_TRUE(configParser_SetConfigInt(key, value)); }
// The UI does not open the page that function shows.
void PageFails(const char* function) { uitest::setPageAnswer(function, false); }
// A call log menu whose all-calls page is the fourth item.
void CallLogMenu() {
    // An output stream creates the file but no folders, so the folder has to be there first.
    ASSERT_TRUE(phoneMakeDirs("/config/menu"));
    std::ofstream file(phoneRealPath("/config/menu/call_log_list.xml"));
    // The order of the items is the point: call_log_1 stands fourth, at position 3 counted from
    // zero, and HistoryLocalWithoutNetworkLog expects that 3 as the first argument of
    // LedgerUI_EnterLocal.
    file << "<root_menu><item id_name=\"a\" click_action=\"OpenSubPage(call_log_3)\"/>"
            "<item id_name=\"b\" click_action=\"OpenSubPage(call_log_4)\"/>"
            "<item id_name=\"c\" click_action=\"OpenSubPage(call_log_2)\"/>"
            "<item id_name=\"d\" click_action=\"OpenSubPage(call_log_1)\"/></root_menu>";
    // Flushing brings out a failed open as well as a failed write, since both leave the stream in
    // an error state.
    ASSERT_TRUE(file.flush());
}

// Used where a press must reach no outside function. The answer still differs: a key with its
// value missing gives true, an unknown type gives false.
const std::vector<std::string> kNone;
// The directory menu, opened when a directory page could not be: the key's
// choice of a contact ends first, and again as the menu opens.
const std::vector<std::string> kFallback = {
    "DM_SetSelectMode(0,null)", "DM_SetSelectMode(0,null)",
    "BaseUI_CreateSubMenu(OpenMenu(directory_list.xml),0,0,0)"};
// Joins the calls a row expects before the fallback with the shared fallback list. first is taken
// by value, so it can be extended and returned; one failed page plus the three calls of kFallback
// gives four.
std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Neighbouring rows show which input decides. PickupValue puts the code before the value, *97 and
// 200 giving *97200, while GroupPickupValue dials 4455 in place of the code *98. In the Fallback
// rows the directory menu opens after the failed page, yet the answer stays false. Row names
// become test names, so they must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, ProgramKeyPressTest,
    ::testing::Values(
        // Forward without any target opens the always-forward page; DND
        // switches on and refreshes its key lights.
        PressCase{"Forward",
                  2,
                  0,
                  "",
                  "",
                  nullptr,
                  true,
                  {"FWD light off", "BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,0,1)"}},
        PressCase{"Dnd", 5, 0, "", "", nullptr, true, {"DND light on"}},
        PressCase{"Redial", 6, 0, "", "", nullptr, true, {"LedgerUI_EnterLocal(2,1,1)"}},
        PressCase{"CallReturn", 7, 0, "", "", nullptr, true, {"talkLogic_CallReturn()"}},
        PressCase{"SmsUnread",
                  8,
                  0,
                  "",
                  "",
                  [] { uitest::setUnreadMessages(2); },
                  true,
                  {"MessageUI_CreateSubPage(OpenSubPage(text_message_inbox),0)"}},
        PressCase{"SmsNoneUnread",
                  8,
                  0,
                  "",
                  "",
                  nullptr,
                  true,
                  {"BaseUI_CreateSubMenu(OpenPage(text_message_list.xml),1,0,0)"}},
        PressCase{"SmsListFails",
                  8,
                  0,
                  "",
                  "",
                  [] { PageFails("BaseUI_CreateSubMenu"); },
                  false,
                  {"BaseUI_CreateSubMenu(OpenPage(text_message_list.xml),1,0,0)"}},
        PressCase{
            "PickupWithoutValue", 9, 2, "", "", nullptr, true, {"talkLogic_EnterDialUI(,2,1)"}},
        PressCase{"PickupValue",
                  9,
                  1,
                  "200",
                  "",
                  [] { configParser_SetConfigString("account.2.DirectedPickupCode", "*97"); },
                  true,
                  {"CallOut(*97200||1|intercom=0 pickup=1 ext=)"}},
        PressCase{"SpeedDialWithoutValue", 13, 1, "", "", nullptr, true, kNone},
        PressCase{"SpeedDial",
                  13,
                  1,
                  "5551234",
                  "",
                  [] { AddLocalContact("5551234", "Ann"); },
                  true,
                  {"CallOut(5551234|Ann|1|null)"}},
        PressCase{"Intercom",
                  14,
                  0,
                  "300",
                  "",
                  [] { AddLocalContact("300", "Bob"); },
                  true,
                  {"CallOut(300|Bob|0|intercom=1 pickup=-1 ext=)"}},
        PressCase{"IntercomWithoutValue", 14, 0, "", "", nullptr, true, kNone},
        PressCase{"RemotePhonebook", 22, 2, "", "", nullptr, true, {"DM_EnterRemoteDir(2,1,1)"}},
        PressCase{"RemotePhonebookFallback", 22, 2, "", "", [] { PageFails("DM_EnterRemoteDir"); },
                  false, Then({"DM_EnterRemoteDir(2,1,1)"}, kFallback)},
        PressCase{"GroupPickupCode",
                  23,
                  0,
                  "",
                  "",
                  [] { configParser_SetConfigString("account.1.GroupPickupCode", "*98"); },
                  true,
                  {"CallOut(*98||0|intercom=0 pickup=1 ext=)"}},
        PressCase{"GroupPickupValue",
                  23,
                  0,
                  "4455",
                  "",
                  [] { configParser_SetConfigString("account.1.GroupPickupCode", "*98"); },
                  true,
                  {"CallOut(4455||0|intercom=0 pickup=1 ext=)"}},
        PressCase{"XmlBrowser",
                  27,
                  0,
                  "http://xml.example.test/a.xml",
                  "",
                  nullptr,
                  true,
                  {"xmlbrowser_Enter(http://xml.example.test/a.xml,1)"}},
        PressCase{"XmlBrowserWithoutValue", 27, 0, "", "", nullptr, true, kNone},
        PressCase{"HistoryLocalWithoutNetworkLog",
                  28,
                  1,
                  "",
                  "",
                  [] {
                      // BSFTActive at 1 does not lead to the network log by itself: with
                      // NetworkLedgerSwitch at 0 the press opens the local one.
                      Config("BSFTActive", 1);
                      Config("NetworkLedgerSwitch", 0);
                      // Gives the expected first argument 3. HistoryOtherLine writes no menu and
                      // expects -1 there.
                      CallLogMenu();
                  },
                  true,
                  {"LedgerUI_EnterLocal(3,1,1)"}},
        PressCase{"HistoryNetworkByLedgerAndDir",
                  28,
                  1,
                  "",
                  "",
                  [] { Config("BWLedgerandDir", 1); },
                  true,
                  {"LedgerUI_EnterBroadSoft(0,1,1)"}},
        PressCase{"HistoryNetworkByBroadSoft",
                  28,
                  1,
                  "",
                  "",
                  [] {
                      Config("BSFTActive", 1);
                      Config("NetworkLedgerSwitch", 1);
                  },
                  true,
                  {"LedgerUI_EnterBroadSoft(0,1,1)"}},
        PressCase{"HistoryOtherLine",
                  28,
                  0,
                  "",
                  "",
                  [] { Config("BWLedgerandDir", 1); },
                  true,
                  {"LedgerUI_EnterLocal(-1,1,1)"}},
        PressCase{"Directory", 29, 3, "", "", nullptr, true, {"DM_EnterLocalDir(0,1,1)"}},
        PressCase{"DirectoryFallback", 29, 0, "", "", [] { PageFails("DM_EnterLocalDir"); }, false,
                  Then({"DM_EnterLocalDir(0,1,1)"}, kFallback)},
        PressCase{"LocalMenu", 43, 3, "", "", nullptr, true, {"DM_EnterLocalDir(0,1,1)"}},
        PressCase{
            "MainMenu", 30, 0, "", "", nullptr, true, {"CIdleScreenController::EnterMainMenu()"}},
        PressCase{"SwitchAccount",
                  31,
                  0,
                  "",
                  "",
                  nullptr,
                  true,
                  {"CIdleScreenController::SwitchDefaultAccount(1)"}},
        PressCase{"SwitchAccountUp",
                  51,
                  0,
                  "",
                  "",
                  nullptr,
                  true,
                  {"CIdleScreenController::SwitchDefaultAccount(0)"}},
        PressCase{"SwitchAccountDown",
                  52,
                  0,
                  "",
                  "",
                  nullptr,
                  true,
                  {"CIdleScreenController::SwitchDefaultAccount(1)"}},
        PressCase{"NewSms", 32, 0, "", "", nullptr, true, {"MessageUI_GotoNewMessageDlg()"}},
        PressCase{"NewSmsFails",
                  32,
                  0,
                  "",
                  "",
                  [] { PageFails("MessageUI_GotoNewMessageDlg"); },
                  false,
                  {"MessageUI_GotoNewMessageDlg()"}},
        PressCase{"Status", 33, 0, "", "", nullptr, true, {"SettingUI_OpenStatus()"}},
        PressCase{"HotDesking", 34, 0, "", "", nullptr, true, {"hotDesking_Enter(null,-1)"}},
        PressCase{"HotDeskingDuringCall", 34, 0, "", "", [] { talktest::setSessionExist(true); },
                  true, kNone},
        PressCase{"LdapOff", 38, 0, "", "", nullptr, false, kNone},
        PressCase{"Ldap",
                  38,
                  0,
                  "",
                  "",
                  [] { configParser_SetConfigInt("LDAPSwitch", 1); },
                  true,
                  {"DM_EnterLDAPDir(0,1,1)"}},
        PressCase{"Prefix", 40, 2, "9", "", nullptr, true, {"talkLogic_EnterDialUI(9,-1,0)"}},
        PressCase{"PrefixWithoutValue", 40, 2, "", "", nullptr, true, kNone},
        PressCase{"BroadSoftMenu", 44, 1, "", "", nullptr, true, {"DM_EnterBroadSoftUI(1,1,1)"}},
        PressCase{"BroadSoftGroup", 46, 2, "", "", nullptr, true, {"DM_EnterBroadSoftUI(2,1,1)"}},
        PressCase{"BroadSoftGroupFallback", 46, 2, "", "", [] { PageFails("DM_EnterBroadSoftUI"); },
                  false, Then({"DM_EnterBroadSoftUI(2,1,1)"}, kFallback)},
        PressCase{"LocalGroup", 45, 3, "", "", nullptr, true, {"DM_EnterLocalDir(3,1,1)"}},
        PressCase{
            "RemotePhonebookList", 47, 5, "", "", nullptr, true, {"DM_EnterRemoteDir(0,1,1)"}},
        PressCase{"KeypadLock",
                  50,
                  0,
                  "",
                  "",
                  [] { uitest::setKeyGuard(true, false); },
                  true,
                  {"keyGuard_Lock(1)"}},
        PressCase{"KeypadLockDisabled", 50, 0, "", "", nullptr, true, kNone},
        PressCase{"KeypadLockLocked", 50, 0, "", "", [] { uitest::setKeyGuard(true, true); }, true,
                  kNone},
        PressCase{
            "NetworkLedger", 53, 2, "", "", nullptr, true, {"LedgerUI_EnterBroadSoft(0,1,1)"}},
        PressCase{
            "NetworkLedgerGroup", 54, 2, "", "", nullptr, true, {"LedgerUI_EnterBroadSoft(2,1,1)"}},
        PressCase{"NetworkLedgerGroupFails",
                  54,
                  2,
                  "",
                  "",
                  [] { PageFails("LedgerUI_EnterBroadSoft"); },
                  false,
                  {"LedgerUI_EnterBroadSoft(2,1,1)"}},
        PressCase{"MeetMe",
                  55,
                  0,
                  "8000",
                  "1234#",
                  [] { Config("BSFTActive", 1); },
                  true,
                  {"CallOut(8000||0|intercom=0 pickup=-1 ext=1234#)"}},
        PressCase{"MeetMeCallFails",
                  55,
                  0,
                  "8000",
                  "1234#",
                  [] {
                      // Without this setting the press makes no call and still answers true, as
                      // MeetMeWithoutBroadSoft shows, so the failed call below would not be
                      // reached.
                      Config("BSFTActive", 1);
                      // The call-out is recorded even though it fails, so the expected call stays
                      // the same as in MeetMe and just the answer turns to false.
                      talktest::setCallOutResult(-1);
                  },
                  false,
                  {"CallOut(8000||0|intercom=0 pickup=-1 ext=1234#)"}},
        PressCase{"MeetMeWithoutBroadSoft", 55, 0, "8000", "1234#", nullptr, true, kNone},
        PressCase{"MeetMeWithoutValue", 55, 0, "", "1234#", [] { Config("BSFTActive", 1); }, true,
                  kNone},
        PressCase{"Favorites", 61, 0, "", "", nullptr, true, {"TalkUI_OpenPool(1)"}},
        PressCase{"RetrievePark", 56, 0, "", "", nullptr, false, kNone},
        PressCase{"NotAssigned", 0, 0, "", "", nullptr, false, kNone},
        PressCase{"Unconfigured", -1, 0, "5551234", "", nullptr, false, kNone},
        PressCase{"KeyLibraryOnlyType", 1, 0, "", "", nullptr, false, kNone},
        PressCase{"UnknownType", 99, 0, "", "", nullptr, false, kNone}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// A suite of its own for tests that are written out in full. It keeps the set-up, the hook and
// Assign(); GetParam() must not be used here, as TEST_F supplies no parameter.
class ProgramKeyPressLogTest : public ProgramKeyPressTest {};

TEST_F(ProgramKeyPressLogTest, APressIsLoggedAndAnEmptyPrefixReported) {
    Assign(PressCase{"PrefixWithoutValue", 40, 2, "", "", nullptr, true, kNone});
    EXPECT_TRUE(Sundry_OnProgramablekeyProcess(PROGRAMKEY_F1));
    EXPECT_TRUE(Logged("pKeyInfo->m_nProkeyType=[40] label=[] LineId[2]\n"));
    // The answer is true all the same, so the log is where a missing prefix shows.
    EXPECT_TRUE(Logged("[ProgrammableKey] Error: Empty prefix value !\n"));
}

// Neither a key code the test assigns nothing to nor type 56 gets as far as the pKeyInfo line that
// the press in the test above writes.
TEST_F(ProgramKeyPressLogTest, UnknownKeysAndUnassignedTypesFailSilently) {
    Assign(PressCase{"RetrievePark", 56, 0, "", "", nullptr, false, kNone});
    EXPECT_FALSE(Sundry_OnProgramablekeyProcess(0x01000099));
    EXPECT_FALSE(Sundry_OnProgramablekeyProcess(PROGRAMKEY_F1));
    EXPECT_FALSE(AnyLogContains("pKeyInfo"));
}

}  // namespace
