/*
 * Creates, sets up and tears down the single model that holds the local groups and contacts.
 * GetInstance builds it on first use and runs MyInit, which makes the helpers, sets the limits and
 * then loads groups before contacts. ReleaseInstance runs MyFinal, which waits for background
 * work, cancels its callbacks and frees what the model owns. The destructor is empty, so MyFinal
 * has to come before the delete.
 */
#include "ContactGeneralModel.h"

#include "ContactGeneralSearchHelper.h"
#include "ContactLocalSaveAction.h"
#include "ContactXmlFormat.h"
#include "DirectoryDefine.h"
#include "LocalContactSearchAction.h"
#include "LocalSearchQueue.h"
#include "RIdGenerator.h"
#include "orl_msg.h"

namespace NS_DIRECTORY {

CContactGeneralModel* CContactGeneralModel::m_pInst = nullptr;

void CContactGeneralModel::ItemData::Reset() {
    m_strDisplayName.clear();
    m_strOfficeNumber.clear();
    m_strMobileNumber.clear();
    m_strOtherNumber.clear();
    m_strRing.clear();
    m_strPhoto.clear();
    m_strNameKey.clear();
    m_iLine = 0;
    m_iSelectedPhoto = 0;
    // -1 stands for no group yet; MyAcceptContacts turns it into group 0.
    m_iGroupId = -1;
    m_bFavorite = false;
}

void CContactGeneralModel::GroupData::Reset() {
    // MyAcceptGroups refuses negative ids, so a group whose id is never filled in does not get
    // into the list.
    m_iId = -1;
    m_strDisplayName.clear();
    m_strRing.clear();
    m_bReadOnly = false;
}

// The limits stay at -1 until MyInit sets them, and no file is read here.
CContactGeneralModel::CContactGeneralModel()
    : m_pIdGenerator(nullptr),
      m_pSearchHelper(nullptr),
      m_pSearchAction(nullptr),
      m_pSearchQueue(nullptr),
      m_iMaxGroupCount(-1),
      m_iMaxContactCount(-1),
      m_iMaxBlackCount(-1),
      m_iBlackCount(0),
      m_iFavoriteCount(0),
      m_bGroupDirty(false),
      m_bContactDirty(false),
      m_bSyncing(false),
      m_bReloadPending(false),
      m_pReloadAction(nullptr) {}

CContactGeneralModel::~CContactGeneralModel() {}

CContactGeneralModel* CContactGeneralModel::GetInstance() {
    if (!m_pInst) {
        // The pointer is stored before MyInit runs, so a GetInstance call made during loading gets
        // this object instead of starting another. A failed load still leaves a usable instance.
        m_pInst = new CContactGeneralModel();
        m_pInst->MyInit();
    }
    return m_pInst;
}

void CContactGeneralModel::ReleaseInstance() {
    if (!m_pInst) return;
    m_pInst->MyFinal();
    delete m_pInst;
    m_pInst = nullptr;
}

bool CContactGeneralModel::MyInit() {
    if (!m_pSearchAction) m_pSearchAction = TaskAction_CreateLocalContactSearchAction();
    // The queue works on the search action, so it is made only when that action exists.
    if (!m_pSearchQueue && m_pSearchAction) m_pSearchQueue = new CLocalSearchQueue(m_pSearchAction);
    // Needed before the groups load, because MyAcceptGroups moves the generator past the highest
    // id found in the file.
    if (!m_pIdGenerator) m_pIdGenerator = new CRIdGenerator();
    if (!m_pSearchHelper) m_pSearchHelper = new CContactGeneralSearchHelper();
    m_iMaxGroupCount = 50;
    // The limits must be set before loading. With the initial -1, MyAcceptContacts would refuse
    // even the first contact, as 0 >= -1.
    m_iMaxContactCount = 1000;
    m_iMaxBlackCount = 30;
    // Groups first, so that contacts find their groups.
    bool groupsLoaded = MyLoadGroupFromXmlFile(ContactXml::kGroupFileName);
    bool contactsLoaded = MyLoadContactFromXmlFile(ContactXml::kContactFileName);
    return groupsLoaded && contactsLoaded;
}

bool CContactGeneralModel::MyFinal() {
    // Work still in the task-action worker reads this model: let it end, and
    // drop completions that would arrive after the model is gone.
    if ((m_pSearchQueue && m_pSearchQueue->IsBusy()) || m_pReloadAction) TaskAction_WaitIdle();
    // Comes after the wait and before anything is freed, so that no completion reaches a model
    // that is being taken apart.
    TaskAction_CancelCallbacks(this);
    if (m_pReloadAction) {
        Directory_DestroyLocalSaveAction(m_pReloadAction);
        m_pReloadAction = nullptr;
    }
    m_bSyncing = false;
    m_bReloadPending = false;

    delete m_pIdGenerator;
    m_pIdGenerator = nullptr;
    delete m_pSearchHelper;
    m_pSearchHelper = nullptr;
    // The queue was built around m_pSearchAction, so it goes before the action does.
    delete m_pSearchQueue;
    m_pSearchQueue = nullptr;
    TaskAction_DestroyLocalContactSearchAction(m_pSearchAction);
    m_pSearchAction = nullptr;
    timerKillThreadTimer(LOCAL_CONTACT_SAVE_TIMER);
    bool contactsCleared = MyClearContactList();
    bool groupsCleared = MyClearGroupList();
    MyClearMenuList();
    return contactsCleared && groupsCleared;
}

// Returns the old limit so that a caller can put it back. Groups already in the list are not
// touched.
int CContactGeneralModel::SetMaxGroupCount(int count) {
    int previous = m_iMaxGroupCount;
    m_iMaxGroupCount = count;
    return previous;
}

// Counts contacts outside the blacklist only. Lowering it removes nobody.
int CContactGeneralModel::SetMaxContactCount(int count) {
    int previous = m_iMaxContactCount;
    m_iMaxContactCount = count;
    return previous;
}

int CContactGeneralModel::SetMaxBlackCount(int count) {
    int previous = m_iMaxBlackCount;
    m_iMaxBlackCount = count;
    return previous;
}

}  // namespace NS_DIRECTORY
