// The group side of the local directory, for the library's exported
// functions and the menus: each member forwards to the local contacts model
// and answers a fixed fallback when there is none.
#pragma once
#include <string>

#include "ContactGeneralData.h"
#include "ContactGeneralListData.h"

namespace NS_DIRECTORY {

class CContactGroupController {
public:
    static CContactGroupController* GetInstance();
    static void ReleaseInstance();

    bool IsBlacklistIndex(int index);
    int GetGIdByGName(const std::string& name) const;
    int GetGroupIdByGroupName(const std::string& name) const;
    bool OnTimeoutSaveGroup(unsigned int id);
    bool SaveGroupToXml();
    bool ReloadGroupXml();
    int UpdateGroupData(const std::string& oldName, const ContactGroupData& group);
    bool RemoveGroup(const std::string& name);
    int AddGroup(const ContactGroupData& group);
    int GetCurrentGroupCount() const;
    int SetMaxGroupCount(int count);
    int GetMaxGroupCount() const;
    bool GetGroupSimpleList(ContactGroupSimpleListData* page) const;
    bool GetGroupList(ContactGroupListData* page, bool withBlacklist) const;
    // The group whose page the click action opens ("local_contact_N").
    bool GetGroupDataByClickAction(ContactGroupData* out, const std::string& clickAction) const;

private:
    CContactGroupController() = default;
    CContactGroupController(const CContactGroupController&) = delete;
    CContactGroupController& operator=(const CContactGroupController&) = delete;

    static CContactGroupController* m_pInst;
};

}  // namespace NS_DIRECTORY
