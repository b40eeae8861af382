/*
 * Holds one forward bound to a key: On stores target and key, Update replaces the target while it
 * is on, and Off drops it.
 */
#include "MultiFWD.h"

#include "DivertLog.h"

CMultiFWD::CMultiFWD() : m_iEnabled(0), m_iKeyIndex(-1) {}

int CMultiFWD::On(int keyIndex, const char* target) {
    if (IsAvailable() == 0) return 0;
    // 2 tells a missing target apart from 0, not available; the state is unchanged.
    if (target == nullptr || target[0] == '\0') return 2;
    DIVERT_LOG(6, "FWD: Warning! not implement create tips !\n");
    m_iEnabled = 1;
    m_strTarget = target;
    m_iKeyIndex = keyIndex;
    return 1;
}

void CMultiFWD::Off() {
    m_iEnabled = 0;
    m_strTarget.clear();
}

int CMultiFWD::Update(int keyIndex, const char* target) {
    if (IsAvailable() == 0 || m_iEnabled == 0 || target == nullptr) return 0;
    if (target[0] == '\0') DIVERT_LOG(6, "MultiFWD: Warning! Update MultiFWD to empty target !\n");
    // A different key is only logged; the target is still replaced.
    if (keyIndex != m_iKeyIndex) DIVERT_LOG(6, "MultiFWD: Warning! Unmatched key index !\n");
    m_strTarget = target;
    return 1;
}
