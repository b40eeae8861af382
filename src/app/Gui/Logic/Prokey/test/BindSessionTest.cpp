// Session-bound keys: the status list, placing calls, unbinding, and
// answering a monitored ringing call.
#include "ProkeyTestBase.h"
#include "TestKeys.h"

namespace {

const char* const kLineKeys = "/config/data/linekey.xml";

// Key 0 is of type 16 and key 1 of type 13. They differ in who controls the LED, which the unbind
// test needs. The module is the fixture's own, loaded straight from the file.
class BindSession : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        WriteKeys(kLineKeys, {"<item type=\"16\"><itemdata value=\"2001\" line=\"1\"/></item>",
                              "<item type=\"13\"><itemdata value=\"2002\" line=\"1\"/></item>"});
        m_module.LoadFromFile(kLineKeys);
        // Loading may already have touched the keys, and the unbind test expects an empty call log
        // at its start.
        keyuitest::clear();
    }
    void TearDown() override {
        // The keys are removed while the base fixture is still set up, so the base TearDown has to
        // come second.
        m_module.Clear();
        ProkeyTestBase::TearDown();
    }
    CTestBLFKey* Key(int i = 0) { return dynamic_cast<CTestBLFKey*>(m_module.GetProkey(i, false)); }
    // Copies the values in list order, so the tests check the position of a value as well as its
    // presence.
    static std::vector<int> List(const CProkeyBindSession& key) {
        std::vector<int> out;
        const ZQList<int>& list = key.GetLineStatusList();
        for (ZQList<int>::_inner_node* n = list.begin(); n != list.end(); n = n->next)
            out.push_back(n->value);
        return out;
    }
    // Gives the names of the session calls in the order they were made, so a comparison also fails
    // on a wrong order or an extra call.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const talktest::SessionCall& call : talktest::sessionCalls()) out.push_back(call.fn);
        return out;
    }
    static bool ReturnedToIdle() {
        for (const std::string& call : uitest::calls())
            if (call.find("UIManager_ReturnToIdle") != std::string::npos) return true;
        return false;
    }

    // Declared before the module, so it is built first and destroyed last: the registration
    // outlives the keys in the module.
    CTestKeyRegistration m_classes;
    CProkeyModule m_module{PMT_LINE_KEY, -1};
};

TEST_F(BindSession, TalkStatusKeepsOneValuePerRange) {
    CTestBLFKey& key = *Key();
    // The talk statuses share the range 39 to 47, whose first value is special. While a range
    // holds its first value, the next status only clears it and is not stored itself. That is why
    // 45 has to be set twice below.
    key.SetTalkStatus(39);
    EXPECT_EQ(List(key), (std::vector<int>{39}));
    key.SetTalkStatus(45);  // the range held its first value: cleared
    EXPECT_EQ(List(key), (std::vector<int>{}));
    key.SetTalkStatus(45);
    EXPECT_EQ(List(key), (std::vector<int>{45}));
    // The held 45 is not the first value of the range, so 41 takes its place directly.
    key.SetTalkStatus(41);
    EXPECT_EQ(List(key), (std::vector<int>{41}));
    key.SetLineStatus(12, 10, 20);  // another range: its own value
    EXPECT_EQ(List(key), (std::vector<int>{41, 12}));
    // The new value replaces the old one where it stands, so the order of the ranges in the list
    // does not change.
    key.SetLineStatus(15, 10, 20);
    EXPECT_EQ(List(key), (std::vector<int>{41, 15}));
    key.SetLineStatus(10, 10, 20);  // replaced by the range's first value
    EXPECT_EQ(List(key), (std::vector<int>{41, 10}));
    key.SetLineStatus(15, 10, 20);  // which the next status clears
    EXPECT_EQ(List(key), (std::vector<int>{41}));
    key.SetLineStatus(15, 10, 20);
    // The upper bound belongs to the range too: 47 replaces 41 and keeps the front position, ahead
    // of 15.
    key.SetTalkStatus(47);
    EXPECT_EQ(List(key), (std::vector<int>{47, 15}));
    key.RemoveLineStatus(39, 47);
    EXPECT_EQ(List(key), (std::vector<int>{15}));
    // Removing from a range that holds no value changes nothing, and values of other ranges are
    // not touched.
    key.RemoveLineStatus(39, 47);
    EXPECT_EQ(List(key), (std::vector<int>{15}));
}

TEST_F(BindSession, NoFocusedCallPlacesANewCall) {
    EXPECT_TRUE(Key()->CallOutByProkey());
    std::vector<talktest::SessionCall> calls = talktest::sessionCalls();
    ASSERT_EQ(Names(), (std::vector<std::string>{"talkLogic_CallOut", "UpdateWnd"}));
    // The recorded pointer is untyped, so the key must first be cast to the same base class. With
    // several bases, the base part may lie at another address than the whole object.
    EXPECT_EQ(calls[0].key, static_cast<const void*>(static_cast<CProkeyBindSession*>(Key())));
    EXPECT_EQ(calls[1].arg, 0);
    EXPECT_TRUE(ReturnedToIdle());
}

TEST_F(BindSession, AHiddenSessionCountsAsNone) {
    CSingleSession hidden;
    // A hidden session is passed over even though it has the focus, so the key takes the same path
    // as with no call at all.
    hidden.m_bHide = true;
    talktest::setFocusedSession(&hidden);
    // If placing the call fails, the result is false and neither the window update nor the return
    // to idle follows.
    talktest::setKeyCallOutResult(false);
    EXPECT_FALSE(Key()->CallOutByProkey());
    EXPECT_EQ(Names(), (std::vector<std::string>{"talkLogic_CallOut"}));
    EXPECT_FALSE(ReturnedToIdle());
}

TEST_F(BindSession, UnboundKeyDuringACallAsksTheFocusedSession) {
    CSingleSession focused;
    talktest::setFocusedSession(&focused);
    EXPECT_TRUE(Key()->CallOutByProkey());
    EXPECT_EQ(Names(), (std::vector<std::string>{"CallOutByUnboundProkey", "UpdateWnd"}));
    // The press goes to the session that has the focus; no separate new call is placed through
    // talkLogic_CallOut.
    EXPECT_EQ(talktest::sessionCalls()[0].target, static_cast<const void*>(&focused));
}

TEST_F(BindSession, NoNewCallAllowedReturnsFalseWithoutTouchingTheUI) {
    CSingleSession focused;
    talktest::setFocusedSession(&focused);
    // This check comes before the focused session is asked, so the list of session calls stays
    // empty.
    talktest::setAllowCreateNewCall(false);
    EXPECT_FALSE(Key()->CallOutByProkey());
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(ReturnedToIdle());
}

TEST_F(BindSession, BoundToTheFocusedSession) {
    CSingleSession focused;
    talktest::setFocusedSession(&focused);
    talktest::bindProkey(Key(), &focused);
    // With this set, the press succeeds but leaves the screen alone: there is no UpdateWnd and no
    // return to idle, unlike in the other successful cases.
    focused.m_bClearRefresh = true;  // the session redraws itself
    EXPECT_TRUE(Key()->CallOutByProkey());
    EXPECT_EQ(Names(), (std::vector<std::string>{"CallOutByFocusedProkey"}));
    EXPECT_FALSE(ReturnedToIdle());
}

TEST_F(BindSession, BoundToAnotherSessionSwitchesFirst) {
    CSingleSession focused;
    CSingleSession other;
    talktest::setFocusedSession(&focused);
    talktest::bindProkey(Key(), &other);
    EXPECT_TRUE(Key()->CallOutByProkey());
    // The preparation has to come before the call-out, while the old session still has the focus.
    // The call-out itself then goes to the bound session and not to the focused one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProcessBeforeSwitchSession",
                                                 "CallOutBySwitchProkey", "UpdateWnd"}));
    EXPECT_EQ(talktest::sessionCalls()[1].target, static_cast<const void*>(&other));
    other.m_bCallOutResult = false;
    // Empties the call log and also drops the focus, which is why the focus is set again. The
    // binding of the key outlasts this, since the same switch path runs once more.
    talktest::resetSessions();
    talktest::setFocusedSession(&focused);
    EXPECT_FALSE(Key()->CallOutByProkey());
    // The preparation has already happened when the call-out fails; only the window update is left
    // out.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"ProcessBeforeSwitchSession", "CallOutBySwitchProkey"}));
}

TEST_F(BindSession, UnbindTurnsTheLedOffOnlyForKeysNotFollowingTheRemoteStatus) {
    Key(0)->ProcessUnbindProkey();  // BLF: the remote status owns the LED
    EXPECT_TRUE(keyuitest::calls().empty());
    Key(1)->ProcessUnbindProkey();
    std::vector<keyuitest::Call> calls = keyuitest::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fn, "TurnOffLight");
    EXPECT_EQ(calls[0].keyIndex, 1);
    // The module was built with -1 as its expansion index, and the LED call passes that on
    // together with the key's position.
    EXPECT_EQ(calls[0].expIndex, -1);
}

TEST_F(BindSession, BLFPressAnswersTheMonitoredRingingCall) {
    CTestBLFKey& key = *Key();
    // Naming the class in the call bypasses any override in the test key, so the code of
    // CProkeyBLFBase itself runs.
    EXPECT_FALSE(key.CProkeyBLFBase::OnKeyPress()) << "no focused call";
    CSingleSession session;
    CTalkRoutine talking;
    session.m_pRoutine = &talking;
    talktest::setFocusedSession(&session);
    EXPECT_FALSE(key.CProkeyBLFBase::OnKeyPress()) << "not ringing";
    CRingingRoutine ringing;
    // Ringing alone is not enough: if the routine turns the press down, the key reports false and
    // the screen stays as it is.
    ringing.m_bProcessBLFResult = false;
    session.m_pRoutine = &ringing;
    EXPECT_FALSE(key.CProkeyBLFBase::OnKeyPress());
    EXPECT_FALSE(ReturnedToIdle());
    ringing.m_bProcessBLFResult = true;
    // Clears the entry left by the refused attempt, so the list below shows only the accepted one.
    // The focus is lost with it and is set again.
    talktest::resetSessions();
    talktest::setFocusedSession(&session);
    EXPECT_TRUE(key.CProkeyBLFBase::OnKeyPress());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProcessBLF", "UpdateWnd"}));
    EXPECT_EQ(talktest::sessionCalls()[0].key,
              static_cast<const void*>(static_cast<CProkeyBLFBase*>(&key)));
    EXPECT_TRUE(ReturnedToIdle());
    // The key needs a CSingleSession to reach a routine, so a session of the plain base type is
    // refused and not cast blindly.
    CBaseSession plain;
    talktest::setFocusedSession(&plain);
    EXPECT_FALSE(key.CProkeyBLFBase::OnKeyPress()) << "not a single-call session";
}

TEST_F(BindSession, TheCallOutRecordStartsWithItsDefaults) {
    // The key has placed no call yet, so these are the starting values. For the two pickup fields
    // that is -1, not 0.
    CallOut_Param& param = Key()->GetCallOutParam();
    EXPECT_EQ(param.m_nDialogPickupKey, -1);
    EXPECT_FALSE(param.m_bIntercom);
    EXPECT_EQ(param.m_nPickUp, -1);
    EXPECT_TRUE(param.m_bFlag);
}

TEST_F(BindSession, InitWithoutModuleIsRefused) {
    // A key created by hand belongs to no module. The null pointer is logged and refused, and the
    // expansion index can still be asked for and gives -1.
    CTestBLFKey key;
    EXPECT_FALSE(key.InitProkey(0, nullptr));
    EXPECT_TRUE(applog::capturedContains(0, "Prokey.cpp:82: check failed: pModule != NULL"));
    EXPECT_EQ(key.GetEXPModuleIndex(), -1);
}

}  // namespace
