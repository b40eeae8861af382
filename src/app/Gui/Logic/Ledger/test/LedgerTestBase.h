// What the call log tests share: a private root with /config/data, the GUI
// thread bound to the test, the virtual clock, the account and talk
// stand-ins, the real status list and backlight, and the log captured.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AccountManager.h"
#include "BSLedgerModel.h"
#include "BackLight.h"
#include "BackLightManager.h"
#include "LedgerApi.h"
#include "LedgerDefine.h"
#include "LedgerModel.h"
#include "PhoneTempRoot.h"
#include "SundryStatus.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "talk_testing.h"

class LedgerTestBase : public ::testing::Test {
protected:
    typedef NS_LEDGER::CLedgerModel Model;

    // A fatal failure directly in here skips the test body, but GoogleTest still runs TearDown, so
    // TearDown has to cope with a set-up that stopped halfway.
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        devtest::reset();
        acctest::reset();
        talktest::reset();
        talktest::clearCallOuts();
        ASSERT_TRUE(m_root.makeDirs("/config/data"));
        // Goes before backlight_Init, so that the file is already in the root when the backlight
        // starts.
        installBacklight();
        backlight_Init();
        // The status list exists and broadcasts.
        Sundry_TurnOffStatusMgr();
        Sundry_TurnOnStatusMgr();
        // Has to follow configtest::reset, and comes before the model exists, so the model finds
        // the switch on from its beginning.
        configParser_SetConfigInt("SaveLedgerSwitch", 1);
        // Started last, so that the lines logged by the set-up itself stay out of what Logged
        // searches.
        applog::startCapture();
    }

    void TearDown() override {
        // The model goes first, so that whatever it does while ending still finds the backlight,
        // the log capture and the bound thread in place.
        Model::ReleaseInstance();
        backlight_UnInit();
        applog::stopCapture();
        orl::resetForTest();
    }

    void installBacklight() {
        std::ifstream in(std::string(PHONE_SOURCE_DIR) +
                             "/resource/phone/resource/device-res/backLight/backLight.xml",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened also leaves the text empty, so this catches a wrong
        // source path as well as an empty file.
        ASSERT_FALSE(text.str().empty());
        ASSERT_TRUE(
            m_root.writeFile("/phone/resource/device-res/backLight/backLight.xml", text.str()));
    }

    // BroadSoft on, an XSI account for the call logs of account 0.
    static void ConfigureBroadSoft(const std::string& host = "127.0.0.1",
                                   const std::string& port = "8080",
                                   const std::string& scheme = "http") {
        configParser_SetConfigInt("BSFTActive", 1);
        configParser_SetConfigInt("NetworkLedgerSwitch", 1);
        // The XSI settings are kept per account, so the name of each is built for account index 0.
        // Call this after SetUp, whose reset comes before the test's own settings.
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0), host);
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIUserID", 0), "4001@example.com");
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIPassword", 0), "s3cret");
        configParser_SetConfigString(configParser_GetAccountConfigName("AccountBroadsoftXSIPort", 0),
                                     port);
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIServerType", 0), scheme);
    }
    static int BSLists() {
        return NS_LEDGER::CBSLedgerModel::GetInstance()->GetTotalConfigurableItemCount();
    }

    Model* model() { return Model::GetInstance(); }
    // The model ended and made again, as a restart of the phone does.
    Model* restart() {
        // Configuration, clock and the files in m_root stay as they are, so the new model starts
        // from what the old one left there. Use the returned pointer; one taken earlier must not
        // be used again.
        Model::ReleaseInstance();
        return Model::GetInstance();
    }

    static LedgerAddItemData Call(int type, int64_t tick, const std::string& number,
                                  const std::string& name = "") {
        LedgerAddItemData call;
        call.m_iType = type;
        call.m_tBornTick = tick;
        call.m_iDuration = 10;
        call.m_strLocalSipName = "1001";
        call.m_strLocalSipServer = "sip.example.test";
        call.m_strRemoteSipName = number;
        call.m_strRemoteSipServer = "far.example.test";
        call.m_strRemoteDisplayName = name;
        return call;
    }
    static LedgerAddItemData Forwarded(int64_t tick, const std::string& number,
                                       const std::string& target, const std::string& targetName) {
        // The caller's number stays in the remote fields, without a name, and the target goes into
        // fields of its own.
        LedgerAddItemData call = Call(LEDGER_TYPE_FORWARDED, tick, number, "");
        call.m_strForwardToNumber = target;
        call.m_strForwardToName = targetName;
        return call;
    }
    int add(const LedgerAddItemData& call) { return model()->AddLog(call); }

    // The numbers of a list, in list order, as the UI pages them.
    std::vector<std::string> numbers(const std::string& action, int begin = 0, int count = 0) {
        LedgerSimpleListData page;
        page.m_nIndexFrom = begin;
        page.m_nCountToGet = count;
        std::vector<std::string> out;
        // A refused request gives an empty vector, just as an empty list does; a test that must
        // tell them apart has to call the model itself.
        if (!model()->GetLogListByClickAction(&page, action)) return out;
        for (const LedgerSimpleData& row : page.m_listData) out.push_back(row.m_strNumber);
        return out;
    }
    // Entries of the model in order as "type:number:tick".
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        // Reads the model's own list, not a page, so no click action filters it. A call of type 1
        // from 100 at tick 5 reads "1:100:5".
        for (const auto& item : model()->GetItemList())
            out.push_back(std::to_string(item->m_iType) + ":" + item->m_strRemoteSipName + ":" +
                          std::to_string(item->m_tBornTick));
        return out;
    }
    // Display name by number (the first entry of the number).
    std::string nameOf(const std::string& number) {
        for (const auto& item : model()->GetItemList())
            if (item->m_strRemoteSipName == number) return item->m_strRemoteDisplayName;
        // Differs from the empty string, which means that the number has an entry without a name.
        return "<none>";
    }

    // The phone-status text of an id, or "<none>".
    static std::string Status(int id) {
        TopPhoneStateList list;
        // Asks for as many states as the list can hold, so that the wanted id is not missed behind
        // a smaller limit.
        list.iWanted = TopPhoneStateList::MAX_ENTRIES;
        EXPECT_TRUE(Sundry_GetTopStateList(&list));
        for (const PhoneStateData& data : list.data)
            if (data.iId == id) return data.strText;
        return "<none>";
    }
    static bool Light(BACK_LIGHT_TYPE type) {
        BackLightManager* manager = BackLightManager::GetInstance();
        // The end iterator must belong to the very list that was searched, so this relies on
        // GetActiveEvents giving a reference and not a copy.
        return manager->FindItemByType(type) != manager->GetActiveEvents().end();
    }

    std::string readPhoneFile(const std::string& phonePath) const {
        std::ifstream in(m_root.real(phonePath), std::ios::binary);
        // A missing file reads as an empty string; phoneFileExists tells the two apart.
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool phoneFileExists(const std::string& phonePath) const {
        std::ifstream in(m_root.real(phonePath));
        return in.good();
    }
    static bool Logged(const std::string& text) {
        for (const applog::Line& line : applog::captured())
            if (line.module == LEDGER_LOG_MODULE && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    static const char* kAll() { return "OpenSubPage(call_log_1)"; }
    static const char* kMissed() { return "OpenSubPage(call_log_2)"; }
    static const char* kPlaced() { return "OpenSubPage(call_log_3)"; }
    static const char* kReceived() { return "OpenSubPage(call_log_4)"; }
    static const char* kForwarded() { return "OpenSubPage(call_log_5)"; }

    // Built with the fixture and destroyed after TearDown, so the root is still there while the
    // model ends.
    PhoneTempRoot m_root;
};
