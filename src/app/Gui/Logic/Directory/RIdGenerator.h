// Hands out group ids, one above the last.
#pragma once

namespace NS_DIRECTORY {

class CRIdGenerator {
public:
    CRIdGenerator() : m_iCurrent(-1) {}
    int SetBegin(int value) {
        m_iCurrent = value;
        return m_iCurrent;
    }
    int GenId() { return ++m_iCurrent; }
    // The last id given or set; the next one is one above.
    int GetCurrent() const { return m_iCurrent; }

private:
    int m_iCurrent;
};

}  // namespace NS_DIRECTORY
