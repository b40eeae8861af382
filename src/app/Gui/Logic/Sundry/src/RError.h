// The last-error registry behind the Sundry_ error functions.
#pragma once
#include <map>
#include <string>

#include "SundrySingleton.h"

namespace NS_SUNDRY {

// Created and filled by its first user; lives until the process ends.
class CRError : public CSundrySingleton<CRError> {
public:
    // Keeps any id; returns the previous last error id.
    int SetErrorId(int id);
    std::string RGetStringByErrorId(int id) const;
    std::string RGetErrorInfo() const;

private:
    friend class CSundrySingleton<CRError>;
    friend class CSundryInstanceGuard<CRError>;
    CRError();
    ~CRError() = default;
    CRError(const CRError&) = delete;
    CRError& operator=(const CRError&) = delete;
    bool MyInit();
    bool MyFinal() { return true; }

    std::map<int, std::string> m_mapErrorText;
    int m_iLastErrorId;
};

}  // namespace NS_SUNDRY
