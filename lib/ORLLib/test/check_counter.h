// Counts the failed checks reported while it lives.
#pragma once
#include <gtest/gtest.h>

#include "_chString.h"
#include "orl_trace.h"

class CheckCounter {
public:
    CheckCounter() : m_nStart(ORL_TraceHelper::orlFailedCheckCount()) {}
    int Failed() const { return ORL_TraceHelper::orlFailedCheckCount() - m_nStart; }

private:
    int m_nStart;
};

// Every byte of the text area after the length, up to and including the
// byte at the capacity, is zero.
inline ::testing::AssertionResult ZeroTail(const ORL_StringHelper::chStringA& s) {
    ORL_StringHelper::chStringA::StringData* p = s.getStringData();
    if (p == nullptr) {
        return ::testing::AssertionSuccess();
    }
    int nLength = p->m_nLength < 0 ? static_cast<int>(strlen(p->data())) : p->m_nLength;
    if (nLength > p->m_nCapacity) {
        return ::testing::AssertionFailure()
               << "length " << nLength << " > capacity " << p->m_nCapacity;
    }
    for (int i = nLength; i <= p->m_nCapacity; ++i) {
        if (p->data()[i] != 0) {
            return ::testing::AssertionFailure() << "byte " << i << " not zero (length " << nLength
                                                 << ", capacity " << p->m_nCapacity << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline int Capacity(const ORL_StringHelper::chStringA& s) {
    return s.getStringData() != nullptr ? s.getStringData()->m_nCapacity : -1;
}

inline int RefCount(const ORL_StringHelper::chStringA& s) {
    return s.getStringData() != nullptr ? s.getStringData()->m_nReferenceCount : 0;
}

// The text, its length, the capacity (-1: no block) and the zero tail.
inline ::testing::AssertionResult Holds(const ORL_StringHelper::chStringA& s, const char* pText,
                                        int nCapacity) {
    if (strcmp(s, pText) != 0) {
        return ::testing::AssertionFailure() << "text \"" << static_cast<const char*>(s) << "\"";
    }
    if (s.GetLength() != static_cast<int>(strlen(pText))) {
        return ::testing::AssertionFailure() << "length " << s.GetLength();
    }
    if (Capacity(s) != nCapacity) {
        return ::testing::AssertionFailure() << "capacity " << Capacity(s);
    }
    return ZeroTail(s);
}
