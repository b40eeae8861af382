// The pickup menu follows the key-status arrays: a ringing record enters the
// list, a later record of the same key and line that is not ringing takes it
// out; each change lights the backlight, may play a short tone, and opens,
// refreshes or closes the menu in the talk UI.
#include "PickupMenu.h"

#include <cstring>
#include <vector>

#include "../ProkeyLog.h"
#include "BackLight.h"
#include "DirectoryApi.h"
#include "LogicUIManager.h"
#include "Prokey.h"
#include "ProkeyApi.h"
#include "ProkeyManager.h"
#include "TalkUIPickup.h"
#include "configParser.h"
#include "talkLogic.h"

namespace {

typedef ZQList<key_status*>::_inner_node Node;

// A text field read up to its terminator, never beyond its 100 bytes.
std::string Field(const char (&field)[KEY_STATUS_TEXT_BYTES]) {
    return std::string(field, strnlen(field, sizeof(field)));
}

// The top bit of the status is ignored: 1 and 129 both count as ringing, while 2, 20 and 21 do
// not.
bool IsRinging(const key_status& record) { return (record.status & 0x7F) == 1; }

}  // namespace

// The menu is built at the first call and lives until the program ends, so message handler and UI
// work on the same list.
CPickupMenu* CPickupMenu::GetInstance() {
    static CPickupMenu menu;
    return &menu;
}

CPickupMenu::~CPickupMenu() { ClearList(); }

void CPickupMenu::Init() {
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_BLF_KEY_STATUS, PHONE_MSG_BLF_KEY_STATUS,
                                    OnPickupMessage);
}

// Returns -1 for a foreign message and 0 once the update has been handed on, whether or not it
// changed anything.
int OnPickupMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != PHONE_MSG_BLF_KEY_STATUS) return -1;
    CPickupMenu::GetInstance()->OnPickupUpdateMsg(msg);
    return 0;
}

// Turns a change of the list into UI calls. An update that changes nothing returns early and
// leaves an earlier cancel in force.
bool CPickupMenu::OnPickupUpdateMsg(ORL_MsgQueueHelper::msgObject& msg) {
    if (!ProcessMsgData(msg)) {
        PROKEY_INFO("Nothing changed !!\n");
        return true;
    }
    // Any real change lifts the cancel, so a menu the user dismissed can open again for a new
    // call.
    m_bCancelled = 0;
    if (m_listKeyStatus.size() == 0) {
        PROKEY_INFO("[PickupMenu] Exit Pickup Menu UI.\n");
        talkUI_ExitPickupMenu();
        return true;
    }
    backlight_RegisterEvent(BACK_LIGHT_RESET, true);
    // Only an idle screen is interrupted by the menu; otherwise the talk UI is just told to
    // refresh.
    if (LogicUIManager_IsTopWndIdle()) {
        PopupPickupMenu();
    } else {
        PROKEY_INFO("[PickupMenu] Delay to popup MenuUI when not in idle.\n");
        talkUI_UpdatePickupMenu();
    }
    return true;
}

// Brings the list in line with a posted array and returns whether the UI must react. lParam 0
// means the array is the full state, so the list is rebuilt and the result is always true;
// otherwise the array is a set of changes.
bool CPickupMenu::ProcessMsgData(ORL_MsgQueueHelper::msgObject& msg) {
    PROKEY_INFO("CBLFinfoManager::ParseBLFNotify Process Now[%d][%d]!!!\n",
                static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    // The records are copied out: the message's block need not be aligned.
    const size_t n = msg.GetExtraData() == nullptr ? 0 : msg.GetExtraSize() / sizeof(key_status);
    std::vector<key_status> records(n);
    if (n > 0) memcpy(records.data(), msg.GetExtraData(), n * sizeof(key_status));
    for (const key_status& r : records) PrintKeyStatusData(r);

    if (msg.lParam == 0) {
        // This check must run before ClearList, because it compares with the old list to decide on
        // the tone. With A listed, a post of A and B plays it, while a post of A alone rebuilds
        // the list silently.
        bool added = false;
        for (const key_status& r : records) {
            if (!IsNoneData(r) && !IsExistInList(r, m_listKeyStatus) && IsRinging(r)) {
                added = true;
                break;
            }
        }
        ClearList();
        for (const key_status& r : records) {
            if (IsNoneData(r) || !IsRinging(r)) continue;
            PrintKeyStatusData(r);
            AddToKeyStatusList(&r, m_listKeyStatus);
        }
        if (added) PlayTone();
        return true;
    }

    // The temporary lists hold pointers into records, owned here.
    ZQList<key_status*> candidates;
    ZQList<key_status*> kept;
    ZQList<key_status*> others;
    bool added = false;
    bool removed = false;
    for (key_status& r : records) {
        // An empty record ends an incremental array, whereas in the full form above it is merely
        // skipped.
        if (IsNoneData(r)) break;
        if (IsRinging(r)) {
            if (!IsExistInList(r, m_listKeyStatus)) {
                candidates.push_back(&r);
                added = true;
            } else {
                PROKEY_WARN("Is Exist In List ~!!\n");
                kept.push_back(&r);
            }
        } else {
            others.push_back(&r);
            removed = true;
        }
    }
    // So far the flag says only that a record is not ringing; it is reset and then set by entries
    // really taken out. Removal comes before adding because a new caller on the same key is not in
    // kept and would be deleted again.
    if (removed) {
        removed = false;
        for (Node* o = others.begin(); o != others.end(); o = o->next)
            removed |= RemoveLineStatusExceptKept(o->value->key, o->value->line_id, kept);
    }
    // A candidate that the same post also reports as not ringing is left out. The flag is rebuilt
    // from successful additions, so a duplicate within the post causes no tone.
    if (added) {
        added = false;
        for (Node* c = candidates.begin(); c != candidates.end(); c = c->next)
            if (!IsExistInList(*c->value, others))
                added |= AddToKeyStatusList(c->value, m_listKeyStatus);
        if (added) PlayTone();
    }
    return added || removed;
}

// The lines follow the list order, so line i belongs to the record that GetKeyStatusByIndex
// returns for i, provided the list has not changed in between.
bool CPickupMenu::GetMenuList(ZQList<std::string>& lines) {
    lines.clear();
    for (Node* node = m_listKeyStatus.begin(); node != m_listKeyStatus.end(); node = node->next) {
        Text listenedNumber;
        GetListenedNumber(listenedNumber, *node->value);
        Text listened;
        GetDisplayName(listened, listenedNumber);
        Text remote;
        GetDisplayName(remote, Field(node->value->remote).c_str());
        lines.push_back(static_cast<const char*>(GetShowContent(remote, listened)));
    }
    return true;
}

// Hands out a copy, so the caller's record outlives changes to the list. For an index out of range
// out is left as it was.
bool CPickupMenu::GetKeyStatusByIndex(key_status& out, int i) {
    if (i < 0) return false;
    int n = 0;
    for (Node* node = m_listKeyStatus.begin(); node != m_listKeyStatus.end(); node = node->next) {
        if (n++ == i) {
            out = *node->value;
            return true;
        }
    }
    return false;
}

// All three conditions must hold: something is ringing, the user has not cancelled since the last
// change, and the setting allows the menu.
bool CPickupMenu::BeNeedShowPickupMenu() {
    return m_listKeyStatus.size() > 0 && m_bCancelled == 0 &&
           configParser_GetConfigInt("IndicationBLFPickup") != 0;
}

bool CPickupMenu::PopupPickupMenu() {
    if (!BeNeedShowPickupMenu()) {
        PROKEY_INFO("[PickupMenu] Not need show pickup menu.\n");
        return false;
    }
    PROKEY_INFO("Show Pickup Menu UI.\n");
    talkUI_EnterPickupMenu();
    return true;
}

// The flag keeps the menu closed and the list is emptied with it. A call still ringing enters
// again when a later post reports it.
int CPickupMenu::CancelPickupMenuShow() {
    m_bCancelled = 1;
    PROKEY_INFO("[Pickup] Clear Status List On [Cancel] Press !\n");
    ClearList();
    return 1;
}

void CPickupMenu::ClearList() {
    for (Node* node = m_listKeyStatus.begin(); node != m_listKeyStatus.end(); node = node->next)
        delete node->value;
    m_listKeyStatus.clear();
}

// The list owns its entries, so a heap copy is stored; the record passed in belongs to a vector
// that ends with ProcessMsgData.
bool CPickupMenu::AddToKeyStatusList(const key_status* record, ZQList<key_status*>& list) {
    if (record == nullptr) return false;
    if (IsExistInList(*record, list)) {
        PROKEY_WARN("Is Exist In List ~!!\n");
        return false;
    }
    list.push_back(new key_status(*record));
    return true;
}

bool CPickupMenu::IsExistInList(const key_status& record, ZQList<key_status*>& list) {
    for (Node* node = list.begin(); node != list.end(); node = node->next)
        if (BeKeyDataEqual(record, *node->value)) return true;
    return false;
}

// Status is left out of the comparison, so a record that has stopped ringing still matches the
// entry made while it rang. Both texts count, which keeps two callers on one key apart.
bool CPickupMenu::BeKeyDataEqual(const key_status& a, const key_status& b) {
    return a.key == b.key && a.line_id == b.line_id && Field(a.localn) == Field(b.localn) &&
           Field(a.remote) == Field(b.remote);
}

bool CPickupMenu::IsNoneData(const key_status& record) {
    return record.key == 0 && record.line_id == 0 && record.localn[0] == 0 && record.remote[0] == 0;
}

// Matches by key and line alone, as the record that ended the ringing may carry another remote
// text. If key 5 lists A and B and the post has A ringing plus an idle record, B goes and A stays.
bool CPickupMenu::RemoveLineStatusExceptKept(int key, int line, ZQList<key_status*>& kept) {
    bool removed = false;
    Node* node = m_listKeyStatus.begin();
    while (node != m_listKeyStatus.end()) {
        key_status* entry = node->value;
        if (entry->key == key && entry->line_id == line && !IsExistInList(*entry, kept)) {
            PROKEY_INFO("Successed in removing [key-%d,line-%d,remote-%s]\n", key, line,
                        Field(entry->remote).c_str());
            delete entry;
            // erase returns the following node, since the erased one can no longer be used to step
            // on.
            node = m_listKeyStatus.erase(node);
            removed = true;
        } else {
            node = node->next;
        }
    }
    return removed;
}

bool CPickupMenu::RemoveFromKeyStatusList(const key_status& record) {
    for (Node* node = m_listKeyStatus.begin(); node != m_listKeyStatus.end(); node = node->next) {
        if (BeKeyDataEqual(record, *node->value)) {
            PROKEY_INFO("Successed in removing [key-%d,line-%d]\n", record.key, record.line_id);
            delete node->value;
            m_listKeyStatus.erase(node);
            // Returning at once is what makes erasing inside the loop possible, as node is no
            // longer valid; AddToKeyStatusList admits no duplicates, so one match is enough.
            return true;
        }
    }
    return false;
}

// If the record has no local text, the value set on its key is used, but only for the two BLF
// types. In other cases out stays empty and GetDisplayName shows "Unknown".
void CPickupMenu::GetListenedNumber(Text& out, const key_status& record) {
    out = Field(record.localn).c_str();
    if (!out.IsEmpty()) return;
    CProkeyManager* manager = GetProkeyManagerInstance();
    CProkey* key = manager == nullptr ? nullptr : manager->GetProkeyInfoByKeyIndex(record.key);
    if (key != nullptr && (key->GetProkeyType() == PT_BLF || key->GetProkeyType() == PT_BLF_LIST))
        out = key->GetValue();
}

void CPickupMenu::GetDisplayName(Text& out, const char* number) {
    if (number == nullptr || *number == 0) {
        out = "Unknown";
        return;
    }
    std::string name = Directory_GetContactNameByNumber(number);
    if (name.empty() && configParser_GetConfigInt("SearchNameFromRemoteSwitch") != 0)
        name = Directory_GetRemoteContactNameByNumber(number);
    // The text passed in is often a name already. The directory then has no match for it and the
    // text is shown unchanged.
    out = name.empty() ? number : name.c_str();
}

// The listened party stands first although it is the second parameter: remote "Bob" and listened
// "Ann" give "Ann <- Bob".
CPickupMenu::Text CPickupMenu::GetShowContent(const Text& remote, const Text& listened) {
    Text line;
    line.Format("%s <- %s", static_cast<const char*>(listened), static_cast<const char*>(remote));
    return line;
}

// The tone needs the setting to be on and no session to exist, so it does not sound into a call.
void CPickupMenu::PlayTone() {
    if (configParser_GetConfigInt("PickupAllowBlfRing") != 0 && !talkLogic_SessionExist(false))
        voice_PlayTone(10, 300, 0, 1);
}

// The texts go through Field because the posted bytes may lack a terminator, and "%s" would then
// read past the record.
void CPickupMenu::PrintKeyStatusData(const key_status& record) {
    PROKEY_INFO("KeyStatusData: [key:%d; line_id:%d; status:%d; remote:%s; localn:%s]\n",
                record.key, record.line_id, record.status, Field(record.remote).c_str(),
                Field(record.localn).c_str());
}
