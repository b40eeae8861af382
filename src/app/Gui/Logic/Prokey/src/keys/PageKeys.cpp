// Keys that open a page or switch a screen feature: keyguard, XML browser,
// the directory keys, zero-touch, hot desking and text messages.

#include "DirectoryApi.h"
#include "DirectoryUI.h"
#include "MessageUI.h"
#include "HotDesking.h"
#include "IdleScreenController.h"
#include "KeyGuard.h"
#include "MenuController.h"
#include "ProkeyFactory.h"
#include "ProkeyFeatureKeys.h"
#include "Setting.h"
#include "UIManager.h"
#include "XmlBrowser.h"
#include "src/ProkeyLog.h"
#include "src/keys/CallKeyRecord.h"
#include "talkLogic.h"

namespace {

// Page types of the menu controller.
const int kPageFavourites = 121;
const int kPageZeroTouch = 115;
const int kPageTextMessages = 111;
// A popup flag of the idle screen, not a page type; CProkeySMS clears it before opening the inbox.
const int kPopupTextMessage = 14;

// Idle here means that no talk session exists. It says nothing about the screen shown, which the
// keyguard key tests separately through UIManager_IsInIdle.
bool idle() { return !talkLogic_SessionExist(false); }

bool enterPage(int type, bool flag) {
    return NS_MENU::CMenuController::GetInstance()->EnterPageByType(type, 0, flag);
}

}  // namespace

// Each class's constructor sets m_eType to the type it is registered under here, so a change to
// one has to be made to the other.
PROKEY_REGISTER_CLASS(PT_KEY_GUARD, CProkeyKeyGuard);
PROKEY_REGISTER_CLASS(PT_XML_BROWSER, CProkeyXMLBrowser);
PROKEY_REGISTER_CLASS(PT_XML_GROUP, CProkeyXMLGroup);
PROKEY_REGISTER_CLASS(PT_LOCAL_GROUP, CProkeyLocalGroup);
PROKEY_REGISTER_CLASS(PT_BROADSOFT_GROUP, CProkeyBSGroup);
PROKEY_REGISTER_CLASS(PT_LDAP, CProkeyLDAP);
PROKEY_REGISTER_CLASS(PT_DIRECTORIES, CProkeyFavorites);
PROKEY_REGISTER_CLASS(PT_ZERO_SP_TOUCH, CProkeyZero);
PROKEY_REGISTER_CLASS(PT_HOT_DESKING, CProkeyHotDesking);
PROKEY_REGISTER_CLASS(PT_SMS, CProkeySMS);

CProkeyKeyGuard::CProkeyKeyGuard() { m_eType = PT_KEY_GUARD; }

// Locks only from the idle screen and with the keyguard enabled, but reports the press as handled
// in either case.
bool CProkeyKeyGuard::OnKeyPress() {
    if (UIManager_IsInIdle() && keyGuard_IsEnable()) keyGuard_Lock(true);
    return true;
}

// Only the label is read. An empty node leaves the old label, while a node without the attribute
// makes it empty, as pugixml then returns an empty string.
void CProkeyKeyGuard::LoadFromFile(const pugi::xml_node& element) {
    if (!element) return;
    m_strLabel = element.attribute("label").value();
}

void CProkeyKeyGuard::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "KeyGuard");
}

CProkeyXMLBrowser::CProkeyXMLBrowser() { m_eType = PT_XML_BROWSER; }

// The value is the address to open; with none set the press is refused.
bool CProkeyXMLBrowser::OnKeyPress() {
    if (m_strValue.IsEmpty()) return false;
    xmlbrowser_Enter(static_cast<const char*>(m_strValue), true);
    return true;
}

void CProkeyXMLBrowser::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "XML Browser");
    // Set after FillKeyRecord, so the record ends up with this key's address whatever that call
    // put there.
    record->strValue = m_strValue;
}

// For group keys the record's iLine carries the index of a group, not an account. GetDataForUI of
// the group classes hands the same index back in iParam.
void CProkeyGroupKey::InitProkeyImpl(ProkeyLogicData& record) {
    CProkey::InitProkeyImpl(record);
    m_iSelectedIndex = record.iLine;
}

CProkeyXMLGroup::CProkeyXMLGroup() { m_eType = PT_XML_GROUP; }

// The group index goes to the directory as configured, along with whether the phone is free of
// calls; the directory's answer becomes the result of the press.
bool CProkeyXMLGroup::OnKeyPress() { return DM_EnterRemoteDir(m_iSelectedIndex, 1, idle()); }

void CProkeyXMLGroup::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    PROKEY_INFO("m_iSelectedIndex(%d)\n", m_iSelectedIndex);
    // The name is looked up each time the record is filled, so it follows changes to the group; an
    // empty one falls back to a fixed text.
    const std::string name = Directory_GetRemoteGroupName(m_iSelectedIndex);
    FillKeyRecord(this, record, name.empty() ? "XML Group" : name.c_str());
    record->iParam = m_iSelectedIndex;
}

CProkeyLocalGroup::CProkeyLocalGroup() { m_eType = PT_LOCAL_GROUP; }

// The last group is the blacklist: no key opens it.
bool CProkeyLocalGroup::IsGroupIndexValid() const {
    // With 4 groups the indexes 0 to 2 are accepted and 3 is refused; with a single group none is.
    return m_iSelectedIndex >= 0 && m_iSelectedIndex < Directory_GetLocalGroupCount() - 1;
}

// The index is checked at each press and not when the key is set up, because the number of groups
// can change in between.
bool CProkeyLocalGroup::OnKeyPress() {
    if (!IsGroupIndexValid()) return false;
    return DM_EnterLocalDir(m_iSelectedIndex, 1, idle());
}

void CProkeyLocalGroup::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    const std::string name =
        IsGroupIndexValid() ? Directory_GetGroupNameByIndex(m_iSelectedIndex) : "";
    FillKeyRecord(this, record, name.empty() ? "Local Group" : name.c_str());
    // The index is passed on even if it was refused above.
    record->iParam = m_iSelectedIndex;
}

CProkeyBSGroup::CProkeyBSGroup() { m_eType = PT_BROADSOFT_GROUP; }

bool CProkeyBSGroup::OnKeyPress() { return DM_EnterBroadSoftUI(m_iSelectedIndex, 1, idle()); }

void CProkeyBSGroup::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    // The index counts among the configured BroadSoft items, and an empty name falls back to the
    // fixed text.
    const std::string name = Directory_GetBroadSoftConfiguredItemNameInConfigured(m_iSelectedIndex);
    FillKeyRecord(this, record, name.empty() ? "BroadSoft Group" : name.c_str());
    record->iParam = m_iSelectedIndex;
}

CProkeyLDAP::CProkeyLDAP() { m_eType = PT_LDAP; }

// There is no group to choose, so the index is a constant 0.
bool CProkeyLDAP::OnKeyPress() { return DM_EnterLDAPDir(0, 0, idle()); }

void CProkeyLDAP::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "LDAP");
}

CProkeyFavorites::CProkeyFavorites() { m_eType = PT_DIRECTORIES; }

// Unlike the zero-touch key, this one also works during a call, and it returns the menu
// controller's result.
bool CProkeyFavorites::OnKeyPress() { return enterPage(kPageFavourites, true); }

void CProkeyFavorites::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Directories");
}

CProkeyZero::CProkeyZero() { m_eType = PT_ZERO_SP_TOUCH; }

// Refused during a call. Otherwise the press counts as handled whether or not the page opened.
bool CProkeyZero::OnKeyPress() {
    if (!idle()) return false;
    enterPage(kPageZeroTouch, true);
    return true;
}

void CProkeyZero::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Zero Touch");
}

CProkeyHotDesking::CProkeyHotDesking() { m_eType = PT_HOT_DESKING; }

// During a call nothing opens, yet the press is still reported as handled.
bool CProkeyHotDesking::OnKeyPress() {
    if (idle()) hotDesking_Enter(nullptr, -1);
    return true;
}

void CProkeyHotDesking::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Hot Desking");
}

CProkeySMS::CProkeySMS() { m_eType = PT_SMS; }

// Refused during a call. With unread messages the key goes to the inbox; with none it opens the
// text message page and returns that result.
bool CProkeySMS::OnKeyPress() {
    if (!idle()) return false;
    const int unread = Setting_GetTotalUnReadMessage();
    PROKEY_INFO("UnReadMessage %d\n", unread);
    if (unread >= 1) {
        NS_IDLESCREEN::CIdleScreenController::GetInstance()->ClearPopupFlag(kPopupTextMessage);
        // The argument is true only for exactly one unread message: 1 passes true, 3 passes false.
        MessageUI_GotoInboxMessageDlg(unread == 1);
        return false;
    }
    return enterPage(kPageTextMessages, false);
}

void CProkeySMS::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "SMS");
}
