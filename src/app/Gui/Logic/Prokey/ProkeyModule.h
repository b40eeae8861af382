// One set of programmable keys backed by one XML key file: the line keys,
// the memory keys or the keys of one expansion module. It keeps one stored
// record per key, repairs what the phone cannot show, builds the key objects
// through the factory, and answers the paging and lock queries of the key UI.
#pragma once
#include <map>
#include <vector>

#include "ProkeyInfo.h"
#include "orl_types.h"
#include "pugixml.hpp"

namespace ORL_MsgQueueHelper {
class msgObject;
}
class CProkey;
class CAccount;

class CProkeyModule {
public:
    typedef std::vector<ProkeyLogicData> KeyDataList;

    CProkeyModule();
    CProkeyModule(PROKEY_MODULE_TYPE type, int expIndex);
    // Destroys the key objects and kills the long-press timer when it runs.
    virtual ~CProkeyModule();
    CProkeyModule(const CProkeyModule&) = delete;
    CProkeyModule& operator=(const CProkeyModule&) = delete;

    virtual PROKEY_MODULE_TYPE GetModuleType() const;
    virtual bool OnKeyPress(int keyIndex);

    // Key file.
    bool LoadFromFile(const char* path);
    bool ReloadProkeyAttrib(int keyIndex);
    static bool parseItemData(ProkeyLogicData& record, const pugi::xml_node& itemdata);
    bool CorrectProkeyType(const PROKEYINFO& id, pugi::xml_node item);
    // The key file as a document, and a document written over it (atomically),
    // for the editors of the key file beside the module.
    bool LoadDocument(pugi::xml_document& doc) const;
    bool SaveDocument(const pugi::xml_document& doc) const;

    // Key objects.
    CProkey* createProkey(const PROKEYINFO& id);
    CProkey* GetProkey(int keyIndex, bool create);
    CProkey* ModifyProkey(const PROKEYINFO& id, const ProkeyLogicData& record);
    void DestoryProkey(int keyIndex);
    void DestoryProkey(CProkey* key);
    void Clear();

    // Stored records.
    KeyDataList::iterator findProkeyData(int keyIndex);
    bool findProkeyData(ProkeyLogicData& record, int keyIndex) const;
    bool GetProkeyAttrib(int keyIndex, ProkeyLogicData& record) const;
    bool GetProkeyAttrib(int start, int count, std::vector<ProkeyLogicData>& list) const;
    void ShowProkey(ProkeyLogicData& record);

    int GetEXPModuleIndex() const { return m_iEXPIndex; }
    std::string GetFullPath() const { return m_strConfigFile; }
    int GetAllProkeyNum() const { return static_cast<int>(m_vecKeyData.size()); }
    int GetValidProkeyNum() const;
    int GetMaxVaildProkeyIndex() const;
    static bool IsValidProkeyType(int type);
    static bool IsBlackListShow(int) { return false; }

    // Paging of the key UI.
    int GetPerPageCount() const { return m_iPerPageCount; }
    void SetPerPageCount(int count);
    int QueryProkeyLocalPage(int keyIndex, int* lockType) const;
    int QueryIsFloatProkey(int keyIndex, int* lockType) const;
    int QueryLockProkey(int keyIndex, int* lockType) const;

    // Walks over the key objects.
    void TurnLightOff(int type);
    void UpdateFWDLight();
    void UpdateDNDLight();
    void UpdateLinekeyLable(int account);
    void UpdateLinekey(int);
    bool OnLineStateChange(ORL_MsgQueueHelper::msgObject& msg);
    void ResetBLFListProkeyByLineId(int line);
    CProkey* GetUnboundLineProkey(CAccount* account);

    // The held expansion key and its 3000 ms long-press timer (the timer id
    // is the address of m_keyLongPress).
    void SetEXPLPTimerStatus(bool running) { m_bEXPLPTimerStatus = running; }
    bool GetEXPLPTimerStatus() const { return m_bEXPLPTimerStatus; }
    void SetLongPressKey(const PROKEYINFO& key) { m_keyLongPress = key; }
    PROKEYINFO GetLongPressKey() const { return m_keyLongPress; }
    UINT_PTR GetLongPressTimerId() const { return reinterpret_cast<UINT_PTR>(&m_keyLongPress); }
    bool OnTimer(UINT_PTR timerId);

    // Calls fn(index, key) for every key object in key-index order.
    template <class Fn>
    void ForEachKey(Fn fn) {
        for (auto& entry : m_mapKeys)
            if (entry.second != nullptr) fn(entry.first, entry.second);
    }

private:
    void CorrectActualPagePageCount();
    int queryProkeyLockTypeByIndex(int lockType, int position) const;
    int positionOfKeyIndex(int keyIndex) const;
    bool saveDocument(const pugi::xml_document& doc, const char* path) const;

    PROKEY_MODULE_TYPE m_eModuleType;
    std::string m_strConfigFile;
    KeyDataList m_vecKeyData;
    std::map<int, CProkey*> m_mapKeys;
    int m_iPerPageCount;
    int m_iSetPerPageCount;
    int m_iEXPIndex;
    bool m_bEXPLPTimerStatus;
    PROKEYINFO m_keyLongPress;
};
