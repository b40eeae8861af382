// Turning a stored contact into the row the UI reads.
#pragma once
#include <string>

#include "ContactGeneralModel.h"

namespace NS_DIRECTORY {

// Every field but the media checks: ring and photo are copied as stored.
void CopyItemToRow(ContactGeneralItemData* row, const CContactGeneralModel::ItemData& item,
                   const std::string& groupName);
// A ring that no longer exists reads as none, a missing photo as the default
// contact picture. Uses the media managers, so it runs on the GUI thread.
void CompleteRowMedia(ContactGeneralItemData* row);

}  // namespace NS_DIRECTORY
