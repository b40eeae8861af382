/*
 * Recognises auto-provision codes while they are being keyed in. Init reads the configured codes
 * and their server data into m_listCodes, and MatchAutoProvisionPrefix compares the keyed text
 * first with the general enter code, then with that list. A match is either a prefix, meaning more
 * keys may follow, or complete. A complete match from the list is kept in m_pMatched, from which
 * GetMatchedAutopData takes its answer.
 */
#include <cstdio>
#include <cstring>

#include "AccountManager.h"
#include "SundryAutoProvision.h"
#include "SundryLog.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_registry.h"

namespace {
using NS_SUNDRY::kSundryModule;
const char* const kCodeFile = "/config/system/autop_code.cfg";
const char* const kDefaultEnterCode = "**731**";
const size_t kEnterCodeLength = 7;

// The enter code: "**", three digits, "**".
bool IsEnterCodeForm(const std::string& code) {
    // The length is tested first, so the fixed positions used below exist: stars at 0, 1, 5 and 6,
    // digits at 2 to 4.
    if (code.size() != kEnterCodeLength || code.compare(0, 2, "**") != 0 ||
        code.compare(5, 2, "**") != 0)
        return false;
    for (size_t i = 2; i < 5; ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    return true;
}

// The configured enter code, or the default when it is unset or malformed.
std::string EnterCode() {
    std::string code = configParser_GetConfigString("AutoProvisionEnterCode");
    if (code.empty()) return kDefaultEnterCode;
    if (!IsEnterCodeForm(code)) {
        app_log(kSundryModule, 4, "auto provision enter code malformed, default used\n");
        return kDefaultEnterCode;
    }
    return code;
}

// Copies a value into a field, cut to the field's width less its NUL.
template <size_t N>
void CopyField(char (&field)[N], const std::string& value) {
    // A value of 40 bytes for a field of 32 is cut to 31, with the NUL at position 31.
    size_t n = value.size() < N - 1 ? value.size() : N - 1;
    memcpy(field, value.data(), n);
    field[n] = '\0';
}

// Callers pass the stored code as text and the keyed characters as start: "**7" begins "**731**".
// An empty start would match every code, so the callers reject empty input first.
bool BeginsWith(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}
}  // namespace

Autop_data::Autop_data() : pInfo(new autop_info()) {}

Autop_data::~Autop_data() { delete pInfo; }

CAutoPCodePaser::CAutoPCodePaser()
    : m_nMaxSections(50), m_pMatched(nullptr), m_bEnterByCfgCode(false) {}

CAutoPCodePaser::~CAutoPCodePaser() { Release(); }

CAutoPCodePaser* GetParserInstance() {
    static CAutoPCodePaser parser;
    return &parser;
}

// m_pMatched points to an entry of the list and must be reset with it. Pointers handed out by
// GetMatchedAutopData are invalid after this.
void CAutoPCodePaser::Release() {
    app_log(kSundryModule, 6, "release auto provision code\n");
    for (Autop_data* data : m_listCodes) delete data;
    m_listCodes.clear();
    m_pMatched = nullptr;
}

// Emptying the list first means that a code file that cannot be opened leaves no codes rather than
// the old ones.
void CAutoPCodePaser::Init() {
    Release();
    if (!profileOpen(kCodeFile)) return;
    for (int n = 1; n <= m_nMaxSections; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "autoprovision%d", n);
        HREGISTRY handle = registryOpen(kCodeFile, section);
        // Sections may have gaps: a missing number is skipped and the search goes on up to
        // m_nMaxSections.
        if (handle == nullptr) continue;
        std::string code = registryGetString(handle, "code", "");
        if (!code.empty()) {
            Autop_data* data = new Autop_data();
            data->strCode = code.substr(0, 255);
            autop_info& info = *data->pInfo;
            CopyField(info.user, registryGetString(handle, "user", ""));
            CopyField(info.password, registryGetString(handle, "password", ""));
            CopyField(info.server_address, registryGetString(handle, "server_address", ""));
            CopyField(info.name, registryGetString(handle, "Name", ""));
            CopyField(info.aes, registryGetString(handle, "AES", ""));
            CopyField(info.mac_aes, registryGetString(handle, "MAC_AES", ""));
            m_listCodes.push_back(data);
        }
        registryClose(handle);
    }
    profileClose(kCodeFile);
}

int CAutoPCodePaser::MatchAutopEnterCode(const std::string& text) {
    if (text.empty()) return AUTOP_MATCH_NONE;
    int result = AUTOP_MATCH_NONE;
    if (BeginsWith(EnterCode(), text)) {
        result = AUTOP_MATCH_PREFIX;
        // EnterCode returns exactly seven characters in every case, so a matching text of that
        // length is the whole code. With the default code, "**73" gives a prefix and "**731**" a
        // complete match; an eighth key gives none.
        if (text.size() == kEnterCodeLength) {
            result = AUTOP_MATCH_COMPLETE;
            m_bEnterByCfgCode = false;
        }
    }
    app_log(kSundryModule, 6, "MatchAutopEnterCode iResult = %d\n", result);
    return result;
}

int CAutoPCodePaser::MatchAutoPCodePrefix(const std::string& text) {
    if (text.empty()) return AUTOP_MATCH_NONE;
    // The earlier match is dropped before the search, so a text that is only a prefix leaves no
    // matched entry behind. Empty text returns above and keeps the earlier match.
    m_bEnterByCfgCode = false;
    m_pMatched = nullptr;
    int result = AUTOP_MATCH_NONE;
    for (Autop_data* data : m_listCodes) {
        if (!BeginsWith(data->strCode, text)) continue;
        if (data->strCode.size() == text.size()) {
            result = AUTOP_MATCH_COMPLETE;
            m_bEnterByCfgCode = true;
            m_pMatched = data;
        } else {
            result = AUTOP_MATCH_PREFIX;
        }
        // The first entry that begins with the text decides, in section order; later entries are
        // not looked at.
        break;
    }
    app_log(kSundryModule, 6, "MatchAutoPCodePrefix iResult = %d\n", result);
    return result;
}

// Works on the shared parser, whichever object it is called on. The enter code takes precedence
// and works at any time, while the configured codes count only as long as there is no usable
// account.
int CAutoPCodePaser::MatchAutoProvisionPrefix(const std::string& text) {
    CAutoPCodePaser* parser = GetParserInstance();
    int result = parser->MatchAutopEnterCode(text);
    if (result == AUTOP_MATCH_PREFIX || result == AUTOP_MATCH_COMPLETE) return result;
    if (CAccountManager::GetInstance()->GetUsableAccountCount() != 0) return AUTOP_MATCH_NONE;
    int configured = parser->MatchAutoPCodePrefix(text);
    if (configured == AUTOP_MATCH_PREFIX) return AUTOP_MATCH_PREFIX;
    if (configured == AUTOP_MATCH_COMPLETE && parser->GetMatchedAutopData() != nullptr)
        return AUTOP_MATCH_COMPLETE;
    return AUTOP_MATCH_NONE;
}

// The parser keeps ownership of the returned data, which lasts until the next Init or Release.
autop_info* CAutoPCodePaser::GetMatchedAutopData() {
    if (m_pMatched == nullptr) {
        app_log(kSundryModule, 6, "no matched autop code\n");
        return nullptr;
    }
    return m_pMatched->pInfo;
}
