#include "LocalSearchQueue.h"

#include <algorithm>

#include "ContactGeneralSearchHelper.h"
#include "DirectoryLog.h"
#include "LocalContactSearchAction.h"

namespace NS_DIRECTORY {

CLocalSearchQueue::CLocalSearchQueue(CLocalContactSearchAction* action)
    : m_pAction(action), m_bRunning(false), m_bDelivering(false), m_bHasPending(false) {}

CLocalSearchQueue::~CLocalSearchQueue() {}

void CLocalSearchQueue::MyAddReceiver(std::vector<NS_TA::CTaskActionCallbackBase*>& receivers,
                                      NS_TA::CTaskActionCallbackBase* receiver) {
    if (!receiver) return;
    if (std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
        receivers.push_back(receiver);
}

bool CLocalSearchQueue::Start(const Request& request, NS_TA::CTaskActionCallbackBase* receiver) {
    if (!m_pAction) return false;
    if (IsBusy()) {
        m_pending = request;
        m_bHasPending = true;
        MyAddReceiver(m_vecPendingReceivers, receiver);
        return true;
    }
    if (!MyRun(request)) return false;
    m_vecReceivers.clear();
    MyAddReceiver(m_vecReceivers, receiver);
    return true;
}

bool CLocalSearchQueue::MyRun(const Request& request) {
    m_pAction->SetSync(false);
    m_pAction->SetRead(true);
    m_pAction->SetCallback(this);
    m_pAction->SetSearchString(request.m_strKey);
    m_pAction->SetShowMutlNumber(request.m_bShowMultiNumber);
    m_pAction->SetSearchGroupId(request.m_iGroupId);
    m_pAction->SetSearchBeginIndex(request.m_iBeginIndex);
    m_pAction->SetSearchCount(request.m_iCount);
    m_bRunning = true;
    if (!TaskAction_ExecAction(m_pAction)) {
        m_bRunning = false;
        DIR_LOG_ERROR("Local contact: the search could not be started\n");
        return false;
    }
    return true;
}

void CLocalSearchQueue::Cancel(NS_TA::CTaskActionCallbackBase* receiver) {
    std::replace(m_vecReceivers.begin(), m_vecReceivers.end(), receiver,
                 static_cast<NS_TA::CTaskActionCallbackBase*>(nullptr));
    m_vecPendingReceivers.erase(
        std::remove(m_vecPendingReceivers.begin(), m_vecPendingReceivers.end(), receiver),
        m_vecPendingReceivers.end());
}

void CLocalSearchQueue::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    if (action != m_pAction) return;
    m_bRunning = false;
    ContactGeneralSearchItemListData* page = m_pAction->GetResultPage();
    if (page) {
        for (ContactGeneralItemData& row : page->m_listItems)
            CContactGeneralSearchHelper::CompleteRowMedia(&row);
    }
    // Receivers may ask for the next search from their callback; it waits
    // until every receiver of this answer has read the page.
    m_bDelivering = true;
    for (size_t i = 0; i < m_vecReceivers.size(); ++i) {
        NS_TA::CTaskActionCallbackBase* receiver = m_vecReceivers[i];
        if (receiver) receiver->OnTaskActionCallback(m_pAction);
    }
    m_bDelivering = false;
    m_vecReceivers.clear();

    if (!m_bHasPending) return;
    m_bHasPending = false;
    std::vector<NS_TA::CTaskActionCallbackBase*> receivers;
    receivers.swap(m_vecPendingReceivers);
    if (!receivers.empty() && MyRun(m_pending)) m_vecReceivers.swap(receivers);
}

}  // namespace NS_DIRECTORY
