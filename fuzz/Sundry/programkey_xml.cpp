// Any bytes as programkey.xml: read without crashing, at most fifteen
// records, labels on the soft keys only, and each action name the one of
// its record's type.
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "ProgrammableKeyManager.h"
#include "app_log.h"

using NS_SUNDRY::CProgrammableKeyManager;
using NS_SUNDRY::ProgrammableKey;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app_log_set_default_level(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    ProgrammableKey records[CProgrammableKeyManager::KEY_COUNT];
    bool parsed = CProgrammableKeyManager::ParseDocument(doc, records);
    for (int i = 0; i < CProgrammableKeyManager::KEY_COUNT; ++i) {
        const ProgrammableKey& key = records[i];
        if (!parsed && (key.m_nProkeyType != -1 || !key.m_strValue.empty())) std::abort();
        if (i >= 4 && !key.m_strLabel.empty()) std::abort();
        if (!key.m_strAction.empty()) {
            const char* name = NS_SUNDRY::ProgramKeyActionName(key.m_nProkeyType);
            if (name == nullptr || key.m_strAction != name) std::abort();
        }
    }
    return 0;
}
