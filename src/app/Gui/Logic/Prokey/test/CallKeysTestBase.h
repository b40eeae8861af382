// Call keys loaded from a line-key file, with accounts and sessions of the
// stand-ins.
#pragma once
#include "ProkeyCallKeys.h"
#include "ProkeyTestBase.h"
#include "orl_msg.h"
#include "talkKeyCalls.h"

// Holds one line-key module of its own, loaded straight from a file, so key tests need no manager
// around them.
class CallKeysTest : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        // Key timers reach the keys through their module, as the manager
        // hands them on.
        s_module = &m_module;
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &OnTimerMsg);
    }
    void TearDown() override {
        // The keys go while the base's set-up still stands, and the pointer is reset before the
        // base is torn down, so a late timer message finds null and is answered with 0.
        m_module.Clear();
        s_module = nullptr;
        ProkeyTestBase::TearDown();
    }
    static int OnTimerMsg(ORL_MsgQueueHelper::msgObject& msg) {
        return s_module != nullptr && s_module->OnTimer(msg.wParam) ? 1 : 0;
    }
    // Static because the message handler is a plain function and has no fixture object to work on.
    static inline CProkeyModule* s_module = nullptr;
    // Loads one key per item; items are the text inside <item .../>.
    void Load(const std::vector<std::string>& items) {
        WriteKeys("/config/data/linekey.xml", items);
        m_module.LoadFromFile("/config/data/linekey.xml");
        // Loading may itself draw keys or touch sessions; clearing afterwards leaves the tests
        // only the calls they cause themselves.
        keyuitest::clear();
        talktest::resetSessions();
    }
    // The data is pasted in unescaped, so callers bring their own quotes: type 10 with value="700"
    // gives <item type="10"><itemdata value="700"/></item>.
    static std::string Item(int type, const std::string& data) {
        return "<item type=\"" + std::to_string(type) + "\"><itemdata " + data + "/></item>";
    }
    // Gives null when the index holds a key of another class, so a wrong type number in the file
    // shows up at the caller.
    template <class Key>
    Key* KeyAt(int index) {
        return dynamic_cast<Key*>(m_module.GetProkey(index, false));
    }
    // The label follows from the id, so account 1 is labelled "Acc1". The BLA type is written on
    // the finished account, after it has been added.
    static CAccount* Account(int id, int state, int blaType = 0) {
        acctest::AccountSetup setup;
        setup.id = id;
        setup.state = state;
        setup.label = "Acc" + std::to_string(id);
        CAccount* account = acctest::addAccount(setup);
        account->m_nBLAType = blaType;
        return account;
    }
    static std::string Number(CProkeyBindSession* key) {
        return static_cast<const char*>(key->GetCallOutNumber());
    }
    // Keeps the order of the calls, so comparing the whole list also rules out extra calls before,
    // between or after the expected ones.
    static std::vector<std::string> SessionNames() {
        std::vector<std::string> out;
        for (const talktest::SessionCall& call : talktest::sessionCalls()) out.push_back(call.fn);
        return out;
    }
    static ProkeyLogicData Record(CProkey* key) {
        ProkeyLogicData record;
        key->GetDataForUI(&record);
        return record;
    }

    CProkeyModule m_module{PMT_LINE_KEY, -1};
};
