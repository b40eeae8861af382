// Paging arithmetic of the key UI: keys per page, floating and locked keys.
#include "ProkeyModule.h"

void CProkeyModule::SetPerPageCount(int count) {
    if (count < 0) count = GetAllProkeyNum();
    m_iSetPerPageCount = m_iPerPageCount = count;
    CorrectActualPagePageCount();
}

void CProkeyModule::CorrectActualPagePageCount() {
    if (m_eModuleType != PMT_LINE_KEY) return;
    // A configured key beyond the first page needs a page switch, which
    // takes one place of every page.
    bool beyond = false;
    for (int p = m_iSetPerPageCount; p < GetAllProkeyNum(); ++p) {
        const int type = m_vecKeyData[p].eType;
        if (type >= 1 && type <= 65) {
            beyond = true;
            break;
        }
    }
    m_iPerPageCount = beyond ? m_iSetPerPageCount - 1 : m_iSetPerPageCount;
}

int CProkeyModule::positionOfKeyIndex(int keyIndex) const {
    for (int p = 0; p < GetAllProkeyNum(); ++p)
        if (m_vecKeyData[p].iKeyIndex == keyIndex) return p;
    return -1;
}

int CProkeyModule::QueryProkeyLocalPage(int keyIndex, int* lockType) const {
    if (keyIndex < 0) return -1;
    const int p = positionOfKeyIndex(keyIndex);
    if (p < 0) return -1;
    if (lockType != nullptr) *lockType = m_vecKeyData[p].iLockType;
    return m_iPerPageCount >= 1 ? p / m_iPerPageCount + 1 : -1;
}

int CProkeyModule::QueryIsFloatProkey(int keyIndex, int* lockType) const {
    if (keyIndex < 0 || keyIndex >= GetAllProkeyNum()) return -1;
    if (m_vecKeyData[keyIndex].iLockType != 1) return -1;
    if (lockType != nullptr) *lockType = 1;
    return QueryProkeyLocalPage(keyIndex, nullptr);
}

int CProkeyModule::QueryLockProkey(int keyIndex, int* lockType) const {
    const int p = positionOfKeyIndex(keyIndex);
    if (p < 0) return -1;
    if (lockType != nullptr) *lockType = m_vecKeyData[p].iLockType;
    return queryProkeyLockTypeByIndex(2, p);
}

int CProkeyModule::queryProkeyLockTypeByIndex(int lockType, int position) const {
    const int size = m_iPerPageCount;
    if (size < 1 || position < 0 || position >= GetAllProkeyNum()) return -1;
    // The same column of every page: this one and the ones before, then the
    // ones after.
    for (int p = position; p >= 0; p -= size)
        if (m_vecKeyData[p].iLockType == lockType) return p;
    for (int p = position + size; p < GetAllProkeyNum(); p += size)
        if (m_vecKeyData[p].iLockType == lockType) return p;
    return -1;
}
