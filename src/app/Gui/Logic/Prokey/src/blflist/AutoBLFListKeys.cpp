// The automatic BLF-list keys on the key modules: members placed on free
// keys, BLF-list keys reset, each key file edited under the lock "ProkeyFile"
// and mirrored into its ini file; a rewrite whose lock did not come in time is
// put off to the retry timer.
#include <algorithm>
#include <string>
#include <vector>

#include "AccountManager.h"
#include "AutoBLFList.h"
#include "BLFListParse.h"
#include "Prokey.h"
#include "ProkeyApi.h"
#include "ProkeyBLFBase.h"
#include "ProkeyClassOps.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "configParser.h"
#include "orl_msg.h"
#include "src/ProkeyLog.h"
#include "talkLogic.h"

namespace {

const char* const kNodeItem = "item";
const char* const kNodeItemData = "itemdata";

pugi::xml_node itemDataOf(pugi::xml_node item) {
    pugi::xml_node data = item.child(kNodeItemData);
    return data ? data : item.append_child(kNodeItemData);
}

std::string decimal(int value) { return std::to_string(value); }

// A key the automatic list may take: none at all, N/A, a BLF-list key, or a
// line key whose account cannot be used.
bool isFree(CProkey* key) {
    if (key == nullptr) return true;
    const int type = key->GetProkeyType();
    if (type == PT_NA || type == PT_BLF_LIST) return true;
    if (type != PT_LINE) return false;
    CProkeyBindSession* line = dynamic_cast<CProkeyBindSession*>(key);
    if (line == nullptr) return true;
    CAccount* account =
        CAccountManager::GetInstance()->GetAccountByAccountId(line->GetRealAccount());
    return account == nullptr || !account->IsAccountUsable();
}

// Whether a BLF-list key shows the member already, as the placement would
// leave it.
bool shows(CProkey* key, const BLF_DATE& member, int line, const CProkeyModule& module, int i) {
    if (key == nullptr || key->GetProkeyType() != PT_BLF_LIST) return false;
    CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key);
    return blf != nullptr && blf->GetLineID() == line && blf->GetExtension() == member.extension &&
           key->GetValue() == member.number && key->GetLabel() == member.name &&
           key->GetMouleType() == module.GetModuleType() && key->GetProkeyID() == i &&
           blf->GetRemoteStatus() == member.status;
}

ProkeyLogicData keyRecord(const CProkeyModule& module, int i, Prokey_Type type, int line) {
    ProkeyLogicData record;
    record.eType = type;
    record.iLine = line;
    record.eModuleType = module.GetModuleType();
    record.keyInfo = PROKEYINFO(module.GetModuleType(), i, module.GetEXPModuleIndex());
    return record;
}

CProkeyModule* moduleOf(int type, int expIndex) {
    return GetProkeyManagerInstance()->GetProkeyModule(type, expIndex);
}

// What a BLF-list key at index i becomes when it is reset: its type, the line
// of its record and the line written into the key file.
struct ResetTarget {
    Prokey_Type type;
    int recordLine;
    int fileLine;
};

}  // namespace

// The members of all lines in order, from a given member on; the counter of
// the placement runs across modules, so each module starts where the last
// one stopped without walking the lists again for every key.
class CAutoBLFList::Cursor {
public:
    Cursor(Members* lines, int start) : m_pLines(lines), m_iLine(0) {
        m_it = m_pLines[0].begin();
        Skip();
        for (int n = 0; n < start && Get() != nullptr; ++n) Next();
    }
    BLF_DATE* Get() const { return m_iLine < kLineCount ? *m_it : nullptr; }
    int Line() const { return m_iLine; }
    void Next() {
        if (m_iLine >= kLineCount) return;
        ++m_it;
        Skip();
    }

private:
    void Skip() {
        while (m_iLine < kLineCount && m_it == m_pLines[m_iLine].end()) {
            if (++m_iLine < kLineCount) m_it = m_pLines[m_iLine].begin();
        }
    }

    Members* m_pLines;
    int m_iLine;
    Members::iterator m_it;
};

bool CAutoBLFList::LockFile(const CProkeyModule* module) {
    if (m_mutexFile.TryLock()) return true;
    const std::string path = module->GetFullPath();
    PROKEY_INFO("CAutoBLFList: waiting for ProkeyFile to edit %s\n", path.c_str());
    if (m_mutexFile.TimedLock(m_iLockWaitMs)) return true;
    PROKEY_WARN("CAutoBLFList: ProkeyFile not had in %d ms, the rewrite of %s is put off\n",
                m_iLockWaitMs, path.c_str());
    return false;
}

void CAutoBLFList::SaveAndMirror(CProkeyModule* module, const pugi::xml_document& doc) {
    if (!module->SaveDocument(doc)) return;
    GetProkeyManagerInstance()->CopyXMLConfigToINI(module->GetModuleType(),
                                                   module->GetEXPModuleIndex());
}

bool CAutoBLFList::AutoUpdateBLFList(CProkeyModule* module, int& counter) {
    if (module == nullptr || !Enabled()) return true;
    if (!LockFile(module)) return false;
    pugi::xml_document doc;
    if (module->LoadDocument(doc) && doc.document_element()) {
        Cursor cursor(m_listBlf, counter);
        bool changed = false;
        int i = 0;
        for (pugi::xml_node item = doc.document_element().child(kNodeItem);
             item && i < module->GetAllProkeyNum(); item = item.next_sibling(kNodeItem), ++i) {
            CProkey* key = module->GetProkey(i, true);
            if (!isFree(key)) continue;
            const BLF_DATE* member = cursor.Get();
            if (member == nullptr) break;
            const int line = cursor.Line();
            if (shows(key, *member, line, *module, i)) {
                PROKEY_INFO("BlfList:[%s] nochange\n", static_cast<const char*>(member->number));
                ++counter;
                cursor.Next();
                continue;
            }
            const ProkeyLogicData record = keyRecord(*module, i, PT_BLF_LIST, line);
            CProkey* fresh = module->ModifyProkey(record.keyInfo, record);
            // The next free key gets the same member.
            if (fresh == nullptr) continue;
            fresh->SetLabel(member->name);
            fresh->SetValue(member->number);
            if (CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(fresh))
                blf->SetExtension(member->extension);
            fresh->UpdateRemoteStatus(member->status);
            SetAttribute(item, "type", "39");
            SetAttribute(itemDataOf(item), "line", decimal(line).c_str());
            changed = true;
            ++counter;
            cursor.Next();
        }
        if (changed) SaveAndMirror(module, doc);
    }
    m_mutexFile.Unlock();
    return true;
}

bool CAutoBLFList::ResetModule(CProkeyModule* module, int lineKeys) {
    if (!LockFile(module)) return false;
    pugi::xml_document doc;
    if (module->LoadDocument(doc) && doc.document_element()) {
        bool changed = false;
        int i = 0;
        for (pugi::xml_node item = doc.document_element().child(kNodeItem);
             item && i < module->GetAllProkeyNum(); item = item.next_sibling(kNodeItem), ++i) {
            CProkey* key = module->GetProkey(i, true);
            if (key == nullptr || key->GetProkeyType() != PT_BLF_LIST) continue;
            // Line keys below the account count go back to their own line;
            // every other key becomes N/A.
            ResetTarget target{PT_NA, -1, i + 1};
            if (lineKeys >= 0)
                target = i < lineKeys ? ResetTarget{PT_LINE, i, i} : ResetTarget{PT_NA, -1, -1};
            const ProkeyLogicData record = keyRecord(*module, i, target.type, target.recordLine);
            CProkey* fresh = module->ModifyProkey(record.keyInfo, record);
            if (fresh == nullptr) continue;
            const ProkeyLineOps* line = Prokey_LineOpsOf(fresh);
            if (target.type == PT_LINE && line != nullptr && line->UpdateLineInfo != nullptr)
                line->UpdateLineInfo(fresh);
            else if (target.type != PT_LINE)
                fresh->UpdateStatus(0);
            SetAttribute(item, "type", decimal(target.type).c_str());
            pugi::xml_node data = itemDataOf(item);
            SetAttribute(data, "line", decimal(target.fileLine).c_str());
            SetAttribute(data, "value", "");
            SetAttribute(data, "label", "");
            changed = true;
        }
        if (changed) SaveAndMirror(module, doc);
    }
    m_mutexFile.Unlock();
    return true;
}

bool CAutoBLFList::ResetBlflistProkey(CProkeyModule* module, int force) {
    if ((force == 0 && !Enabled()) || module == nullptr) return true;
    return ResetModule(module, -1);
}

bool CAutoBLFList::ResetBlflistLineKey(int force) {
    CProkeyModule* module = moduleOf(PMT_LINE_KEY, -1);
    if ((force == 0 && !Enabled()) || module == nullptr) return true;
    return ResetModule(module, std::max(0, CAccountManager::GetInstance()->GetMaxAccountNum(true)));
}

bool CAutoBLFList::Unbound(int force) {
    if (!ResetBlflistLineKey(force)) return false;
    if (!ResetBlflistProkey(moduleOf(PMT_MEMORY_KEY, -1), force)) return false;
    const int modules = GetEXPHelperInstance()->GetEXPModuleNum();
    const PROKEY_MODULE_TYPE type = CEXPHelper::GetCurrentEXPType();
    for (int e = 0; e < modules; ++e)
        if (!ResetBlflistProkey(moduleOf(type, e), force)) return false;
    return true;
}

// The modules in the order the members fill them.
static std::vector<CProkeyModule*> placementOrder() {
    std::vector<CProkeyModule*> order;
    const int modules = GetEXPHelperInstance()->GetEXPModuleNum();
    const PROKEY_MODULE_TYPE type = CEXPHelper::GetCurrentEXPType();
    for (int e = 0; e < modules; ++e) order.push_back(moduleOf(type, e));
    if (configParser_GetConfigInt("AutoBlfListSequenceType") == 0) {
        order.insert(order.begin(), moduleOf(PMT_MEMORY_KEY, -1));
        order.insert(order.begin(), moduleOf(PMT_LINE_KEY, -1));
    } else {
        order.push_back(moduleOf(PMT_MEMORY_KEY, -1));
        order.push_back(moduleOf(PMT_LINE_KEY, -1));
    }
    return order;
}

bool CAutoBLFList::PlaceAll() {
    int counter = 0;
    for (CProkeyModule* module : placementOrder())
        if (module != nullptr && !AutoUpdateBLFList(module, counter)) return false;
    return true;
}

// Walks the keys as the reset and the placement after it would: the keys
// stay as they are only when every BLF-list key would get back the member it
// shows and no other free key would take one.
bool CAutoBLFList::IsPlacedAsIs() {
    if (!Enabled()) return false;
    const int lineKeys = std::max(0, CAccountManager::GetInstance()->GetMaxAccountNum(true));
    Cursor cursor(m_listBlf, 0);
    for (CProkeyModule* module : placementOrder()) {
        if (module == nullptr) continue;
        for (int i = 0; i < module->GetAllProkeyNum(); ++i) {
            CProkey* key = module->GetProkey(i, true);
            const BLF_DATE* member = cursor.Get();
            if (key == nullptr || key->GetProkeyType() != PT_BLF_LIST) {
                if (isFree(key) && member != nullptr) return false;
                continue;
            }
            // A BLF-list key below the account count goes back to its line
            // and is free after the reset only when that account cannot be
            // used.
            if (module->GetModuleType() == PMT_LINE_KEY && i < lineKeys) {
                CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(i);
                if (account != nullptr && account->IsAccountUsable()) return false;
            }
            if (member == nullptr || !shows(key, *member, cursor.Line(), *module, i)) return false;
            cursor.Next();
        }
    }
    return true;
}

// A pass that did not get the lock is run again whole by the retry timer:
// keys it placed already are found unchanged then, so nothing is done twice.
void CAutoBLFList::UnboundBLFlist(int force) {
    if (force == 0 && !Enabled()) return;
    if (Unbound(force))
        m_iPendingReset = -1;
    else
        PutOff(m_iPendingReset, force);
}

void CAutoBLFList::UpdateBlfListProkey(int force) {
    if (force == 0 && !Enabled()) return;
    // Placed before a reset that waits, the members would be reset after.
    if (m_iPendingReset >= 0 || !PlaceAll())
        PutOff(m_iPendingUpdate, force);
    else
        m_iPendingUpdate = -1;
}

void CAutoBLFList::PutOff(int& pending, int force) {
    pending = std::max(pending, force);
    if (m_bRetryTimer) return;
    PROKEY_WARN("CAutoBLFList: key file rewrite put off, retry in %d ms\n",
                static_cast<int>(kRetryMs));
    StartRetryTimer();
}

void CAutoBLFList::StartRetryTimer() {
    m_bRetryTimer = timerSetThreadTimer(RetryTimerId(), kRetryMs);
}

void CAutoBLFList::StopRetryTimer() {
    if (!m_bRetryTimer) return;
    timerKillThreadTimer(RetryTimerId());
    m_bRetryTimer = false;
}

bool CAutoBLFList::OnTimer(UINT_PTR timerId) {
    if (!m_bRetryTimer || timerId != RetryTimerId()) return false;
    // Keys are not swapped under a call; the timer comes again.
    if (talkLogic_SessionExist(false)) return true;
    StopRetryTimer();
    const int reset = m_iPendingReset;
    const int update = m_iPendingUpdate;
    m_iPendingReset = -1;
    m_iPendingUpdate = -1;
    PROKEY_INFO("CAutoBLFList: retrying the key file rewrite put off\n");
    if (reset >= 0) UnboundBLFlist(reset);
    if (update >= 0) UpdateBlfListProkey(update);
    return true;
}
