// The call log model, as far as other libraries reach it.
#pragma once
#include <list>

#include "ContactGeneralData.h"

namespace NS_LEDGER {

class CLedgerModel {
public:
    // The singleton, created on first use; never null.
    static CLedgerModel* GetInstance();

    // For each (name, number) pair in order, entries whose number (or
    // forward-to number) equals the pair's number take the pair's name.
    void UpdateDispName(const std::list<SuperSearchItemData>& pairs);

private:
    CLedgerModel();
    ~CLedgerModel();
    CLedgerModel(const CLedgerModel&) = delete;
    CLedgerModel& operator=(const CLedgerModel&) = delete;
};

}  // namespace NS_LEDGER
