// The task action that runs a remote phonebook search on the task-action
// worker, with the search helper that every such action shares.
#pragma once
#include <list>
#include <string>

#include "ContactRemoteItem.h"
#include "ContactRemoteSearchData.h"
#include "ContactRemoteSearchHelper.h"
#include "TaskAction.h"

namespace NS_DIRECTORY {

// Error types of the search action.
enum {
    REMOTE_SEARCH_NO_RESULT = 40,  // the action has no result record
    REMOTE_SEARCH_NO_WRITE = 46,   // the action cannot write
};

class CContactRemoteSearchAction : public NS_TA::CTaskAction {
public:
    CContactRemoteSearchAction();
    ~CContactRemoteSearchAction() override;

    void SetUrl(const std::string& url) {
        if (m_strUrl != url) m_strUrl = url;
    }
    std::string GetUrl() const { return m_strUrl; }
    void SetKey(const std::string& key);
    std::string GetKey() const;
    void SetFromIndex(int from);
    int GetFromIndex() const;
    void SetCountToGet(int count);
    int GetCountToGet() const;
    void SetTotalCount(int total);
    int GetTotalCount() const;
    void SetSearchLocal(bool local) { m_bSearchLocal = local; }
    bool IsSearchLocal() const { return m_bSearchLocal; }

    std::list<RemoteSearchItemData> GetResultList() const;
    RemoteSearchListData GetResultListData() const;
    void SetResultList(const std::list<RemoteSearchItemData>& hits);
    // Null only when the action could not make its result record.
    const RemoteSearchListData* GetResultRecord() const { return m_pResult; }

    // Worker thread: Read() for a read action, else Write().
    bool Exec() override;
    bool Read();
    bool Write();

    // Shared by every search action; its lock serialises them.
    static CContactRemoteSearchHelper staSearchHelper;

private:
    CContactRemoteSearchAction(const CContactRemoteSearchAction&) = delete;
    CContactRemoteSearchAction& operator=(const CContactRemoteSearchAction&) = delete;

    std::string m_strUrl;
    bool m_bSearchLocal;
    RemoteSearchListData* m_pResult;
};

// A hit from a menu (type 1) or a unit (type 2, with its numbers); false,
// writing nothing, when either pointer is null.
bool CRM2RSID(RemoteSearchItemData* hit, const ContactRemoteMenu* menu);
bool CRU2RSID(RemoteSearchItemData* hit, ContactRemoteUnit* unit);

}  // namespace NS_DIRECTORY

// Creates a search action holding one reference; releases one reference
// (null is ignored).
NS_DIRECTORY::CContactRemoteSearchAction* TaskAction_CreateRemoteContactSearchAction();
void TaskAction_DestroyRemoteContactSearchAction(NS_DIRECTORY::CContactRemoteSearchAction* action);
