// The language helper: the language the screens are shown in.
#pragma once
#include <string>

class CLanguageHelper {
public:
    bool InitializeLangHelper(const std::string& language);
    std::string GetLanguage() const;

private:
    std::string m_strLanguage;
};

CLanguageHelper* GetLanguageHelper();
