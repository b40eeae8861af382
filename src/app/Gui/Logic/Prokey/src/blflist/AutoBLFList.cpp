// The automatic BLF-list keys: the members kept per line, the two flags of
// the key manager, and the plain functions over the one instance.
#include "AutoBLFList.h"

#include <unordered_map>

#include "BLFListParse.h"
#include "configParser.h"
#include "orl_msg.h"
#include "src/ProkeyLog.h"

// Built on the first call and kept until the program ends; callers do not own it.
CAutoBLFList* CAutoBLFList::GetInstance() {
    static CAutoBLFList list;
    return &list;
}

// A pending value of -1 means that nothing waits. It cannot be 0, because 0 is a force value that
// a waiting pass may carry.
CAutoBLFList::CAutoBLFList()
    : m_iUpdateLater(0),
      m_iUnboundLater(0),
      m_mutexFile("ProkeyFile"),
      m_iLockWaitMs(kFileLockWaitMs),
      m_iPendingReset(-1),
      m_iPendingUpdate(-1),
      m_bRetryTimer(false) {}

CAutoBLFList::~CAutoBLFList() {
    // The timer goes first, so no retry can start while the members are being freed.
    StopRetryTimer();
    for (int line = 0; line < kLineCount; ++line) Release(line);
}

bool CAutoBLFList::Enabled() { return configParser_GetConfigInt("AutoBlfListEnable") != 0; }

void CAutoBLFList::Init() {
    if (Enabled()) UnboundBLFlist(0);
}

// Takes a parsed list into the members of a line; the keys do not change until UpdateBlfListProkey
// places them. A full list replaces the members, a partial one only updates those already known.
// After a full list of 101 and 102, a partial one with 102 and 103 updates 102 and ignores 103.
void CAutoBLFList::AutoSetBLFList(int line, CBLFListParse* parse) {
    if (!Enabled() || line < 0 || line >= kLineCount || parse == nullptr) return;
    const bool full = parse->IfFullList() != 0;
    if (full) Release(line);
    Members& members = m_listBlf[line];
    // The line's first member of each number, and for a partial list the
    // strongest state of each number in it (what the parser's GetStatus
    // answers), each found in one pass: a list of hundreds of members costs
    // its length, not its square.
    std::unordered_map<std::string, BLF_DATE*> byNumber;
    for (BLF_DATE* member : members)
        byNumber.emplace(static_cast<const char*>(member->number), member);
    typedef ZQList<BLF_DATE*>::_inner_node Node;
    const Node* const end = parse->m_listData.end();
    std::unordered_map<std::string, char> strongest;
    if (!full) strongest = StrongestStatusByNumber(*parse);
    for (const Node* n = parse->m_listData.begin(); n != end; n = n->next) {
        const BLF_DATE* m = n->value;
        const std::string number = static_cast<const char*>(m->number);
        auto found = byNumber.find(number);
        if (full) {
            // The old members were released above, so a number found here is a repeat within this
            // list, and its first entry stands.
            if (found != byNumber.end()) continue;
            BLF_DATE* member = new BLF_DATE;
            member->name = m->name;
            member->number = m->number;
            member->extension = m->extension;
            member->status = m->status;
            members.push_back(member);
            byNumber.emplace(number, member);
        } else if (found != byNumber.end()) {
            BLF_DATE* member = found->second;
            member->name = m->name;
            member->number = m->number;
            member->extension = m->extension;
            // When a number is repeated, the last entry gives the name but the status is the
            // strongest of all, whatever their order.
            member->status = strongest[number];
            member->remote_display = m->remote_display;
        }
    }
}

BLF_DATE* CAutoBLFList::GetBlfListInfo(int n, int& line) {
    if (!Enabled() || n < 0) return nullptr;
    for (int l = 0; l < kLineCount; ++l) {
        for (BLF_DATE* member : m_listBlf[l]) {
            if (n-- == 0) {
                line = l;
                return member;
            }
        }
    }
    return nullptr;
}

bool CAutoBLFList::IsNumberExist(std::string& number, int line) {
    if (line < 0 || line >= kLineCount) return false;
    for (const BLF_DATE* member : m_listBlf[line])
        if (number == static_cast<const char*>(member->number)) return true;
    return false;
}

void CAutoBLFList::Release(int line) {
    if (line < 0 || line >= kLineCount) return;
    for (BLF_DATE* member : m_listBlf[line]) delete member;
    // Without this the list would keep freed pointers, and the next release would delete them
    // again.
    m_listBlf[line].clear();
}

void CAutoBLFList::Clear(int line) {
    if (line >= 0 && line < kLineCount) Release(line);
}

// Adds the attribute if it is missing. An empty node cannot take one, so set_value fails and the
// result is false. Only the document in memory changes; saving it is a separate step.
bool CAutoBLFList::SetAttribute(pugi::xml_node node, const char* name, const char* value) {
    if (name == nullptr || value == nullptr) return false;
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) attr = node.append_attribute(name);
    return attr.set_value(value);
}

// The two flags are only kept here: setting one starts no work, and reading one does not clear it.
int CAutoBLFList::IsNeedUpdate() { return m_iUpdateLater; }
void CAutoBLFList::SetUpdateLaterFlag(int later) { m_iUpdateLater = later; }
int CAutoBLFList::IsNeedUnbound() { return m_iUnboundLater; }
void CAutoBLFList::SetUnboundLaterFlag(int later) { m_iUnboundLater = later; }

void AutoBLFList_Init() { CAutoBLFList::GetInstance()->Init(); }
void AutoBLFList_AutoSetBLFList(int line, CBLFListParse* parse) {
    CAutoBLFList::GetInstance()->AutoSetBLFList(line, parse);
}
void AutoBLFList_SetUpdateLaterFlag(int later) {
    CAutoBLFList::GetInstance()->SetUpdateLaterFlag(later);
}
int AutoBLFList_IsNeedUpdate() { return CAutoBLFList::GetInstance()->IsNeedUpdate(); }
void AutoBLFList_Clear(int line) { CAutoBLFList::GetInstance()->Clear(line); }
// A nonzero force resets the BLF-list keys even when the setting is off, so they can still be
// taken back after it is disabled.
void AutoBLFList_UnboundBLFlist(int force) { CAutoBLFList::GetInstance()->UnboundBLFlist(force); }
void AutoBLFList_UpdateBlfListProkey(int force) {
    CAutoBLFList::GetInstance()->UpdateBlfListProkey(force);
}
