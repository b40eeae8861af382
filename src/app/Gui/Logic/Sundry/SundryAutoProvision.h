// Auto-provisioning dial codes: the enter code that opens the provisioning
// input, and the configured codes of /config/system/autop_code.cfg, each with
// the provisioning data the dial logic uses when it is dialled in full.
#pragma once
#include <list>
#include <string>

// The provisioning data of one configured code: NUL-terminated texts.
struct autop_info {
    char user[100];
    char password[100];
    char server_address[256];
    char name[100];
    char aes[32];
    char mac_aes[32];
};
static_assert(sizeof(autop_info) == 620, "provisioning record is 620 bytes");

struct Autop_data {
    std::string strCode;
    autop_info* pInfo;

    Autop_data();
    ~Autop_data();
    Autop_data(const Autop_data&) = delete;
    Autop_data& operator=(const Autop_data&) = delete;
};

// Results of the matching operations.
enum {
    AUTOP_MATCH_NONE = -1,     // no code begins with the text, or it is empty
    AUTOP_MATCH_PREFIX = 0,    // the text begins a code
    AUTOP_MATCH_COMPLETE = 1,  // the text is a whole code
};

class CAutoPCodePaser {
public:
    CAutoPCodePaser();
    ~CAutoPCodePaser();
    CAutoPCodePaser(const CAutoPCodePaser&) = delete;
    CAutoPCodePaser& operator=(const CAutoPCodePaser&) = delete;

    // Reloads the configured codes from the code file.
    void Init();
    void Release();

    int MatchAutopEnterCode(const std::string& text);
    int MatchAutoPCodePrefix(const std::string& text);
    // The dial logic's question, on the parser of GetParserInstance(): the
    // enter code first; configured codes only while no account is usable.
    static int MatchAutoProvisionPrefix(const std::string& text);

    // The data of the code matched in full; null when none.
    autop_info* GetMatchedAutopData();
    bool IsEnterByCfgCode() const { return m_bEnterByCfgCode; }

    const std::list<Autop_data*>& GetCodes() const { return m_listCodes; }

private:
    const int m_nMaxSections;
    std::list<Autop_data*> m_listCodes;
    Autop_data* m_pMatched;
    bool m_bEnterByCfgCode;
};

CAutoPCodePaser* GetParserInstance();
