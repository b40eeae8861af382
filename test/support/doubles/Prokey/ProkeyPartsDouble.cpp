#include "ProkeyPartsDouble.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#include "AutoBLFList.h"
#include "BLFListProcessor.h"
#include "LocalFileOperation.h"
#include "ProkeyAcd.h"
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
    while (parse != nullptr && parse->GetInfo(n) != nullptr) ++n;
    return n;
}
}  // namespace

// Call-centre glue.
void RegisterAcdMSGHandler() { record("RegisterAcdMSGHandler()"); }
void SetAutoACDAvailTimer() { record("SetAutoACDAvailTimer()"); }

// BLF-list key status.
void BLFList_RegisterMSGHandler() { record("BLFList_RegisterMSGHandler()"); }
void BLFList_PostKeyStatusUpdateMsg(int line, CBLFListParse* parse) {
    record("BLFList_PostKeyStatusUpdateMsg" + args(line, count(parse)));
}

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

// The BLF-list parse, over the plain test format.
CBLFListParse::CBLFListParse() : m_iFullState(1) {}
CBLFListParse::~CBLFListParse() { Release(); }

bool CBLFListParse::Parse(const char* body) {
    record(std::string("Parse(") +
           (msgGetCurrentThread() == msgGetThreadByName(ORL_GUI_THREAD_NAME) ? "gui" : "worker") +
           ")");
    if (body == nullptr) return false;
    std::istringstream in(body);
    std::string line;
    if (!std::getline(in, line) || (line != "full" && line != "partial")) return false;
    m_iFullState = line == "full" ? 1 : 0;
    if (m_iFullState) Release();
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '|')) f.push_back(field);
        f.resize(5);
        BLF_DATE* member = new BLF_DATE;
        member->name = f[0].c_str();
        member->number = f[1].c_str();
        member->extension = f[2].c_str();
        member->status = static_cast<char>(atoi(f[3].c_str()));
        member->remote_display = f[4].c_str();
        m_listData.push_back(member);
    }
    return true;
}

BLF_DATE* CBLFListParse::GetInfo(int i) {
    if (i < 0) return nullptr;
    int n = 0;
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next, ++n)
        if (n == i) return node->value;
    return nullptr;
}

char CBLFListParse::GetStatus(const Text& number) {
    char status = 3;
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next)
        if (node->value->number == number) status = node->value->status;
    return status;
}

void CBLFListParse::Release() {
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next)
        delete node->value;
    m_listData.clear();
}

CLocalFileOperation::CLocalFileOperation(const std::string& text, bool isContent)
    : NS_TA::CLocalFileAction(text), m_bIsContent(isContent), m_iLineId(-1) {}
CLocalFileOperation::~CLocalFileOperation() {}
bool CLocalFileOperation::Exec() { return NS_TA::CLocalFileAction::Exec(); }
bool CLocalFileOperation::Read() {
    if (!m_bIsContent) return false;
    if (!m_strFilePath.empty()) {
        m_strFileContent = m_strFilePath;
        m_strFilePath.clear();
    }
    return m_objParse.Parse(m_strFileContent.c_str());
}

// The expansion-module helper's events.
void CEXPHelper::OnExpInsert(int index, PROKEY_MODULE_TYPE type) {
    record("OnExpInsert" + args(index, static_cast<int>(type)));
}
void CEXPHelper::OnExpRemove(int index, PROKEY_MODULE_TYPE type) {
    record("OnExpRemove" + args(index, static_cast<int>(type)));
}
bool CEXPHelper::OnTimer(UINT_PTR id) { return false; }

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
