// Telling the call log which name its entries of a contact's numbers show.
#pragma once
#include "ContactGeneralModel.h"
#include "LedgerApi.h"

namespace NS_DIRECTORY {

inline void TellLedgerName(const CContactGeneralModel::ItemData& item) {
    LedgerUpdateData data(item.m_strOfficeNumber, item.m_strMobileNumber, item.m_strOtherNumber,
                          item.m_strDisplayName);
    Ledger_UpdateLog(&data);
}

}  // namespace NS_DIRECTORY
