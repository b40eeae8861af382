// The task action that reads (or writes) both local directory files in the
// task-action worker.
#pragma once
#include <list>
#include <string>

#include "ContactGeneralModel.h"
#include "TaskAction.h"

namespace NS_DIRECTORY {

// Name orders of the action's lists (strict less-than, for a stable sort).
bool CompareGroup(const CContactGeneralModel::GroupData& a,
                  const CContactGeneralModel::GroupData& b);
bool CompareItem(const CContactGeneralModel::ItemData& a, const CContactGeneralModel::ItemData& b);

class CContactLocalSaveAction : public NS_TA::CTaskAction {
public:
    typedef std::list<CContactGeneralModel::ItemData> ItemList;
    typedef std::list<CContactGeneralModel::GroupData> GroupList;

    CContactLocalSaveAction();
    ~CContactLocalSaveAction() override;

    bool Exec() override;
    bool Load();
    bool Save();
    bool LoadGroup();
    bool LoadItem();
    bool SaveGroup();
    bool SaveItem();

    void SetGroupFilePath(const std::string& path) {
        if (m_strGroupFilePath != path) m_strGroupFilePath = path;
    }
    void SetItemFilePath(const std::string& path) {
        if (m_strItemFilePath != path) m_strItemFilePath = path;
    }
    void SetGroupDirty(bool dirty) {
        if (m_bGroupDirty != dirty) m_bGroupDirty = dirty;
    }
    void SetItemDirty(bool dirty) {
        if (m_bItemDirty != dirty) m_bItemDirty = dirty;
    }
    bool IsGroupDirty() const { return m_bGroupDirty; }
    bool IsItemDirty() const { return m_bItemDirty; }

    ItemList& GetItemList() { return m_listItem; }
    GroupList& GetGroupList() { return m_listGroup; }
    void SetItemList(const ItemList& items) { m_listItem = items; }
    void SetGroupList(const GroupList& groups) { m_listGroup = groups; }

private:
    ItemList m_listItem;
    GroupList m_listGroup;
    std::string m_strGroupFilePath;
    std::string m_strItemFilePath;
    bool m_bGroupDirty;
    bool m_bItemDirty;
};

}  // namespace NS_DIRECTORY

// Created holding one reference; destroyed by releasing it (null ignored).
NS_DIRECTORY::CContactLocalSaveAction* Directory_CreateLocalSaveAction();
void Directory_DestroyLocalSaveAction(NS_DIRECTORY::CContactLocalSaveAction* action);
