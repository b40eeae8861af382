#include "ProkeyPartsDouble.h"

#include <mutex>

#include "AutoBLFList.h"
#include "BLFListParse.h"
#include "ProkeyApi.h"
#include "orl_msg.h"

namespace {
std::mutex g_mu;
std::vector<std::string> g_calls;

void record(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(call);
}
std::string args(int a) { return "(" + std::to_string(a) + ")"; }
std::string args(int a, int b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
int count(CBLFListParse* parse) {
    int n = 0;
    if (parse == nullptr) return 0;
    for (ZQList<BLF_DATE*>::_inner_node* node = parse->m_listData.begin();
         node != parse->m_listData.end(); node = node->next)
        ++n;
    return n;
}
}  // namespace

// Automatic BLF-list keys.
CAutoBLFList* CAutoBLFList::GetInstance() {
    static CAutoBLFList list;
    return &list;
}
void CAutoBLFList::Init() { record("Init()"); }
void CAutoBLFList::AutoSetBLFList(int line, CBLFListParse* parse) {
    record("CAutoBLFList::AutoSetBLFList" + args(line, count(parse)));
}
void CAutoBLFList::UnboundBLFlist(int force) { record("AutoBLFList_UnboundBLFlist" + args(force)); }
void CAutoBLFList::UpdateBlfListProkey(int force) {
    record("AutoBLFList_UpdateBlfListProkey" + args(force));
}
void CAutoBLFList::Clear(int line) { record("CAutoBLFList::Clear" + args(line)); }
int CAutoBLFList::IsNeedUpdate() { return m_iUpdateLater; }
void CAutoBLFList::SetUpdateLaterFlag(int later) { m_iUpdateLater = later; }
int CAutoBLFList::IsNeedUnbound() { return m_iUnboundLater; }
void CAutoBLFList::SetUnboundLaterFlag(int later) {
    m_iUnboundLater = later;
    record("CAutoBLFList::SetUnboundLaterFlag" + args(later));
}

void AutoBLFList_Init() { record("AutoBLFList_Init()"); }
void AutoBLFList_AutoSetBLFList(int line, CBLFListParse* parse) {
    record("AutoBLFList_AutoSetBLFList" + args(line, count(parse)));
}
void AutoBLFList_SetUpdateLaterFlag(int later) {
    CAutoBLFList::GetInstance()->SetUpdateLaterFlag(later);
    record("AutoBLFList_SetUpdateLaterFlag" + args(later));
}
int AutoBLFList_IsNeedUpdate() { return CAutoBLFList::GetInstance()->IsNeedUpdate(); }
void AutoBLFList_Clear(int line) { record("AutoBLFList_Clear" + args(line)); }
void AutoBLFList_UnboundBLFlist(int force) { CAutoBLFList::GetInstance()->UnboundBLFlist(force); }
void AutoBLFList_UpdateBlfListProkey(int force) {
    CAutoBLFList::GetInstance()->UpdateBlfListProkey(force);
}

namespace prokey_double {
std::vector<std::string> partCalls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}
void clearPartCalls() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}
int updateLaterFlag() { return CAutoBLFList::GetInstance()->IsNeedUpdate(); }
int unboundLaterFlag() { return CAutoBLFList::GetInstance()->IsNeedUnbound(); }
}  // namespace prokey_double
