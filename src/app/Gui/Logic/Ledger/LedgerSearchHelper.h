// Search of the local call history: entries matching what the user typed
// (by number and keypad digits, or by name) and the most-dialled numbers.
#pragma once
#include <string>
#include <vector>

#include "LedgerData.h"
#include "LedgerModel.h"

namespace NS_LEDGER {

// One group of the most-dialled list.
struct stTemp {
    std::string m_strName;
    std::string m_strNumber;
    int m_nCount;

    stTemp() { Reset(); }
    void Reset() {
        m_strName.clear();
        m_strNumber.clear();
        m_nCount = 0;
    }
};

class CLedgerSearchHelper {
public:
    typedef CLedgerModel::ItemData ItemData;

    // The helper reads the model's list; the model outlives it and calls
    // ResetKey() whenever the list changes.
    explicit CLedgerSearchHelper(const CLedgerModel::ItemList& items);

    // 1 with one page of the matching entries, 0 for an empty key, a null
    // page or a page the paging routine refuses.
    int Search(LedgerSearchListData* list, const std::string& key);
    int SearchRecentOutCall(LedgerSearchListData* list);
    // At most the ten most-dialled numbers.
    int SearchRecentOutCall(SuperSearchListData* list);
    void ResetKey();
    // Orders the list for the searches to come; the model calls it after a
    // change, so the user's first keystroke does not wait for it.
    void PrepareIndex();

    enum { MODE_NONE = 0, MODE_DIGIT = 1, MODE_TEXT = 2 };

private:
    void MyFullSearch(const std::string& key);
    bool MyMatch(const ItemData& item, const std::string& key) const;
    void MyBuildResults(const std::vector<int>& matches);
    std::vector<stTemp> MyMostDialled() const;

    const CLedgerModel::ItemList& m_items;
    // Results: pointers into the model's list, ordered and unique.
    std::vector<const ItemData*> m_vResult;
    // Positions of every entry matching the last key, in list order: a key
    // that extends it only needs to look at these.
    std::vector<int> m_vMatched;
    std::string m_strLastKey;
    int m_iMode;
    // The list in its order, and the rank of each entry in result order;
    // made once per change of the list.
    std::vector<const ItemData*> m_vItems;
    std::vector<int> m_vRank;
    bool m_bIndexValid;
};

}  // namespace NS_LEDGER
