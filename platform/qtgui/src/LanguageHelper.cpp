/*
 * Keeps the current language in one object shared by the whole process.
 */
#include "LanguageHelper.h"

#include "qtgui_record.h"

CLanguageHelper* GetLanguageHelper() {
    static CLanguageHelper helper;
    return &helper;
}

bool CLanguageHelper::InitializeLangHelper(const std::string& language) {
    qtguiinternal::record("InitializeLangHelper(" + language + ")");
    // An empty language is stored too, although the answer is then false.
    m_strLanguage = language;
    return !language.empty();
}

std::string CLanguageHelper::GetLanguage() const { return m_strLanguage; }
