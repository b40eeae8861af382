// The URL key: fetches its URL and shows for 5 s whether the network
// answered, the LED blinking while the answer is unclear.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "ProkeyFactory.h"
#include "ProkeyFeatureKeys.h"
#include "ProkeyModule.h"
#include "ProkeyUI.h"
#include "orl_root.h"
#include "src/ProkeyLog.h"
#include "src/keys/CallKeyRecord.h"

namespace {

// Together with the 300 ms step this leaves room for about 16 light changes before the state is
// taken down.
const int kStateTimeMs = 5000;
const int kLightStepMs = 300;

// The download of a press goes to a file of its own in a folder only this
// process can use; nothing reads it, the answer is the action's result.
std::string makeDownloadFile() {
    // Kept for the life of the process, so the folder is created once. It stays empty when
    // creation fails, and the next press tries again.
    static std::string folder;
    if (folder.empty()) {
        phoneMakeDirs("/tmp");
        std::string pattern = phoneRealPath("/tmp/prokey-url-XXXXXX");
        if (mkdtemp(&pattern[0]) == nullptr) return std::string();
        // mkdtemp has filled in the name within the real path. Only its last part is kept, under
        // /tmp, because users of the path put it through phoneRealPath again.
        folder = "/tmp/" + pattern.substr(pattern.rfind('/') + 1);
    }
    std::string file = phoneRealPath(folder + "/answer-XXXXXX");
    // mkstemp creates the file under a unique name and opens it; only the name is needed, so the
    // descriptor is closed at once.
    const int fd = mkstemp(&file[0]);
    if (fd < 0) return std::string();
    close(fd);
    return folder + file.substr(file.rfind('/'));
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::string(prefix).size(), prefix) == 0;
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_URL, CProkeyURL);

// m_iStateTime is both the duration and, through its address, the id of the state timer; the
// address of m_bLightTimer identifies the blink timer in the same way.
CProkeyURL::CProkeyURL()
    : m_iStateTime(kStateTimeMs), m_bLightTimer(false), m_bLightPhase(false), m_bStateShown(false) {
    m_eType = PT_URL;
}

// Removes the file of a press whose answer has not come in yet.
CProkeyURL::~CProkeyURL() {
    if (!m_strDownload.empty()) ::unlink(phoneRealPath(m_strDownload).c_str());
}

std::string CProkeyURL::RequestUrl(const std::string& value) {
    const size_t scheme = value.find("://");
    // A scheme is letters, digits, '+', '-' and '.' before "://".
    const bool hasScheme =
        scheme != std::string::npos && scheme > 0 &&
        value.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == scheme;
    if (!hasScheme) return "http://" + value;
    if (startsWith(value, "http://") || startsWith(value, "https://")) return value;
    return std::string();
}

// Presses are ignored while a result is on show. The fetch is asynchronous: true means only that
// it was started, and OnTaskActionCallback receives the outcome.
bool CProkeyURL::OnKeyPress() {
    if (m_strValue.IsEmpty() || m_bStateShown) return false;
    const std::string url = RequestUrl(static_cast<const char*>(m_strValue));
    if (url.empty()) {
        PROKEY_WARN("URL key %d: only http and https are fetched\n", GetProkeyID());
        return false;
    }
    // An earlier press may still have its file if no answer has arrived; it is deleted before its
    // name is overwritten.
    if (!m_strDownload.empty()) ::unlink(phoneRealPath(m_strDownload).c_str());
    m_strDownload = makeDownloadFile();
    if (m_strDownload.empty()) return false;
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(m_strDownload, url);
    if (action == nullptr) return false;
    action->SetCheckUrl(true);
    action->SetSync(false);
    action->SetRead(true);
    action->SetCallback(this);
    return TaskAction_ExecAction(action) != 0;
}

// Turns the LED off before lighting it in the new colour; the callback uses 1 for an answer and 0
// otherwise.
void CProkeyURL::Light(int colour) {
    prokeyUI_TurnOffLight(GetProkeyID(), GetEXPModuleIndex());
    prokeyUI_TurnOnLight(GetProkeyID(), colour, 2, 2, GetEXPModuleIndex());
}

// Shows the outcome, then releases the action and deletes the download. Errors without a case of
// their own show nothing but still go through this cleanup.
void CProkeyURL::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    const int error = action->GetTaskActionErrorType();
    PROKEY_INFO("eErrorType = %d\n", error);
    switch (error) {
        case NS_TA::TA_NO_ERROR:
            SetURLState("Net available");
            Light(1);
            break;
        case NS_TA::TA_NETWORK_TIMEOUT:
            SetURLState("Net unavailable");
            Light(0);
            break;
        case NS_TA::TA_NETWORK_CONNECT_FAILED:
        case NS_TA::TA_NETWORK_TRANSFER_FAILED:
        case NS_TA::TA_HTTP_ERROR:
            m_bLightTimer = true;
            // True stands for colour 0, which Light(0) shows below, so the first timer tick flips
            // to colour 1.
            m_bLightPhase = true;
            SetKeyTimer(&m_bLightTimer, kLightStepMs);
            SetURLState("Net unknow");
            Light(0);
            break;
        default:
            break;
    }
    // Comes after the last use of the action, whose error type was read at the top.
    action->Release();
    if (!m_strDownload.empty()) {
        ::unlink(phoneRealPath(m_strDownload).c_str());
        m_strDownload.clear();
    }
}

// Starts from the module's attributes and lets GetDataForUI overwrite them. A label passed in is
// set after that so that it wins; null keeps the key's own label.
void CProkeyURL::ShowRecord(const char* label) {
    ProkeyLogicData record;
    if (m_pModule != nullptr) m_pModule->GetProkeyAttrib(GetProkeyID(), record);
    GetDataForUI(&record);
    record.keyInfo = m_keyInfo;
    if (label != nullptr) record.strLabel = label;
    prokeyUI_RefreshProkey(record);
}

// Setting m_bStateShown blocks further presses until the state timer clears it in OnTimer.
void CProkeyURL::SetURLState(const char* text) {
    m_bStateShown = true;
    ShowRecord(text);
    SetKeyTimer(&m_iStateTime, m_iStateTime);
}

// Returns true only when the state timer ends the display; blink ticks and unknown ids return
// false.
bool CProkeyURL::OnTimer(UINT_PTR timerId) {
    if (timerId == reinterpret_cast<UINT_PTR>(&m_iStateTime)) {
        m_bStateShown = false;
        ShowRecord(nullptr);
        KillKeyTimer(&m_iStateTime);
        // Stopped here as well, since the blinking must not outlast the text; this happens for
        // each outcome, even one that never started the blink timer.
        KillKeyTimer(&m_bLightTimer);
        m_bLightTimer = false;
        prokeyUI_TurnOffLight(GetProkeyID(), GetEXPModuleIndex());
        return true;
    }
    if (timerId == reinterpret_cast<UINT_PTR>(&m_bLightTimer)) {
        prokeyUI_TurnOffLight(GetProkeyID(), GetEXPModuleIndex());
        // Each tick swaps the phase and so alternates the LED between colours 0 and 1.
        m_bLightPhase = !m_bLightPhase;
        prokeyUI_TurnOnLight(GetProkeyID(), m_bLightPhase ? 0 : 1, 2, 2, GetEXPModuleIndex());
        return false;
    }
    return false;
}

void CProkeyURL::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "URL");
    record->strValue = m_strValue;
}
