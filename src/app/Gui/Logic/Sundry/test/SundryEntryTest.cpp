// Start and stop of the library: the order of the steps as the other
// libraries and stand-ins see it, the configuration dispatch, and nothing
// left listening after the stop.
#include "ProgramKeyFixture.h"
#include "Sundry.h"
#include "SundryWatchDog.h"
#include "sipMsgDefine.h"
#include "src/CallWaiting.h"
#include "src/ContactImageManager.h"
#include "src/FeatureSyncManager.h"
#include "src/MediaSections.h"
#include "src/RingFileManager.h"
#include "src/StatusManager.h"
#include "src/SundryEntry.h"
#include "src/WallpaperManager.h"
#include "src/WatchDog.h"

namespace {

using NS_SUNDRY::CContactImageManager;
using NS_SUNDRY::CProgrammableKeyManager;
using NS_SUNDRY::CRingFileManager;
using NS_SUNDRY::CStatusManager;
using NS_SUNDRY::CWallpaperManager;

// What exists at one moment, as far as the outside can tell.
struct Snapshot {
    bool watchdog;
    bool featureSync;
    bool statusList;
    bool contactImages;
    bool programKeys;
    // True only if a ring section change created the ring manager; false also when one existed
    // before the probe.
    bool configHandler;
};

// Adds account 0 with a server and switches the feature synchronisation on before each test.
// Sundry_Init is left to the tests, since some settings must be in place before it and one test
// runs without it.
class SundryEntryTest : public ProgramKeyFixture {
protected:
    void SetUp() override {
        ProgramKeyFixture::SetUp();
        ASSERT_TRUE(m_root.makeDirs("/config/system"));
        acctest::AccountSetup setup;
        setup.id = 0;
        setup.server = "pbx.example.test";
        m_pAccount = acctest::addAccount(setup);
        ASSERT_TRUE(configParser_SetConfigInt("BroadsoftFeatureKeySync", 1));
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its Stop. Finishing here keeps the watchdog thread
        // and the handlers from reaching into the next test, and the two flags prevent a Final
        // without an Init or a second one.
        if (m_bStarted && !m_bStopped) Sundry_Final();
        // The ring and wallpaper managers are created on demand by section changes and have no
        // step of their own in the log of Sundry_Final, so they are released here.
        CRingFileManager::ReleaseInstance();
        CWallpaperManager::ReleaseInstance();
        CStatusManager::ReleaseInstance();
        ProgramKeyFixture::TearDown();
    }
    void Start() {
        Sundry_Init();
        m_bStarted = true;
    }
    void Stop() {
        Sundry_Final();
        m_bStopped = true;
    }

    // Runs the GUI thread's handlers for a message at once.
    static void SendToGui(UINT msg, WPARAM wParam, LPARAM lParam) {
        msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), msg, wParam, lParam);
    }
    // Asks the running library by sending it messages and watching for their effect. This leaves
    // traces: the account's subscription result is overwritten, and a ring manager that already
    // existed is released at the end.
    Snapshot Look() {
        Snapshot now;
        now.watchdog = msgGetThreadByName(WATCHDOG_THREAD_NAME) != nullptr;
        // The feature synchronisation records the server's subscription answer.
        m_pAccount->SetSyncSubscribeResult(false);
        // The result was set to false just before, so a true afterwards can only come from the
        // library's own handler.
        SendToGui(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT, 0, 1);
        now.featureSync = m_pAccount->GetSyncSubscribeResult();
        now.statusList = CStatusManager::PeekInstance() != nullptr;
        now.contactImages = CContactImageManager::HasInstance();
        now.programKeys = CProgrammableKeyManager::HasInstance();
        // A ring section change reaches the library's handler when it listens.
        bool ringBefore = CRingFileManager::HasInstance();
        SendToGui(BROAD_MSG_CONFIG_CHANGE, ST_RING, 0);
        // A ring manager that was there beforehand would prove nothing, hence the check of the
        // earlier state.
        now.configHandler = !ringBefore && CRingFileManager::HasInstance();
        // Removes what the probe created, so that a later Look starts without a ring manager
        // again.
        CRingFileManager::ReleaseInstance();
        return now;
    }
    // Returns the steps logged by one entry function, in order. The 2 covers the colon and the
    // space: "Sundry_Init: divert\n" becomes "divert\n", with the line end kept, so expected
    // values need it too.
    static std::vector<std::string> Steps(const std::string& entry) {
        std::vector<std::string> steps;
        for (const applog::Line& line : applog::captured())
            if (line.module == 22 && line.text.compare(0, entry.size() + 2, entry + ": ") == 0)
                steps.push_back(line.text.substr(entry.size() + 2));
        return steps;
    }
    // The URIs of the outgoing calls posted so far, oldest first as recorded. Going through
    // c_str() ends each one at its first null byte.
    static std::vector<std::string> Dialled() {
        std::vector<std::string> uris;
        for (const acctest::SipPost& post : acctest::sipClientPosts(SIP_CMD_CALL_OUT))
            uris.push_back(post.text().c_str());
        return uris;
    }

    CAccount* m_pAccount = nullptr;
    bool m_bStarted = false;
    bool m_bStopped = false;
};

TEST_F(SundryEntryTest, InitStartsTheForwardLibraryBetweenTheStatusListAndThePictures) {
    // DND on at start: the forward library's start-up adds status 2, which
    // needs the status list and shows where in the order the library ran.
    ASSERT_TRUE(configParser_SetConfigInt("DndStatus", 1));
    Start();
    std::vector<std::string> order;
    // Keeps just the lines that mark the order, as they were captured. The rfind from position 0
    // is a test for a prefix, because the text of the status follows the comma.
    for (const applog::Line& line : applog::captured()) {
        if (line.text == "Sundry_Init: status list\n" || line.text == "Sundry_Init: divert\n" ||
            line.text == "Sundry_Init: contact images\n" ||
            line.text == "CDNDMng::OnDNDDataChanged([1],[1],[255],[4369])\n" ||
            line.text.rfind("CStatusManager: add 2,", 0) == 0) {
            order.push_back(line.text);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Sundry_Init: status list\n", "Sundry_Init: divert\n",
                         "CDNDMng::OnDNDDataChanged([1],[1],[255],[4369])\n",
                         "CStatusManager: add 2, \n", "Sundry_Init: contact images\n"}));
    EXPECT_EQ(dnd_IsDNDOn(-1), 1);

    // Look comes after the order has been collected, because its messages run handlers of the
    // library.
    Snapshot after = Look();
    EXPECT_TRUE(after.watchdog && after.featureSync && after.statusList && after.contactImages &&
                after.programKeys && after.configHandler);
    // The handlers are registered last, when the managers that serve them have been started.
    EXPECT_EQ(Steps("Sundry_Init"),
              std::vector<std::string>({"watchdog thread\n", "feature sync\n", "status list\n",
                                        "divert\n", "contact images\n", "programmable keys\n",
                                        "handlers\n"}));
}

TEST_F(SundryEntryTest, InitLoadsTheFixedKeysAndStartsFeeding) {
    // The key file and the watchdog settings must be in place before Start, since Sundry_Init
    // already reads them.
    ASSERT_TRUE(CopyFixture("programkey/programkey.xml", File()));
    ASSERT_TRUE(configParser_SetConfigInt("EnableWatchDog", 1));
    ASSERT_TRUE(configParser_SetConfigInt("WatchDogTime", 10));
    Start();
    EXPECT_EQ(CProgrammableKeyManager::GetInstance()->GetRecord(0).m_strAction, "DND");
    // The sends before and after the clock step let the watchdog thread catch up, so its feeding
    // is set up before time moves and has happened before the calls are counted.
    msgSendMsgToThread(msgGetThreadByName(WATCHDOG_THREAD_NAME), 0x7F00, 0, 0);
    orl::advanceClock(1000);
    msgSendMsgToThread(msgGetThreadByName(WATCHDOG_THREAD_NAME), 0x7F00, 0, 0);
    // An ASSERT, since the next line reads element 0. One second gives one feeding, with the 10
    // from WatchDogTime as its interval.
    ASSERT_EQ(devtest::watchdogCalls().size(), 1u);
    EXPECT_EQ(devtest::watchdogCalls()[0].interval, 10);
}

TEST_F(SundryEntryTest, FinalReleasesInOrderAndKeepsTheFixedKeys) {
    Start();
    Stop();
    // The handlers go first, so no message can reach a manager that is being released, and the
    // watchdog thread goes last. The programmable keys have no step here, which is why their
    // manager still exists below.
    EXPECT_EQ(Steps("Sundry_Final"),
              std::vector<std::string>({"handlers\n", "feature sync\n", "contact images\n",
                                        "status list\n", "watchdog thread\n"}));
    EXPECT_EQ(CWatchDog::s_pWatchDog, nullptr);
    EXPECT_EQ(msgGetThreadByName(WATCHDOG_THREAD_NAME), nullptr);
    EXPECT_EQ(CStatusManager::PeekInstance(), nullptr);
    EXPECT_FALSE(CContactImageManager::HasInstance());
    EXPECT_TRUE(CProgrammableKeyManager::HasInstance());
}

TEST_F(SundryEntryTest, AfterFinalNoHandlerIsLeftToRecreateAManager) {
    Start();
    Stop();
    // None of the library's handlers is registered any more.
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                                   ProcessConfigChangeMSG));
    // Unregistering returns false when there was nothing to remove, so each of these calls tests
    // for one leftover handler.
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED,
                                                   ProcessAccountMSG));
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                                   CContactImageManager::OnMessage));
    EXPECT_FALSE(OrlMsgHandler_UnregisterMsgHandle(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT,
                                                   PHONE_MSG_FEATURE_SUBSCRIBE_RESULT,
                                                   NS_SUNDRY::ProcessFeatureSyncSIPMSG));
    EXPECT_FALSE(
        OrlMsgHandler_UnregisterMsgHandle(0x2001, 0x2005, CStatusManager::ProcessStatusMSG));
    // And what arrives later brings nothing back.
    ASSERT_TRUE(configParser_SetConfigInt("CallWaitingSwitch", 1));
    // With the switch and the code set, a feature section change dials while the library runs, as
    // BroadcastsReachTheirManagersWhileStarted shows. Without them the empty list of calls below
    // would prove nothing.
    ASSERT_TRUE(configParser_SetConfigString("CallWaitingOnCode", "*70"));
    for (int section : {ST_FEATURE, ST_FEATURE_KEY_SYNC, ST_RING, ST_WALLPAPER, ST_CONTACT_IMAGE})
        configtest::notifyChange(section);
    acctest::changeAccountState(0, LS_REGISTERED);
    msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), 0x2001, 0, 0);
    // The message above is only queued; without pumping, the checks below would run before any
    // leftover handler had its chance.
    orl::pumpUntilIdle();
    EXPECT_FALSE(CRingFileManager::HasInstance());
    EXPECT_FALSE(CWallpaperManager::HasInstance());
    EXPECT_FALSE(CContactImageManager::HasInstance());
    EXPECT_EQ(CStatusManager::PeekInstance(), nullptr);
    EXPECT_TRUE(Dialled().empty());
    // The same probe as in Look, this time expecting that the result stays false.
    m_pAccount->SetSyncSubscribeResult(false);
    SendToGui(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT, 0, 1);
    EXPECT_FALSE(m_pAccount->GetSyncSubscribeResult());
}

TEST_F(SundryEntryTest, BroadcastsReachTheirManagersWhileStarted) {
    Start();
    ASSERT_TRUE(configParser_SetConfigInt("CallWaitingSwitch", 1));
    ASSERT_TRUE(configParser_SetConfigString("CallWaitingOnCode", "*70"));
    configtest::notifyChange(ST_FEATURE);
    orl::pumpUntilIdle();
    EXPECT_EQ(Dialled(), std::vector<std::string>({"sip:*70@pbx.example.test"}));
    configtest::notifyChange(ST_WALLPAPER);
    orl::pumpUntilIdle();
    EXPECT_TRUE(CWallpaperManager::HasInstance());
    // An account that changes state gets the call-waiting code again.
    acctest::changeAccountState(0, LS_REGISTERED);
    orl::pumpUntilIdle();
    // One call from the section change and one from the account's new state; the wallpaper change
    // in between dials nothing.
    EXPECT_EQ(Dialled().size(), 2u);
}

TEST_F(SundryEntryTest, DispatchCreatesTheOwnerOfEachSection) {
    // Calls the dispatch function directly, without Start, so the managers found afterwards were
    // created by the dispatch itself.
    ORL_MsgQueueHelper::msgObject ring(BROAD_MSG_CONFIG_CHANGE, ST_RING, 0);
    EXPECT_EQ(ProcessConfigChangeMSG(ring), 0);
    EXPECT_TRUE(CRingFileManager::HasInstance());
    ORL_MsgQueueHelper::msgObject wallpaper(BROAD_MSG_CONFIG_CHANGE, ST_WALLPAPER, 0);
    EXPECT_EQ(ProcessConfigChangeMSG(wallpaper), 0);
    EXPECT_TRUE(CWallpaperManager::HasInstance());
    ORL_MsgQueueHelper::msgObject feature(BROAD_MSG_CONFIG_CHANGE, ST_FEATURE, 0);
    // The feature section is the one that returns 1; the other sections tried in this test return
    // 0.
    EXPECT_EQ(ProcessConfigChangeMSG(feature), 1);
    // The contact pictures follow their section themselves; others are not ours.
    for (WPARAM other :
         {static_cast<WPARAM>(ST_CONTACT_IMAGE), static_cast<WPARAM>(12), static_cast<WPARAM>(0)}) {
        ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, other, 0);
        EXPECT_EQ(ProcessConfigChangeMSG(msg), 0);
    }
    EXPECT_FALSE(CContactImageManager::HasInstance());
    // Switching the feature synchronisation off forgets the subscriptions.
    m_pAccount->SetSyncSubscribeResult(true);
    // The subscription was set to true above, so the false below comes from the dispatch and not
    // from the account's starting state.
    ASSERT_TRUE(configParser_SetConfigInt("BroadsoftFeatureKeySync", 0));
    ORL_MsgQueueHelper::msgObject sync(BROAD_MSG_CONFIG_CHANGE, ST_FEATURE_KEY_SYNC, 0);
    EXPECT_EQ(ProcessConfigChangeMSG(sync), 0);
    EXPECT_FALSE(m_pAccount->GetSyncSubscribeResult());
    // Start was not called, so TearDown does not run Sundry_Final, and its own releases do not
    // include this manager.
    NS_SUNDRY::CFeatureSyncManager::ReleaseInstance();
}

}  // namespace
