// An always-forward bound to a programmable key. This phone offers none, so
// the object is never available and has no effect; the manager calls it all
// the same.
#pragma once
#include <string>

class CMultiFWD {
public:
    CMultiFWD();

    int IsAvailable() const { return 0; }
    bool IsEnabled() const { return IsAvailable() != 0 && m_iEnabled != 0; }
    int On(int keyIndex, const char* target);
    void Off();
    int Update(int keyIndex, const char* target);
    const char* GetForwardTarget() const { return m_strTarget.c_str(); }

private:
    int m_iEnabled;
    std::string m_strTarget;
    int m_iKeyIndex;
};
