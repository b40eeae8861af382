// Status-list tests: a private root, the GUI thread, healthy network, the
// UI, device and key stand-ins reset, the real lamp and backlight libraries.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackLight.h"
#include "BackLightManager.h"
#include "EventSlot.h"
#include "Glowbar.h"
#include "PhoneTempRoot.h"
#include "SundryStatus.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "src/StatusManager.h"
#include "ui_testing.h"

class StatusTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        devtest::reset();
        uitest::reset();
        applog::startCapture();
        // The lamps take events once started; the shell-order test starts
        // them itself, after the status list.
        if (StartLampsFirst()) glowbar::glowbar_Init();
    }
    virtual bool StartLampsFirst() const { return true; }
    void TearDown() override {
        NS_SUNDRY::CStatusManager::ReleaseInstance();
        applog::stopCapture();
        orl::resetForTest();
    }

    // The manager created, broadcasting, and nothing recorded yet.
    static void StartOn() {
        Sundry_TurnOffStatusMgr();
        Sundry_TurnOnStatusMgr();
        orl::clearNotifications();
    }
    static int Broadcasts() {
        int n = 0;
        for (const orl::AppNotification& note : orl::notifications()) {
            EXPECT_EQ(note.msg, static_cast<UINT>(PHONESTATE_TOP_LIST_CHANGED));
            EXPECT_EQ(note.wParam, 0u);
            EXPECT_EQ(note.lParam, 0);
            EXPECT_TRUE(note.data.empty());
            ++n;
        }
        return n;
    }
    struct Entry {
        int id;
        std::string text;
        int popup;
        bool operator==(const Entry& o) const {
            return id == o.id && text == o.text && popup == o.popup;
        }
    };
    // What the UI reads, newest first.
    static std::vector<Entry> Top(int wanted = 20) {
        TopPhoneStateList list;
        list.iWanted = wanted;
        EXPECT_TRUE(Sundry_GetTopStateList(&list));
        std::vector<Entry> entries;
        for (const PhoneStateData& data : list.data)
            if (data.iId != 0) entries.push_back({data.iId, data.strText, data.iPopupStatus});
        return entries;
    }
    static void Post(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), msg, wParam, lParam);
        orl::pumpUntilIdle();
    }
    // Whether lamp event 7 is asserted (it sits in the event list of its lamp).
    static bool NetworkLampOn() {
        for (glowbar::tLightInfo* info : glowbar::CEventSlot::m_vLightInfo)
            for (const glowbar::tAttrStruct& event : info->events)
                if (event.type == glowbar::LAMP_EVENT_ABNORMALNETWORK) return true;
        return false;
    }
    static bool NetworkBacklightOn() {
        BackLightManager* manager = BackLightManager::GetInstance();
        return manager->FindItemByType(BACK_LIGHT_NETWORK) != manager->GetActiveEvents().end();
    }
    static bool Logged(int module, const std::string& text) {
        return applog::capturedContains(module, text);
    }

    PhoneTempRoot m_root;
};
