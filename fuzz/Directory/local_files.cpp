// Any bytes as the group file and the contact file: the input is split at
// the first "\n--\n" (both files get the whole input when there is none).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContactGeneralModel.h"
#include "ContactGeneralSearchHelper.h"
#include "ContactLocalSaveAction.h"
#include "app_log.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "orl_testing.h"

using NS_DIRECTORY::CContactGeneralModel;
using NS_DIRECTORY::CContactLocalSaveAction;

namespace {

const char* const kGroupFile = "/config/data/contact_group_list.xml";
const char* const kContactFile = "/config/data/contact_list.xml";

// Plain writes: the inputs need no atomic replace, and it would cost a sync.
void Write(const char* path, const std::string& bytes) {
    std::ofstream out(phoneRealPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saves sync the files they write: a memory-backed root keeps runs fast.
    std::string pattern = std::filesystem::is_directory("/dev/shm")
                              ? "/dev/shm/directory-fuzz-XXXXXX"
                              : "/tmp/directory-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    g_root = pattern;
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    phoneMakeDirs("/config/data");
    phoneMakeDirs("/tmp");
    app_log_set_level(6, 0);
    app_log_set_level(7, 0);
    orl::bindGuiThread();
    CContactGeneralModel::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n--\n");
    const std::string groups = split == std::string::npos ? input : input.substr(0, split);
    const std::string contacts = split == std::string::npos ? input : input.substr(split + 4);

    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    Write(kGroupFile, groups);
    Write(kContactFile, contacts);
    model->ReloadGroupXml();
    model->ReloadContactXml();

    // The reload action's reader, then the model's take-over of its lists.
    Write(kGroupFile, groups);
    Write(kContactFile, contacts);
    CContactLocalSaveAction* action = Directory_CreateLocalSaveAction();
    action->SetRead(true);
    action->SetGroupDirty(true);
    action->SetGroupFilePath(kGroupFile);
    action->SetItemDirty(true);
    action->SetItemFilePath(kContactFile);
    action->Exec();
    model->OnTaskActionCallback(action);

    // A search over whatever was loaded.
    ContactGeneralSearchItemListData page;
    page.m_iCount = 5;
    const std::string key = input.substr(0, size % 4);
    model->GetSearchHelper()->Search(&page, 0, key, false);
    model->GetSearchHelper()->Search(&page, 0, key + "a", false);

    orl::clearNotifications();
    orl::pumpUntilIdle();
    return 0;
}
