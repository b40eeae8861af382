#include "LedgerModel.h"

#include <new>

#include "LedgerFile.h"
#include "LedgerLog.h"
#include "LedgerSearchHelper.h"

namespace NS_LEDGER {

CLedgerModel* CLedgerModel::s_pInstance = nullptr;

void CLedgerModel::ItemData::Reset() {
    m_strLocalSipName.clear();
    m_strLocalSipServer.clear();
    m_strRemoteDisplayName.clear();
    m_strRemoteSipName.clear();
    m_strRemoteSipServer.clear();
    m_strForwardToNumber.clear();
    m_strForwardToServer.clear();
    m_strForwardToName.clear();
    m_strSearchKey.clear();
    m_iType = 0;
    m_tBornTick = 0;
    m_iDuration = 0;
    m_bNew = false;
}

CLedgerModel* CLedgerModel::GetInstance() {
    if (!s_pInstance) s_pInstance = new (std::nothrow) CLedgerModel();
    return s_pInstance;
}

CLedgerModel* CLedgerModel::PeekInstance() { return s_pInstance; }

void CLedgerModel::ReleaseInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

CLedgerModel::CLedgerModel() : m_nNewMissed(0), m_nNewForwarded(0), m_bDirty(false) {
    MyInit();
    OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &CLedgerModel::OnTimerMessage);
}

CLedgerModel::~CLedgerModel() {
    OrlMsgHandler_UnregisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &CLedgerModel::OnTimerMessage);
    timerKillThreadTimer(LEDGER_SAVE_TIMER);
    MyFinal();
}

void CLedgerModel::MyInit() {
    if (!m_pSearchHelper) m_pSearchHelper.reset(new CLedgerSearchHelper(m_listItems));
    MyLoadDataFromFile();
}

void CLedgerModel::MyFinal() {
    if (m_pSearchHelper) m_pSearchHelper->ResetKey();
    m_listItems.clear();
}

int CLedgerModel::OnTimerMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.wParam != LEDGER_SAVE_TIMER || !s_pInstance) return 0;
    s_pInstance->SaveToFile();
    return 0;
}

bool CLedgerModel::MyInList(const ItemData& item, int type) {
    return type == LEDGER_TYPE_ALL || item.m_iType == type;
}

// The list stays at most 100 calls of a type: the oldest of the type give
// way. Equal times keep their arrival order.
int CLedgerModel::MyInsertLog(const ItemData& item, bool markDirty) {
    std::unique_ptr<ItemData> copy(new (std::nothrow) ItemData(item));
    if (!copy) return -1;
    int sameType = 0;
    ItemList::iterator insertAt = m_listItems.end();
    bool found = false;
    for (ItemList::iterator it = m_listItems.begin(); it != m_listItems.end();) {
        if ((*it)->m_iType == item.m_iType && ++sameType >= LEDGER_MAX_PER_TYPE) {
            it = MyEraseItem(it);
            continue;
        }
        if (!found && (*it)->m_tBornTick < item.m_tBornTick) {
            insertAt = it;
            found = true;
        }
        ++it;
    }
    m_listItems.insert(insertAt, std::move(copy));
    if (markDirty) MySetDirty(true);
    return 0;
}

CLedgerModel::ItemList::iterator CLedgerModel::MyEraseItem(ItemList::iterator it) {
    const ItemData& item = **it;
    if (item.m_bNew && item.m_iType == LEDGER_TYPE_MISSED) MyAddMissedCall(-1);
    if (item.m_bNew && item.m_iType == LEDGER_TYPE_FORWARDED) MyAddForwardedCall(-1);
    return m_listItems.erase(it);
}

// The file is written a few seconds after the first unsaved change, so a
// burst of changes (a call ending, a list being cleared) writes it once.
void CLedgerModel::MySetDirty(bool dirty) {
    if (dirty && m_pSearchHelper) {
        m_pSearchHelper->ResetKey();
        m_pSearchHelper->PrepareIndex();
    }
    if (dirty == m_bDirty) return;
    m_bDirty = dirty;
    if (dirty) timerSetThreadTimer(LEDGER_SAVE_TIMER, LEDGER_SAVE_DELAY_MS);
}

// Also what the phone shell calls on its way out, so the last calls before a
// shut-down are kept.
bool CLedgerModel::SaveToFile() {
    if (!m_bDirty) return false;
    if (!LedgerFile::Save(LedgerFile::kPath, m_listItems)) {
        // The timer keeps running: it tries again, and so does the next save.
        LEDGER_LOG_ERROR("Call log: fail to save [%s], kept for the next try.\n",
                         LedgerFile::kPath);
        timerSetThreadTimer(LEDGER_SAVE_TIMER, LEDGER_SAVE_DELAY_MS);
        return false;
    }
    timerKillThreadTimer(LEDGER_SAVE_TIMER);
    LEDGER_LOG_INFO("Call log: save call log file end.\n");
    m_bDirty = false;
    return true;
}

bool CLedgerModel::MyLoadDataFromFile() {
    std::list<ItemData> items;
    if (!LedgerFile::Load(LedgerFile::kPath, items)) return false;
    bool ok = true;
    for (const ItemData& item : items)
        if (MyInsertLog(item, false) != 0) ok = false;
    return ok;
}

}  // namespace NS_LEDGER
