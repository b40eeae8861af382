// The task action that runs a local contact search in the task-action worker.
#pragma once
#include <string>

#include "ContactGeneralData.h"
#include "TaskAction.h"

namespace NS_DIRECTORY {

class CContactGeneralSearchHelper;

class CLocalContactSearchAction : public NS_TA::CTaskAction {
public:
    CLocalContactSearchAction();
    ~CLocalContactSearchAction() override;

    bool Exec() override;
    bool Read();
    bool Write();
    void ResetKey();

    void SetSearchString(const std::string& key) {
        if (m_strSearch != key) m_strSearch = key;
    }
    std::string GetSearchString() const { return m_strSearch; }
    void SetSearchGroupId(int id) {
        if (m_iGroupId != id) m_iGroupId = id;
    }
    int GetSearchGroupId() const { return m_iGroupId; }
    void SetSearchBeginIndex(int begin) {
        if (m_iBeginIndex != begin) m_iBeginIndex = begin;
    }
    int GetSearchBeginIndex() const { return m_iBeginIndex; }
    void SetSearchCount(int count) {
        if (m_iCount != count) m_iCount = count;
    }
    int GetSearchCount() const { return m_iCount; }
    void SetShowMutlNumber(bool show) {
        if (m_bShowMultiNumber != show) m_bShowMultiNumber = show;
    }
    bool IsShowMutlNumber() const { return m_bShowMultiNumber; }

    // The page of the last search, for the receiver in its completion (on
    // the receiver's thread, which also runs the rows' media checks the
    // worker left).
    ContactGeneralSearchItemListData* GetResultPage() const;
    CContactGeneralSearchHelper* GetSearchHelper() const { return m_pHelper; }

protected:
    // An action that searches with a helper it does not own (null helper).
    struct NoOwnHelper {};
    explicit CLocalContactSearchAction(NoOwnHelper);
    // Read() with the given helper.
    bool MyReadWith(CContactGeneralSearchHelper* helper);

private:
    CLocalContactSearchAction(const CLocalContactSearchAction&) = delete;
    CLocalContactSearchAction& operator=(const CLocalContactSearchAction&) = delete;

    CContactGeneralSearchHelper* m_pHelper;
    ContactGeneralSearchItemListData* m_pPage;
    std::string m_strSearch;
    int m_iGroupId;
    int m_iBeginIndex;
    int m_iCount;
    bool m_bShowMultiNumber;
    mutable bool m_bMediaPending;
};

}  // namespace NS_DIRECTORY

// Created holding one reference; destroyed by releasing it (null ignored).
NS_DIRECTORY::CLocalContactSearchAction* TaskAction_CreateLocalContactSearchAction();
void TaskAction_DestroyLocalContactSearchAction(NS_DIRECTORY::CLocalContactSearchAction* action);
