// The phone-status list and the network signals that follow it.
#pragma once
#include <list>
#include <map>
#include <string>

#include "SundryStatus.h"
#include "orl_msg.h"

namespace NS_SUNDRY {

class CStatusManagerHelper;
template <class T>
class CSundryInstanceGuard;

class CStatusManager {
public:
    struct StatusConfigItem {
        int iGroup;
        int iInitPopupStatus;
        StatusConfigItem() { Reset(); }
        StatusConfigItem(int group, int popup) : iGroup(group), iInitPopupStatus(popup) {}
        void Reset() {
            iGroup = 0;
            iInitPopupStatus = 0;
        }
    };

    struct StatusItem {
        int iId;
        std::string strText;
        int iPopupStatus;
        StatusItem() { Reset(); }
        void Reset() {
            iId = 0;
            strText.clear();
            iPopupStatus = 0;
        }
    };

    static CStatusManager* GetInstance();
    static void ReleaseInstance();
    // The manager if it exists, without creating it.
    static CStatusManager* PeekInstance() { return m_pInst; }

    void AddStatus(int id, const std::string& text);
    void RemoveStatus(int id);
    void RefreshStatus(int id, const std::string& text);
    bool GetTopStateList(TopPhoneStateList* list) const;
    int GetPopupStatus(int id) const;
    void SetPopupStatus(int id, int state);
    void ClearPopupFlag(int id);
    void PopupStatus(int id);
    void ClickStatus(int id);
    void RefreshNetStatus();
    void TurnOff() { m_bBroadcast = false; }
    void TurnOn();

    const std::list<StatusItem>& GetStatusList() const { return m_listStatus; }

    static int ProcessStatusMSG(ORL_MsgQueueHelper::msgObject& msg);

private:
    friend class CSundryInstanceGuard<CStatusManager>;
    CStatusManager();
    ~CStatusManager();
    CStatusManager(const CStatusManager&) = delete;
    CStatusManager& operator=(const CStatusManager&) = delete;

    void MyInit();
    void MyFinal();
    void MyBroadcast();
    // The newest entry with exactly this id, or the list's end.
    std::list<StatusItem>::iterator MyFind(int id);
    std::list<StatusItem>::const_iterator MyFind(int id) const;
    // Removes the newest entry of the id's group; false when the id has no row.
    bool MyRemoveGroup(int id);
    void MyNetworkSignals(bool raise);
    void MyOnNetworkStatus(UINT message);
    void MyOnIPConflict(WPARAM wParam, LPARAM lParam);

    static CStatusManager* m_pInst;

    std::map<int, StatusConfigItem> m_mapConfig;
    std::list<StatusItem> m_listStatus;
    bool m_bBroadcast;
    CStatusManagerHelper* m_pHelper;
};

}  // namespace NS_SUNDRY
