// The packed id of a programmable key and the record that describes one key
// to the key UI. Both cross into the key UI and the talk logic, so their
// layouts are fixed.
#pragma once
#include <cstdint>

#include "ProkeyApi.h"
#include "ZQList.h"
#include "_chString.h"

// One 32-bit word: bits 31-24 module type (unsigned), bits 23-6 the
// expansion index shifted left by 6 (only bits 9-6 are read back), bits 5-0
// the key index within the module.
struct PROKEYINFO {
    uint32_t m_uValue;

    PROKEYINFO() : m_uValue(0xFF000000u) {}
    PROKEYINFO(const PROKEYINFO& other) = default;
    PROKEYINFO(int raw) : m_uValue(static_cast<uint32_t>(raw)) {}  // NOLINT: a raw word converts
    // The parts are added, not OR-ed: callers keep the key index below 64.
    // An expansion index of -1 (line and memory keys) fills bits 23-6, which
    // is harmless since the index is only read back for expansion modules.
    PROKEYINFO(int type, int keyIndex, int expIndex)
        : m_uValue((static_cast<uint32_t>(type) << 24) +
                   ((static_cast<uint32_t>(expIndex) << 6) & 0x00FFFFFFu) +
                   static_cast<uint32_t>(keyIndex)) {}

    PROKEYINFO& operator=(const PROKEYINFO& other) {
        if (this != &other) m_uValue = other.m_uValue;
        return *this;
    }
    PROKEYINFO& operator=(int raw) {
        m_uValue = static_cast<uint32_t>(raw);
        return *this;
    }
    operator int() const { return static_cast<int>(m_uValue); }

    int KeyIndex() const { return static_cast<int>(m_uValue & 0x3Fu); }
    PROKEY_MODULE_TYPE ModuleType() const {
        return static_cast<PROKEY_MODULE_TYPE>((m_uValue >> 24) & 0xFFu);
    }
    int ExpIndex() const {
        const PROKEY_MODULE_TYPE type = ModuleType();
        if (type == PMT_LINE_KEY || type == PMT_MEMORY_KEY || type == PMT_NONE) return -1;
        return static_cast<int>((m_uValue >> 6) & 0xFu);
    }
    bool valid() const { return ModuleType() != PMT_NONE; }
    // Place in the phone-wide numbering: 30 line-key places, then 40 places
    // per expansion module. Memory keys share the line keys' numbers.
    int GetAbsoluteIndex() const {
        const PROKEY_MODULE_TYPE type = ModuleType();
        if (type == PMT_LINE_KEY || type == PMT_MEMORY_KEY) return KeyIndex();
        if (IsEXPModule(type)) return KeyIndex() + 30 + ExpIndex() * 40;
        return 0;
    }
    static bool IsEXPModule(int type) { return type >= PMT_EXP_38 && type <= PMT_EXP_40; }
};
static_assert(sizeof(PROKEYINFO) == 4, "a key id is one 32-bit word");

// Places of the phone-wide key numbering.
enum {
    PROKEY_LINE_KEY_PLACES = 30,
    PROKEY_EXP_KEY_PLACES = 40,
    PROKEY_MAX_EXP_MODULES = 6,
    PROKEY_ALL_KEY_PLACES = PROKEY_LINE_KEY_PLACES + PROKEY_EXP_KEY_PLACES * PROKEY_MAX_EXP_MODULES,
};
static_assert(PROKEY_ALL_KEY_PLACES == 270, "one remote-status byte per key place");

// The record of one key: the stored attributes a module loaded from its key
// file, or what a key object shows on the key UI.
struct ProkeyLogicData {
    typedef ORL_StringHelper::chReferenceStringT<char> Text;

    // 0 normal, 1 floating, 2 locked; a line key from the file holds its value.
    int iLockType;
    Prokey_Type eType;
    int iLabelType;
    Text strLabel;
    Text strValue;
    Text strExtension;
    PROKEY_MODULE_TYPE eModuleType;
    int iStatus;
    ZQList<int> listStatus;
    int iExpIndex;
    // Position of the key's item in its key file.
    int iKeyIndex;
    int iLine;
    // After loading the line again; the group index of directory-group keys.
    int iParam;
    PROKEYINFO keyInfo;

    ProkeyLogicData() { clear(); }
    ProkeyLogicData(const ProkeyLogicData& other) = default;
    ProkeyLogicData& operator=(const ProkeyLogicData& other) {
        if (this == &other) return *this;
        iLockType = other.iLockType;
        eType = other.eType;
        iLabelType = other.iLabelType;
        strLabel = other.strLabel;
        strValue = other.strValue;
        strExtension = other.strExtension;
        eModuleType = other.eModuleType;
        iStatus = other.iStatus;
        listStatus = other.listStatus;
        iExpIndex = other.iExpIndex;
        iKeyIndex = other.iKeyIndex;
        iLine = other.iLine;
        iParam = other.iParam;
        keyInfo = other.keyInfo;
        return *this;
    }
    ~ProkeyLogicData() = default;

    void clear() {
        iLockType = 0;
        eType = PT_NONE;
        iLabelType = -1;
        strLabel = "";
        strValue = "";
        strExtension = "";
        eModuleType = PMT_NONE;
        iStatus = -1;
        listStatus.clear();
        iExpIndex = -1;
        iKeyIndex = -1;
        iLine = -1;
        iParam = -1;
        keyInfo = PROKEYINFO();
    }
};
