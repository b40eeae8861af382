// Names of the entries when the local contacts change.
#include <unordered_map>

#include "LedgerLog.h"
#include "LedgerModel.h"

namespace NS_LEDGER {

namespace {

bool Rename(std::string& name, const std::string& newName) {
    if (name == newName) return false;
    name = newName;
    return true;
}

}  // namespace

bool CLedgerModel::UpdateLog(const LedgerUpdateData& data) {
    const std::string* numbers[] = {&data.m_strOfficeNumber, &data.m_strMobileNumber,
                                    &data.m_strOtherNumber};
    bool changed = false;
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        for (const std::string* number : numbers) {
            if (number->empty()) continue;
            if (*number == item->m_strRemoteSipName)
                changed |= Rename(item->m_strRemoteDisplayName, data.m_strDisplayName);
            if (item->m_iType == LEDGER_TYPE_FORWARDED && *number == item->m_strForwardToNumber)
                changed |= Rename(item->m_strForwardToName, data.m_strDisplayName);
        }
    }
    if (changed) MySetDirty(true);
    return true;
}

// Applying the pairs one after the other leaves each number with the name of
// its last pair; a map of those names gives the same in one walk of the
// pairs and one of the entries.
void CLedgerModel::UpdateDispName(const std::list<SuperSearchItemData>& pairs) {
    LEDGER_LOG_INFO("CLedgerModel::UpdateDispName update begin\n");
    std::unordered_map<std::string, const std::string*> nameOf;
    nameOf.reserve(pairs.size() * 2);
    for (const SuperSearchItemData& pair : pairs) nameOf[pair.m_strNumber] = &pair.m_strName;
    bool changed = false;
    if (!nameOf.empty()) {
        for (const std::unique_ptr<ItemData>& item : m_listItems) {
            auto found = nameOf.find(item->m_strRemoteSipName);
            if (found != nameOf.end())
                changed |= Rename(item->m_strRemoteDisplayName, *found->second);
            found = nameOf.find(item->m_strForwardToNumber);
            if (found != nameOf.end()) changed |= Rename(item->m_strForwardToName, *found->second);
        }
    }
    if (changed) MySetDirty(true);
    LEDGER_LOG_INFO("CLedgerModel::UpdateDispName update end\n");
}

bool CLedgerModel::ResetLogContactName() {
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        item->m_strRemoteDisplayName = item->m_strRemoteSipName;
        if (item->m_iType == LEDGER_TYPE_FORWARDED)
            item->m_strForwardToName = item->m_strForwardToNumber;
    }
    const bool dirty = !m_listItems.empty();
    LEDGER_LOG_INFO("CLedgerModel::ResetLogContactName: bDirty = %d\n", dirty ? 1 : 0);
    if (dirty) MySetDirty(true);
    return true;
}

}  // namespace NS_LEDGER
