// BLF-list notifications: the body taken out of the message, parsed by a
// task action on the worker, applied to the BLF-list keys of its line, and
// the BLF-list key values written for the web page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "AccountManager.h"
#include "AutoBLFList.h"
#include "BLFListParse.h"
#include "BLFListProcessor.h"
#include "LocalFileOperation.h"
#include "Prokey.h"
#include "ProkeyBLFBase.h"
#include "ProkeyClassOps.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "configParser.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "src/ProkeyLog.h"
#include "talkLogic.h"

namespace {

bool hasDotDotSegment(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// Reads a whole regular file without following a symbolic link at its end;
// false for anything else or a file above the bound.
bool readRegularFile(const std::string& phonePath, size_t bound, std::string& out) {
    const int fd =
        open(phoneRealPath(phonePath).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > bound) {
        close(fd);
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || out.size() + static_cast<size_t>(n) > bound) {
            close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

const char* valueKeyOf(int type) {
    switch (type) {
        case 0:
            return "LineKey";
        case 1:
            return "MemKey";
        case 2:
            return "ExtKey";
        default:
            return nullptr;
    }
}

const size_t kEntryChars = 44;
const size_t kValueBytes = 1760;  // with the terminating NUL of the text

}  // namespace

bool CProkeyManager::GetBLFListDataInExtra(const ORL_MsgQueueHelper::msgObject& msg,
                                           std::string& body) {
    const char* data = static_cast<const char*>(msg.GetExtraData());
    if (data == nullptr) return false;
    if (msg.lParam == 0) {
        body.assign(data, msg.GetExtraSize());
        return !body.empty();
    }
    // The SIP server names a file of its own: only a plain regular file is
    // read, so a message cannot make the phone read (or delete) anything else.
    const std::string path(data, strnlen(data, msg.GetExtraSize()));
    if (path.empty() || path[0] != '/' || hasDotDotSegment(path)) {
        PROKEY_WARN("prokey: BLF list file refused [%s]\n", path.c_str());
        return false;
    }
    PROKEY_INFO("prokey: Load xml from %s\n", path.c_str());
    if (!readRegularFile(path, kMaxBLFListFileBytes, body)) {
        PROKEY_WARN("prokey: BLF list file refused [%s]\n", path.c_str());
        return false;
    }
    if (body.empty()) return false;
    if (msg.lParam == 1) unlink(phoneRealPath(path).c_str());
    return true;
}

bool CProkeyManager::OnBLFListUpdate(ORL_MsgQueueHelper::msgObject& msg) {
    PROKEY_INFO("[PROKEY]: PHONE_MSG_BLF_LIST_UPDATE\n");
    const int line = static_cast<int>(msg.wParam);
    if (msg.lParam == 2) {
        PROKEY_INFO("Unbound ALL BLFList\n");
        ResetBlfListByLineId(line);
        return false;
    }
    std::string body;
    if (!GetBLFListDataInExtra(msg, body)) return true;
    // The action holds its own copy of the body, so nothing here waits for
    // the worker.
    CLocalFileOperation* action = new CLocalFileOperation(body, true);
    action->SetBLFListLine(line);
    action->AddRef();
    action->SetRead(true);
    action->SetSync(false);
    action->SetCallback(this);
    action->SetCreatFlag(true);
    if (TaskAction_ExecAction(action) == 0) {
        PROKEY_ERR("[PROKEY]: BLF list action not started\n");
        action->Release();
    }
    return true;
}

void CProkeyManager::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    CLocalFileOperation* operation = dynamic_cast<CLocalFileOperation*>(action);
    if (operation == nullptr) return;
    if (CBLFListParse* parser = operation->GetBLFListParse())
        UpDateBlfListRemoteStatus(operation->GetBLfListLine(), parser);
    WriteBlfListValuesToTmp(0, 0);
    WriteBlfListValuesToTmp(1, 0);
    WriteBlfListValuesToTmp(2, 0);
    operation->SetCreatFlag(true);
    operation->Release();
}

void CProkeyManager::UpDateBlfListRemoteStatus(int line, CBLFListParse* parser) {
    PROKEY_INFO("UpDateBlfListRemoteStatus, line id = %d\n", line);
    if (parser == nullptr) return;
    const bool autoList = configParser_GetConfigInt("AutoBlfListEnable") != 0;
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(line);
    if (account != nullptr && !account->IsAccountUsable()) {
        PROKEY_INFO("account is not usable\n");
        return;
    }
    const bool inCall = talkLogic_SessionExist(false);
    if (autoList) AutoBLFList_SetUpdateLaterFlag(inCall ? 1 : 0);
    if (autoList && !inCall) {
        AutoBLFList_AutoSetBLFList(line, parser);
        // A complete list that places every member where it is already
        // shown skips the reset, so an unchanged list rewrites no key file.
        if (parser->IfFullList() && !CAutoBLFList::GetInstance()->IsPlacedAsIs())
            AutoBLFList_UnboundBLFlist(0);
        AutoBLFList_UpdateBlfListProkey(0);
    } else {
        if (autoList) {
            CAutoBLFList::GetInstance()->AutoSetBLFList(line, parser);
            if (parser->IfFullList()) CAutoBLFList::GetInstance()->SetUnboundLaterFlag(1);
        }
        const bool full = parser->IfFullList() != 0;
        // The members are walked once along the keys, and each number's
        // strongest state is found once: a notification costs its members
        // plus the key places, not their product.
        typedef ZQList<BLF_DATE*>::_inner_node Node;
        const Node* const end = parser->m_listData.end();
        const Node* next = parser->m_listData.begin();
        std::unordered_map<std::string, char> strongest = StrongestStatusByNumber(*parser);
        ForEachModule([&](int, CProkeyModule* module) {
            if (module == nullptr) return;
            for (int i = 0; i < module->GetAllProkeyNum(); ++i) {
                CProkey* key = module->GetProkey(i, true);
                const ProkeyBLFListOps* ops = Prokey_BLFListOpsOf(key);
                CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key);
                if (ops == nullptr || blf == nullptr) continue;
                PROKEY_INFO("BLF List index = %d\n", i);
                if (blf->GetLineID() != line) continue;
                BLF_DATE* data = next != end ? next->value : nullptr;
                if (data == nullptr) {
                    if (full) ops->ResetProkeyInfo(key);
                    continue;
                }
                if (!full && !(data->number == blf->GetValue())) continue;
                PROKEY_INFO("BLF List: label = %s, value = %s, extension = %s, status = %d\n",
                            static_cast<const char*>(data->name),
                            static_cast<const char*>(data->number),
                            static_cast<const char*>(data->extension), data->status);
                blf->SetLabel(data->name);
                blf->SetValue(data->number);
                blf->SetExtension(data->extension);
                ops->SetRemoteName(key, data->remote_display);
                blf->UpdateRemoteStatus(strongest[static_cast<const char*>(data->number)]);
                next = next->next;
            }
        });
    }
    BLFList_PostKeyStatusUpdateMsg(line, parser);
}

void CProkeyManager::ResetBlfListByLineId(int line) {
    const bool autoList = configParser_GetConfigInt("AutoBlfListEnable") != 0;
    if (autoList) {
        const bool inCall = talkLogic_SessionExist(false);
        AutoBLFList_SetUpdateLaterFlag(inCall ? 1 : 0);
        if (!inCall) {
            AutoBLFList_UnboundBLFlist(0);
            AutoBLFList_Clear(line);
            AutoBLFList_UpdateBlfListProkey(0);
            return;
        }
        CAutoBLFList::GetInstance()->Clear(line);
        CAutoBLFList::GetInstance()->SetUnboundLaterFlag(1);
    }
    for (auto& entry : m_mapModules) {
        if (entry.second == nullptr) break;
        entry.second->ResetBLFListProkeyByLineId(line);
    }
}

void CProkeyManager::WriteBlfListValuesToTmp(int type, int) {
    if (type < 0 || type > 40) return;
    CProkeyModule* module = GetProkeyModule(type, -1);
    const char* key = valueKeyOf(type);
    if (module == nullptr || key == nullptr) return;
    std::string value;
    for (int i = 0; i < module->GetAllProkeyNum(); ++i) {
        CProkey* prokey = module->GetProkey(i, true);
        if (prokey == nullptr || prokey->GetProkeyType() != PT_BLF_LIST ||
            prokey->GetValue().IsEmpty())
            continue;
        // The value is cut, not the "$" after it, so the entries still split.
        std::string entry = std::to_string(i + 1) + "=";
        const std::string text = static_cast<const char*>(prokey->GetValue());
        entry += text.substr(0, kEntryChars - 1 - std::min(entry.size(), kEntryChars - 1));
        value += entry + "$";
    }
    if (value.size() > kValueBytes - 1) value.resize(kValueBytes - 1);
    // An ini value holds one line.
    for (char& c : value)
        if (c == '\n' || c == '\r') c = ' ';
    // The name is fixed (a web page reads it) and /tmp is shared: a symbolic
    // link or anything but a plain file in its place is removed first, so
    // neither the read of the old file nor the atomic replace follows it.
    const std::string real = phoneRealPath(PROKEY_BLF_LIST_VALUES_FILE);
    struct stat st;
    if (lstat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        PROKEY_WARN("CProkeyManager: %s is not a plain file, replaced\n",
                    PROKEY_BLF_LIST_VALUES_FILE);
        unlink(real.c_str());
    }
    if (!orlSetProfileString(PROKEY_BLF_LIST_VALUES_FILE, "BLFListValue", key, value.c_str()))
        PROKEY_ERR("CProkeyManager: cannot write %s\n", PROKEY_BLF_LIST_VALUES_FILE);
}
