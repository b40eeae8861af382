// The state of the BLF-list keys for the pickup menu and the UI, the web
// page's query of those keys and its configuration change, and the network
// loss that turns every monitored party idle.
#include "BLFListProcessor.h"

#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "../ProkeyLog.h"
#include "BLFListParse.h"
#include "DirectoryApi.h"
#include "KeyStatus.h"
#include "ProkeyApi.h"
#include "ProkeyBLFBase.h"
#include "ProkeyCallKeys.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "ZQList.h"
#include "configParser.h"
#include "orl_registry.h"

// The records of the last incremental post.
ZQList<key_status> g_listKeyStatus;

namespace {

const char kValuesFile[] = "/tmp/tmpBLFListValues";

// Clearing the whole field first guarantees a terminator and leaves no stale bytes after the text.
// Longer text is cut at the field size less one, by bytes and not by characters.
void CopyText(char (&field)[KEY_STATUS_TEXT_BYTES], const std::string& text) {
    const size_t n = text.size() < sizeof(field) - 1 ? text.size() : sizeof(field) - 1;
    memset(field, 0, sizeof(field));
    memcpy(field, text.data(), n);
}

std::string Str(const BLF_DATE::Text& t) { return static_cast<const char*>(t); }

// Number and name, apart by a byte neither text holds.
std::string MemberKey(const BLF_DATE::Text& number, const BLF_DATE::Text& name) {
    return Str(number) + '\0' + Str(name);
}

// Gathers the list nodes into one contiguous block, since the message carries raw bytes. lParam
// tells the pickup menu how to read it: 0 replaces its list, other values update it. With no
// records nothing is sent.
void PostRecords(LPARAM lParam) {
    std::vector<key_status> array;
    for (ZQList<key_status>::_inner_node* node = g_listKeyStatus.begin();
         node != g_listKeyStatus.end(); node = node->next)
        array.push_back(node->value);
    if (array.empty()) return;
    OrlMsgHandler_NotifyAppEx(false, PHONE_MSG_BLF_KEY_STATUS, 0, lParam,
                              static_cast<int>(array.size() * sizeof(key_status)), array.data());
}

// The web page splits the text at "$" and "?=": a name or value holding them
// would forge entries, so they are written as "_" and "?_".
std::string WebField(const char* text) {
    // Only the pair "?=" is altered, so a lone question mark survives: "a$b?=c" becomes "a_b?_c".
    std::string out;
    for (const char* p = text; *p != 0; ++p) {
        if (*p == '$') {
            out += '_';
        } else if (*p == '?' && p[1] == '=') {
            out += "?_";
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

int OnQueryHandler(ORL_MsgQueueHelper::msgObject& msg) { return OnQueryBlflist(msg) ? 1 : 0; }
int OnConfigHandler(ORL_MsgQueueHelper::msgObject& msg) { return OnBlfConfigChange(msg) ? 1 : 0; }
int OnNetworkHandler(ORL_MsgQueueHelper::msgObject& msg) {
    return BLFList_OnNetworkException(msg) ? 1 : 0;
}

}  // namespace

// Each handler is registered for a range whose first and last message are the same, so it receives
// just that one.
void BLFList_RegisterMSGHandler() {
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_WEB_BLFLIST_QUERY, PHONE_MSG_WEB_BLFLIST_QUERY,
                                    OnQueryHandler);
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE,
                                    PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE, OnConfigHandler);
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_NETWORK_CHANGE, BROAD_MSG_NETWORK_CHANGE,
                                    OnNetworkHandler);
}

// The local directory is asked first, and the remote one only if that gave no name and the setting
// allows it. An empty result means no name was found, which lets callers chain their fallbacks.
std::string BLFList_GetNameFromContact(const char* number) {
    if (number == nullptr || *number == 0) return std::string();
    std::string name = Directory_GetContactNameByNumber(number);
    if (name.empty() && configParser_GetConfigInt("SearchNameFromRemoteSwitch") != 0)
        name = Directory_GetRemoteContactNameByNumber(number);
    return name;
}

// Builds one record for each pairing of a BLF-list key on this line with a parsed entry of the
// same number and label. The records remain in the global list afterwards, because the network
// handler needs to know what was last reported.
void BLFList_PostKeyStatusUpdateMsg(int line, CBLFListParse* parse) {
    PROKEY_INFO("BLFList_PostKeyStatusUpdateMsg(nLineID[%d])\n", line);
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (parse == nullptr || manager == nullptr) return;
    // Clearing comes before matching, so a parse that matches no key leaves the list empty and
    // posts nothing.
    g_listKeyStatus.clear();
    // The members are indexed once by number and name, so that the walk costs
    // members plus key places, not their product; each key's entries keep
    // the list order.
    std::unordered_map<std::string, std::vector<BLF_DATE*>> members;
    for (ZQList<BLF_DATE*>::_inner_node* node = parse->m_listData.begin();
         node != parse->m_listData.end(); node = node->next)
        members[MemberKey(node->value->number, node->value->name)].push_back(node->value);
    const int count = manager->GetAllProkeyNum();
    for (int k = 0; k < count; ++k) {
        CProkey* key = manager->GetProkeyInfoByKeyIndex(k);
        if (key == nullptr || key->GetProkeyType() != PT_BLF_LIST) continue;
        CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key);
        // The line has to agree as well, since the same number and label may be set on keys of
        // another line.
        if (blf == nullptr || blf->GetLineID() != line) continue;
        auto found = members.find(MemberKey(key->GetValue(), key->GetLabel()));
        if (found == members.end()) continue;
        // A member with several concurrent calls has several entries under one map key and so
        // yields several records for the same key, told apart by their remote text.
        for (BLF_DATE* m : found->second) {
            key_status record;
            // The record is sent as raw bytes, so everything not assigned below, padding included,
            // is zeroed.
            memset(&record, 0, sizeof(record));
            record.key = PROKEYINFO(key->GetKeyInfo()).GetAbsoluteIndex();
            record.line_id = line;
            record.status = static_cast<unsigned char>(m->status);
            // The listened name is taken from a contact for the number, then a contact for the
            // extension, then the name in the list itself. The remote side falls back in the same
            // way from contact to display name.
            std::string local = BLFList_GetNameFromContact(m->number);
            if (local.empty()) local = BLFList_GetNameFromContact(m->extension);
            if (local.empty()) local = Str(m->name);
            std::string remote = BLFList_GetNameFromContact(m->remote_number);
            if (remote.empty()) remote = Str(m->remote_display);
            CopyText(record.localn, local);
            CopyText(record.remote, remote);
            g_listKeyStatus.push_back(record);
        }
    }
    PostRecords(1);
}

// Reacts only to wParam 0. The last posted records are sent again with status 0 and lParam 0, so
// the pickup menu replaces its list with nothing ringing and closes.
bool BLFList_OnNetworkException(ORL_MsgQueueHelper::msgObject& msg) {
    PROKEY_INFO("BLFList_OnNetworkException(wParam[%d], lParam[%d])\n",
                static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    if (msg.wParam != 0) return true;
    for (ZQList<key_status>::_inner_node* node = g_listKeyStatus.begin();
         node != g_listKeyStatus.end(); node = node->next)
        node->value.status = 0;
    PostRecords(0);
    // Once emptied, a repeated loss message finds no records and posts nothing until a new
    // key-status post fills the list.
    g_listKeyStatus.clear();
    return true;
}

// Walks all keys and forces an update on the types that monitor another party. Call-park keys need
// a branch of their own because their update is reached through a different class.
bool OnBlfConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    (void)msg;
    PROKEY_INFO("[BLFlistProcessor]: Receive Msg[PHONE_MSG_WEB_BLFLISTCONFIG_CHANGE]\n");
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (manager == nullptr) return true;
    const int count = manager->GetAllProkeyNum();
    for (int k = 0; k < count; ++k) {
        CProkey* key = manager->GetProkeyInfoByKeyIndex(k);
        if (key == nullptr) continue;
        const int type = key->GetProkeyType();
        if (type == PT_BLF_LIST || type == PT_BLF || type == PT_INTERCOM) {
            if (CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key)) blf->ForceUpdate(1, 1);
        } else if (type == PT_CALL_PARK) {
            if (CProkeyCallPark* park = dynamic_cast<CProkeyCallPark*>(key))
                park->ForceUpdate(1, 1);
        }
    }
    return true;
}

// Returns a new[] array that the caller must release with delete[]. Null means no manager, an
// unknown kind, no such module or no memory; a module without matching keys gives an empty string
// instead.
char* GetBlfListValues(int kind, int expansion) {
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (manager == nullptr) return nullptr;
    CProkeyModule* module = nullptr;
    if (kind == 0)
        module = manager->GetProkeyModule(PMT_LINE_KEY, -1);
    else if (kind == 1)
        module = manager->GetProkeyModule(PMT_MEMORY_KEY, -1);
    else if (kind == 2)
        module = manager->GetProkeyModule(CEXPHelper::GetCurrentEXPType(), expansion - 1);
    if (module == nullptr) return nullptr;
    std::string text;
    const int count = module->GetAllProkeyNum();
    for (int i = 0; i < count; ++i) {
        CProkey* key = module->GetProkey(i, true);
        if (key == nullptr || key->GetProkeyType() != PT_BLF_LIST) continue;
        CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key);
        const BLF_DATE::Text value = key->GetValue();
        if (blf == nullptr || value.IsEmpty()) continue;
        const BLF_DATE::Text label = key->GetLabel();
        const BLF_DATE::Text ext = blf->GetExtension();
        // The number written is the key's position counted from one, and skipped keys still count.
        // A first key with value 4021, label Desk and extension 77 gives "1?=4021?=Desk?=77$".
        text += std::to_string(i + 1) + "?=" + WebField(value) + "?=" + WebField(label) +
                "?=" + WebField(ext) + "$";
    }
    char* out = new (std::nothrow) char[text.size() + 1];
    if (out == nullptr) {
        printf("CProkeyManager::GetBlfListValues new failed!\n");
        return nullptr;
    }
    memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

bool OnQueryBlflist(ORL_MsgQueueHelper::msgObject& msg) {
    char* values = GetBlfListValues(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    // The file is written in either case, so an earlier answer does not remain: a single space
    // stands for a null result, and an empty string gives no bytes.
    if (values == nullptr)
        ORL_FileHelper::orlWriteBinFile(kValuesFile, " ", 1);
    else
        ORL_FileHelper::orlWriteBinFile(kValuesFile, values, strlen(values));
    delete[] values;
    return true;
}
