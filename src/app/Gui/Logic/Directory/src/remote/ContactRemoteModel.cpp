// The remote phonebook model: singleton, life cycle and the configured slots.
#include "ContactRemoteModel.h"

#include "RemoteDirectoryLog.h"
#include "SundryStatus.h"
#include "orl_msg.h"

namespace NS_DIRECTORY {

// Atomic so that FindInstance can read it without taking the mutex, which serialises creation and
// release.
std::atomic<CContactRemoteModel*> CContactRemoteModel::s_pInstance(nullptr);
std::mutex CContactRemoteModel::s_instanceMutex;

CContactRemoteModel* CContactRemoteModel::GetInstance() {
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // constructed object.
    CContactRemoteModel* model = s_pInstance.load(std::memory_order_acquire);
    if (model != nullptr) return model;
    bool created = false;
    {
        std::lock_guard<std::mutex> guard(s_instanceMutex);
        // Looked at again under the mutex, since another thread may have created the model in
        // between.
        model = s_pInstance.load(std::memory_order_acquire);
        if (model == nullptr) {
            model = new CContactRemoteModel();
            // Published before MyInit starts any download, so that the worker
            // always finds the model that started its action.
            s_pInstance.store(model, std::memory_order_release);
            created = true;
        }
    }
    // Only the thread that made the model runs MyInit, and it does so after the mutex is released.
    if (created) {
        model->MyInit();
        model->m_ePageStatus = FILE_DOWNLOAD_READY;
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &CContactRemoteModel::OnMessage);
    }
    return model;
}

CContactRemoteModel* CContactRemoteModel::FindInstance() {
    return s_pInstance.load(std::memory_order_acquire);
}

void CContactRemoteModel::ReleaseInstance() {
    CContactRemoteModel* model = nullptr;
    {
        std::lock_guard<std::mutex> guard(s_instanceMutex);
        // The pointer is taken out before the delete, so FindInstance already gives null while the
        // destructor runs. Without a model this deletes null, which does nothing.
        model = s_pInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete model;
}

CContactRemoteModel::CContactRemoteModel()
    : m_nUnitCount(0),
      m_nMaxUnitCount(kMaxUnitCount),
      m_nMaxLevel(kMaxLevel),
      m_ePageStatus(FILE_DOWNLOAD_READY),
      m_pSearchHelper(nullptr),
      m_uTreeGeneration(0) {}

CContactRemoteModel::~CContactRemoteModel() {
    MyFinal();
    // Must name the same message range and function as the registration in GetInstance.
    OrlMsgHandler_UnregisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &CContactRemoteModel::OnMessage);
    MyClearPageItems();
}

bool CContactRemoteModel::MyInit() {
    MyCreateSearchHelper();
    ProcessAutoUpdate();
    {
        // The root, the unit count and both book maps change under one lock, so that no holder of
        // m_lock sees entries of the old tree beside the new root.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        ItemData root;
        root.strUrl = REMOTE_PHONEBOOK_ALL_URL;
        root.eStatus = FILE_DOWNLOAD_DONE;
        root.nLevel = 0;
        m_tree.SetRoot(root, root.strUrl);
        ++m_uTreeGeneration;
        ++m_uTreeChanges;
        m_nUnitCount = 0;
        m_mapBookNodes.clear();
        m_mapBookPages.clear();
    }
    MyLoadDataFromConfigXml("remote_phonebook_list.xml");
    MyInitTopChildren();
    Sundry_RemoveStatus(PHONE_STATE_REMOTE_DIR_FAILED);
    // True only when the download is running; neither caller in the model looks at it.
    return ReDownload(REMOTE_PHONEBOOK_ALL_URL) == FILE_DOWNLOAD_RUNNING;
}

// Used by the destructor and by ReloadConfigure, so it has to leave a state from which MyInit can
// start again.
bool CContactRemoteModel::MyFinal() {
    MyDeleteSearchHelper();
    timerKillThreadTimer(REMOTE_PHONEBOOK_UPDATE_TIMER);
    MyClearConfigVector();
    return MyReleaseTree(REMOTE_PHONEBOOK_ALL_URL);
}

// The instance stays the same, so pointers to the model remain valid. The result is true even if
// no download could be started.
bool CContactRemoteModel::ReloadConfigure() {
    MyFinal();
    MyInit();
    return true;
}

// The caller must hold m_lock and use the slot only while holding it. With 3 slots the indexes 0
// to 2 are valid; -1 and 3 give null.
const CContactRemoteModel::RemoteConfigItem* CContactRemoteModel::MyGetConfigLocked(
    int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecConfigItems.size())) return nullptr;
    return m_vecConfigItems[static_cast<size_t>(index)];
}

// Counts the slots, including those with neither a name nor a URL.
int CContactRemoteModel::GetTotalConfigurableItemCount() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    return static_cast<int>(m_vecConfigItems.size());
}

bool CContactRemoteModel::IsItemConfigured(int index) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteConfigItem* slot = MyGetConfigLocked(index);
    // Either a name or a URL is enough for a slot to count as configured.
    return slot != nullptr && (!slot->strName.empty() || !slot->strUrl.empty());
}

bool CContactRemoteModel::IsRemotePhoneBookConfigured() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (const RemoteConfigItem* slot : m_vecConfigItems) {
        if (!slot->strName.empty() || !slot->strUrl.empty()) return true;
    }
    return false;
}

std::string CContactRemoteModel::GetConfiguredItemName(int index) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteConfigItem* slot = MyGetConfigLocked(index);
    // Returned as a copy, which stays usable after the lock is gone. The empty text means either
    // an index out of range or a slot without a name.
    return slot == nullptr ? std::string() : slot->strName;
}

std::string CContactRemoteModel::GetConfiguredItemUrl(int index) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteConfigItem* slot = MyGetConfigLocked(index);
    return slot == nullptr ? std::string() : slot->strUrl;
}

std::string CContactRemoteModel::GetDisplayName() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    return m_strDisplayName;
}

}  // namespace NS_DIRECTORY
