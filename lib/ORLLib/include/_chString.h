// The reference-counted text string and its free text functions.
//
// Copies share one data block and count references; a string copies the
// block before it changes it. Every byte of a block's text area after the
// length, up to and including the byte at the capacity, is zero: growth,
// truncation and Clear() keep that, and appending one character relies on it
// for the terminator.
//
// Copies of one string may be read on several threads at once (the count and
// the recounted length are atomic); one string object itself belongs to one
// thread.
#pragma once

// Format checks on the text functions. Only gcc accepts them on a format whose
// character type is a template parameter; clang refuses the declaration.
#if defined(__clang__)
#define ORL_TEXT_PRINTF(fmt, args)
#else
#define ORL_TEXT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#endif
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "_chAlloc.h"
#include "_chCheck.h"
#include "orl_tmpl_string.h"
#include "orl_types.h"

#define textEMPTY(p) ((p) == NULL || (p)[0] == 0)

namespace ORL_StringHelper {

// n rounded up to a multiple of 16.
inline int chRound16(int n) { return (n + 15) & ~15; }

// The data block: header of 12 bytes, then the text area of capacity + 1
// characters and 3 spare ones.
template <class T>
struct chStringDataT {
    int m_nCapacity;
    int m_nReferenceCount;
    int m_nLength;  // -1: not known, recounted by the next GetLength()

    T* data() { return reinterpret_cast<T*>(this + 1); }

    static size_t BlockBytes(int nCapacity) {
        return sizeof(chStringDataT) + (static_cast<size_t>(nCapacity) + 4) * sizeof(T);
    }

    int GetReferenceCount() const { return __atomic_load_n(&m_nReferenceCount, __ATOMIC_ACQUIRE); }
    void AddReference() { __atomic_fetch_add(&m_nReferenceCount, 1, __ATOMIC_RELAXED); }
    int DropReference() { return __atomic_sub_fetch(&m_nReferenceCount, 1, __ATOMIC_ACQ_REL); }
    int LoadLength() const { return __atomic_load_n(&m_nLength, __ATOMIC_RELAXED); }
    void StoreLength(int n) { __atomic_store_n(&m_nLength, n, __ATOMIC_RELAXED); }
};
static_assert(sizeof(chStringDataT<char>) == 12, "string block header is 12 bytes");

template <class T>
inline T* chEmptyText() {
    return reinterpret_cast<T*>(const_cast<char*>(szNULL));
}

// Only char texts have two-byte characters.
inline bool chIsLeadbyte(unsigned short) { return false; }
inline bool chIsTrailbyte(const unsigned short*, const unsigned short*) { return false; }

// ---- free text functions ----

template <class T>
inline int chStrlen(const T* lpszText) {
    if (!chCHECK(lpszText != NULL)) {
        return 0;
    }
    int n = 0;
    while (lpszText[n] != 0) {
        ++n;
    }
    return n;
}

template <>
inline int chStrlen<char>(const char* lpszText) {
    if (!chCHECK(lpszText != NULL)) {
        return 0;
    }
    return static_cast<int>(strlen(lpszText));
}

// Copies up to nCount characters (zero-padded like strncpy) and writes a zero
// at lpszDes[nCount]: nCount + 1 characters written. Nothing for nCount < 1.
template <class T>
inline T* chStrncpy(T* lpszDes, const T* lpszSrc, int nCount) {
    if (!chCHECK(lpszSrc != NULL && lpszDes != NULL && nCount >= 0)) {
        return lpszDes;
    }
    if (lpszDes == lpszSrc || nCount < 1) {
        return lpszDes;
    }
    int i = 0;
    for (; i < nCount && lpszSrc[i] != 0; ++i) {
        lpszDes[i] = lpszSrc[i];
    }
    for (; i <= nCount; ++i) {
        lpszDes[i] = 0;
    }
    return lpszDes;
}

template <>
inline char* chStrncpy<char>(char* lpszDes, const char* lpszSrc, int nCount) {
    if (!chCHECK(lpszSrc != NULL && lpszDes != NULL && nCount >= 0)) {
        return lpszDes;
    }
    if (lpszDes == lpszSrc || nCount < 1) {
        return lpszDes;
    }
    size_t nCopy = strnlen(lpszSrc, static_cast<size_t>(nCount));
    memcpy(lpszDes, lpszSrc, nCopy);
    memset(lpszDes + nCopy, 0, static_cast<size_t>(nCount) - nCopy + 1);
    return lpszDes;
}

// The next character: stays at the terminator; two bytes after a lead byte.
template <class T>
inline T* chStrinc(T* szThis) {
    if (!chCHECK(szThis != NULL)) {
        return szThis;
    }
    if (*szThis == 0) {
        return szThis;
    }
    if (chIsLeadbyte(*szThis) && szThis[1] != 0) {
        return szThis + 2;
    }
    return szThis + 1;
}

// strtol for bases 2 to 35, clamped to int; the value is stored when a
// pointer is given. Returns the end of the number (the text itself when
// there is none).
template <class T>
const T* chStrtol(const T* lpszText, int* pValue, int ibase);

template <>
inline const char* chStrtol<char>(const char* lpszText, int* pValue, int ibase) {
    if (!chCHECK(lpszText != NULL && ibase >= 2 && ibase < 36)) {
        return lpszText;
    }
    char* pEnd = NULL;
    long n = strtol(lpszText, &pEnd, ibase);
    if (n > INT_MAX) {
        n = INT_MAX;
    } else if (n < INT_MIN) {
        n = INT_MIN;
    }
    if (pValue != NULL) {
        *pValue = static_cast<int>(n);
    }
    return pEnd;
}

template <class T, bool bCaseSensitive>
struct uCTextHelper;

template <>
struct uCTextHelper<char, true> {
    // A null text is reported and compares as "".
    static int chStrcmp(const char* s1, const char* s2) {
        if (!chCHECK(s1 != NULL && s2 != NULL)) {
            return strcmp(s1 != NULL ? s1 : "", s2 != NULL ? s2 : "");
        }
        if (s1 == s2) {
            return 0;
        }
        return strcmp(s1, s2);
    }

    static int chStrncmp(const char* s1, const char* s2, int nCount) {
        if (!chCHECK(s1 != NULL && s2 != NULL && nCount >= 0)) {
            return 0;
        }
        if (s1 == s2 || nCount == 0) {
            return 0;
        }
        return strncmp(s1, s2, static_cast<size_t>(nCount));
    }

    // The first character position of lpszText where lpszSubText starts, or null.
    static const char* chFind(const char* lpszText, const char* lpszSubText) {
        if (!chCHECK(lpszText != NULL && !textEMPTY(lpszSubText))) {
            return NULL;
        }
        if (lpszText == lpszSubText) {
            return lpszText;
        }
        size_t nSub = strlen(lpszSubText);
        for (const char* p = lpszText; *p != 0; p = chStrinc(p)) {
            if (strncmp(p, lpszSubText, nSub) == 0) {
                return p;
            }
        }
        return NULL;
    }
};

// An upper bound of the length vsnprintf gives for the format and arguments
// (consumes the arguments as the conversions do).
template <class T>
int chGetFormattedLength(const T* lpszFormat, va_list args);

template <>
inline int chGetFormattedLength<char>(const char* lpszFormat, va_list args) {
    if (!chCHECK(lpszFormat != NULL)) {
        return 0;
    }
    enum Modifier {
        modNone,
        modShort,
        modLong,
        modLongLong,
        modLongDouble,
        modSize,
        modPtrdiff,
        modMax
    };
    long long nMaxLen = 0;
    const char* p = lpszFormat;
    while (*p != 0) {
        if (*p != '%') {
            const char* pNext = chStrinc(p);
            nMaxLen += pNext - p;
            p = pNext;
            continue;
        }
        ++p;
        if (*p == '%') {
            nMaxLen += 1;
            ++p;
            continue;
        }
        // A width or precision given as '*' is the argument's value, so the
        // estimate covers a padded item and a text cut to a length (whose
        // buffer need not end within it).
        int nStarWidth = 0;
        for (;; ++p) {
            if (*p == '#') {
                nMaxLen += 2;
            } else if (*p == '*') {
                int nArg = va_arg(args, int);
                // A negative width pads on the left side, by its size.
                nStarWidth = nArg < 0 ? (nArg == INT_MIN ? INT_MAX : -nArg) : nArg;
            } else if (*p != '-' && *p != '+' && *p != '0' && *p != ' ') {
                break;
            }
        }
        int nWidth = 0;
        p = chStrtol(p, &nWidth, 10);
        if (!chCHECK(nWidth >= 0)) {
            nWidth = 0;
        }
        if (nStarWidth > nWidth) {
            nWidth = nStarWidth;
        }
        int nPrecision = 0;
        bool bPrecision = false;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                int nArg = va_arg(args, int);
                // A negative precision counts as none.
                if (nArg >= 0) {
                    bPrecision = true;
                    nPrecision = nArg;
                }
                ++p;
            } else {
                bPrecision = true;
                p = chStrtol(p, &nPrecision, 10);
                if (!chCHECK(nPrecision >= 0)) {
                    nPrecision = 0;
                }
            }
        }
        Modifier eModifier = modNone;
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            chCHECK(FALSE);
            eModifier = modLongLong;
            p += 3;
        } else {
            switch (*p) {
                case 'h':
                    eModifier = modShort;
                    p += (p[1] == 'h') ? 2 : 1;
                    break;
                case 'l':
                    eModifier = (p[1] == 'l') ? modLongLong : modLong;
                    p += (p[1] == 'l') ? 2 : 1;
                    break;
                case 'q':
                    eModifier = modLongLong;
                    ++p;
                    break;
                case 'L':
                    eModifier = modLongDouble;
                    ++p;
                    break;
                case 'z':
                    eModifier = modSize;
                    ++p;
                    break;
                case 't':
                    eModifier = modPtrdiff;
                    ++p;
                    break;
                case 'j':
                    eModifier = modMax;
                    ++p;
                    break;
                case 'F':
                case 'N':
                    ++p;
                    break;
                default:
                    break;
            }
        }
        long long nItemLen = 0;
        bool bTextItem = false;
        long long nNumber = static_cast<long long>(nWidth) + nPrecision;
        switch (*p) {
            case 'c':
            case 'C':
                (void)va_arg(args, int);
                nItemLen = 2;
                bTextItem = true;
                break;
            case 's':
            case 'S': {
                bool bWide = (*p == 'S') ? eModifier != modShort : eModifier == modLong;
                bTextItem = true;
                if (bWide) {
                    const unsigned short* pText = va_arg(args, const unsigned short*);
                    nItemLen = pText == NULL ? 6 : 2LL * chStrlen(pText);
                } else {
                    const char* pText = va_arg(args, const char*);
                    if (pText == NULL) {
                        nItemLen = 6;
                    } else if (bPrecision) {
                        // The text need not end within the precision.
                        nItemLen =
                            static_cast<long long>(strnlen(pText, static_cast<size_t>(nPrecision)));
                    } else {
                        nItemLen = static_cast<long long>(strlen(pText));
                    }
                }
                if (nItemLen < 1) {
                    nItemLen = 1;
                }
                break;
            }
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                if (eModifier == modLongLong || eModifier == modMax) {
                    (void)va_arg(args, long long);
                } else if (eModifier == modLong || eModifier == modSize ||
                           eModifier == modPtrdiff) {
                    (void)va_arg(args, long);
                } else {
                    (void)va_arg(args, int);
                }
                nItemLen = nNumber > 32 ? nNumber : 32;
                break;
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (eModifier == modLongDouble) {
                    (void)va_arg(args, long double);
                } else {
                    (void)va_arg(args, double);
                }
                nItemLen = nNumber > 128 ? nNumber : 128;
                break;
            case 'f':
                if (eModifier == modLongDouble) {
                    (void)va_arg(args, long double);
                } else {
                    (void)va_arg(args, double);
                }
                nItemLen = nPrecision + 312LL > 128 ? nPrecision + 312LL : 128;
                break;
            case 'p':
                (void)va_arg(args, void*);
                nItemLen = nNumber > 32 ? nNumber : 32;
                break;
            case 'n':
                (void)va_arg(args, void*);
                break;
            default:
                chCHECK(FALSE);
                break;
        }
        if (bTextItem) {
            if (bPrecision && nItemLen > nPrecision) {
                nItemLen = nPrecision;
            }
            if (nItemLen < nWidth) {
                nItemLen = nWidth;
            }
        }
        nMaxLen += nItemLen;
        if (*p != 0) {
            ++p;
        }
    }
    return nMaxLen > INT_MAX ? INT_MAX : static_cast<int>(nMaxLen);
}

// ---- the string ----

template <class T>
class chReferenceStringT {
public:
    typedef chStringDataT<T> StringData;
    // Longest text a block may hold (keeps the size arithmetic in range).
    enum { kMaxLength = INT_MAX - 64 };

    chReferenceStringT() : m_lpszStringData(chEmptyText<T>()) {}
    chReferenceStringT(const T* lpszText, int nCount = -1) : m_lpszStringData(chEmptyText<T>()) {
        CopyTextFrom(lpszText, nCount);
    }
    chReferenceStringT(const chReferenceStringT& other) : m_lpszStringData(chEmptyText<T>()) {
        CopyFromObject(other);
    }
    ~chReferenceStringT() {
        ReleaseStringData(getStringData());
        setStringData(NULL);
    }

    chReferenceStringT& operator=(const chReferenceStringT& other) {
        CopyFromObject(other);
        return *this;
    }
    chReferenceStringT& operator=(const T* lpszText) {
        CopyTextFrom(lpszText, -1);
        return *this;
    }
    chReferenceStringT& operator+=(const chReferenceStringT& other) {
        AppendFromObject(other);
        return *this;
    }
    chReferenceStringT& operator+=(const T* lpszText) {
        AppendTextFrom(lpszText, -1);
        return *this;
    }
    chReferenceStringT& operator+=(const T& c) {
        // By value first: c may be a character of this string's own block,
        // which growing the block frees.
        const T cAppended = c;
        if (cAppended == 0) {
            return *this;
        }
        int nLength = GetLength();
        StringData* pData = PrepareTextBuffer(nLength + 1);
        if (pData != NULL) {
            m_lpszStringData[nLength] = cAppended;
            pData->StoreLength(nLength + 1);
        }
        return *this;
    }

    operator const T*() const { return m_lpszStringData; }

    // Shares the other's block.
    void CopyFromObject(const chReferenceStringT& other) {
        if (&other == this || other.m_lpszStringData == m_lpszStringData) {
            return;
        }
        StringData* pOther = other.getStringData();
        if (pOther != NULL) {
            pOther->AddReference();
        }
        ReleaseStringData(getStringData());
        setStringData(pOther);
    }

    // Copies nCount characters (-1: up to the terminator).
    void CopyTextFrom(const T* lpszText, int nCount) {
        if (textEMPTY(lpszText) || nCount == 0) {
            Clear();
            return;
        }
        if (lpszText == m_lpszStringData) {
            return;
        }
        if (IsOwnText(lpszText)) {
            // Preparing the buffer would move or cut the source.
            chReferenceStringT copy(lpszText, nCount);
            CopyFromObject(copy);
            return;
        }
        if (nCount < 0) {
            nCount = chStrlen(lpszText);
        }
        StringData* pData = PrepareTextBuffer(nCount);
        if (pData == NULL) {
            return;
        }
        chStrncpy(m_lpszStringData, lpszText, nCount);
        pData->StoreLength(chStrlen(m_lpszStringData));
    }

    // Appends nCount characters (-1: up to the terminator).
    void AppendTextFrom(const T* lpszText, int nCount) {
        if (textEMPTY(lpszText)) {
            return;
        }
        if (IsOwnText(lpszText)) {
            chReferenceStringT copy(lpszText, nCount);
            AppendFromObject(copy);
            return;
        }
        if (nCount < 0) {
            nCount = chStrlen(lpszText);
        }
        if (nCount <= 0) {
            return;
        }
        int nLength = GetLength();
        if (!chCHECK(nCount <= kMaxLength - nLength)) {
            return;
        }
        StringData* pData = PrepareTextBuffer(nLength + nCount);
        if (pData == NULL) {
            return;
        }
        chStrncpy(m_lpszStringData + nLength, lpszText, nCount);
        pData->StoreLength(nLength + chStrlen(m_lpszStringData + nLength));
    }

    void AppendFromObject(const chReferenceStringT& other) {
        if (&other == this || other.IsEmpty()) {
            return;
        }
        AppendTextFrom(other.m_lpszStringData, other.GetLength());
    }

    void Clear() {
        StringData* pData = getStringData();
        if (pData == NULL) {
            return;
        }
        if (pData->GetReferenceCount() != 1) {
            ReleaseStringData(pData);
            setStringData(NULL);
            return;
        }
        int nLength = pData->LoadLength();
        StringRepeatFill(m_lpszStringData, 0, nLength < 0 ? pData->m_nCapacity : nLength);
        pData->StoreLength(0);
    }

    int GetLength() const {
        StringData* pData = getStringData();
        if (pData == NULL) {
            return 0;
        }
        int nLength = pData->LoadLength();
        if (nLength < 0) {
            nLength = chStrlen(m_lpszStringData);
            pData->StoreLength(nLength);
        }
        return nLength;
    }

    bool IsEmpty() const { return m_lpszStringData[0] == 0; }

    int Compare(const T* lpszText) const {
        if (!chCHECK(lpszText != NULL)) {
            return IsEmpty() ? 0 : 1;
        }
        return uCTextHelper<T, true>::chStrcmp(m_lpszStringData, lpszText);
    }

    // The character at the index; 0 for an index outside the text.
    T operator[](int iIndex) const {
        if (!chCHECK(iIndex < GetLength()) || !chCHECK(iIndex >= 0)) {
            return 0;
        }
        return m_lpszStringData[iIndex];
    }

    bool Format(const T* lpszFormat, ...) ORL_TEXT_PRINTF(2, 3) {
        if (!chCHECK(lpszFormat != NULL)) {
            return false;
        }
        va_list args;
        va_start(args, lpszFormat);
        bool bResult = FormatV(lpszFormat, args);
        va_end(args);
        return bResult;
    }

    // False (and the string emptied) when the formatter fails.
    bool FormatV(const T* lpszFormat, va_list args) {
        if (!chCHECK(lpszFormat != NULL)) {
            return false;
        }
        if (getStringData() != NULL) {
            // An argument may be this string's own text: format elsewhere.
            chReferenceStringT result;
            bool bResult = result.FormatV(lpszFormat, args);
            CopyFromObject(result);
            return bResult;
        }
        va_list argsCopy;
        va_copy(argsCopy, args);
        int nMaxLen = chGetFormattedLength(lpszFormat, argsCopy);
        va_end(argsCopy);
        if (PrepareTextBuffer(nMaxLen) == NULL) {
            return false;
        }
        va_copy(argsCopy, args);
        int nActualSize = chVsprintf(m_lpszStringData, nMaxLen + 1, lpszFormat, argsCopy);
        va_end(argsCopy);
        if (!chCHECK(nActualSize <= nMaxLen && nActualSize >= 0)) {
            // The estimate fell short: format again into a buffer of the
            // length the formatter gave.
            if (nActualSize < 0 || PrepareTextBuffer(nActualSize) == NULL) {
                Clear();
                return false;
            }
            va_copy(argsCopy, args);
            nActualSize = chVsprintf(m_lpszStringData, nActualSize + 1, lpszFormat, argsCopy);
            va_end(argsCopy);
            if (nActualSize < 0) {
                Clear();
                return false;
            }
        }
        StringData* pData = PrepareTextBuffer(nActualSize);
        if (pData == NULL) {
            return false;
        }
        pData->StoreLength(nActualSize);
        return true;
    }

    // Replaces every occurrence of the old text, left to right, without
    // searching the inserted text again. Returns the number replaced.
    int Replace(const T* lpszOldText, const T* lpszNewText) {
        if (!chCHECK(lpszOldText != NULL && lpszNewText != NULL)) {
            return 0;
        }
        int nOldTextLen = chStrlen(lpszOldText);
        if (!chCHECK(nOldTextLen > 0)) {
            return 0;
        }
        chReferenceStringT result;
        int nReplaced = 0;
        const T* pFrom = m_lpszStringData;
        const T* pFound;
        while ((pFound = uCTextHelper<T, true>::chFind(pFrom, lpszOldText)) != NULL) {
            result.AppendTextFrom(pFrom, static_cast<int>(pFound - pFrom));
            result.AppendTextFrom(lpszNewText, -1);
            pFrom = pFound + nOldTextLen;
            ++nReplaced;
        }
        if (nReplaced > 0) {
            result.AppendTextFrom(pFrom, -1);
            CopyFromObject(result);
        }
        return nReplaced;
    }

    // Removes nCount bytes from the index (to the end at most).
    void RemoveAt(int iIndex, int nCount) {
        if (!chCHECK(iIndex >= 0 && iIndex <= GetLength())) {
            return;
        }
        if (IsEmpty() || nCount <= 0) {
            return;
        }
        if (PrepareTextBuffer(-1) == NULL) {
            return;
        }
        T* lpszRemoveFrom = m_lpszStringData + iIndex;
        chCHECK(!chIsTrailbyte(m_lpszStringData, lpszRemoveFrom));
        int nLength = GetLength();
        if (nCount > nLength - iIndex) {
            nCount = nLength - iIndex;
        }
        if (nCount <= 0) {
            return;
        }
        ORL_AllocHelper::CopyObjects(lpszRemoveFrom, lpszRemoveFrom + nCount,
                                     nLength - iIndex - nCount);
        PrepareTextBuffer(nLength - nCount);
    }

    // Removes nCount characters from the byte index; nCount <= 0: to the end.
    void DeleteLetters(int iIndex, int nCount) {
        if (!chCHECK(iIndex >= 0 && iIndex <= GetLength())) {
            return;
        }
        int nLength = GetLength();
        if (IsEmpty() || iIndex >= nLength) {
            return;
        }
        if (nCount <= 0) {
            RemoveAt(iIndex, nLength - iIndex);
            return;
        }
        const T* pFrom = m_lpszStringData + iIndex;
        const T* pTo = pFrom;
        for (int i = 0; i < nCount && *pTo != 0; ++i) {
            pTo = chStrinc(pTo);
        }
        RemoveAt(iIndex, static_cast<int>(pTo - pFrom));
    }

    static void StringRepeatFill(T* lpszBuffer, T c, int nCount) {
        if (nCount <= 0 || !chCHECK(lpszBuffer != NULL)) {
            return;
        }
        for (int i = 0; i < nCount; ++i) {
            lpszBuffer[i] = c;
        }
    }

    // Gives the string a private block of at least nLength characters
    // (-1: only private). Returns the block, null when memory is short (the
    // string is then unchanged).
    StringData* PrepareTextBuffer(int nLength) {
        StringData* pNewStringData = NULL;
        StringData* pData = getStringData();
        if (nLength > kMaxLength) {
            // nothing: reported below
        } else if (pData == NULL) {
            int nCapacity = nLength >= 1 ? chRound16(nLength) : 16;
            pNewStringData = AllocateBlock(NULL, nCapacity);
            if (pNewStringData != NULL) {
                StringRepeatFill(pNewStringData->data(), 0, nCapacity + 4);
                pNewStringData->m_nCapacity = nCapacity;
                pNewStringData->m_nReferenceCount = 1;
                pNewStringData->m_nLength = 0;
                setStringData(pNewStringData);
            }
        } else if (pData->GetReferenceCount() != 1) {
            int nOldLength = pData->LoadLength();
            int nOldCapacity = pData->m_nCapacity;
            int nCapacity;
            if (nLength >= 1) {
                nCapacity = chRound16(nLength);
            } else if (nLength == 0) {
                nCapacity = 16;
            } else {
                nCapacity = nOldLength >= 0 ? chRound16(nOldLength) : nOldCapacity;
            }
            pNewStringData = AllocateBlock(NULL, nCapacity);
            if (pNewStringData != NULL) {
                T* pText = pNewStringData->data();
                if (nOldCapacity >= nCapacity) {
                    memcpy(pText, pData->data(), sizeof(T) * nCapacity);
                    StringRepeatFill(pText + nCapacity, 0, 4);
                    pNewStringData->m_nLength =
                        nOldLength < 0 ? -1 : (nOldLength < nCapacity ? nOldLength : nCapacity);
                } else {
                    memcpy(pText, pData->data(), sizeof(T) * nOldCapacity);
                    StringRepeatFill(pText + nOldCapacity, 0, nCapacity - nOldCapacity + 4);
                    pNewStringData->m_nLength = nOldLength;
                }
                pNewStringData->m_nCapacity = nCapacity;
                pNewStringData->m_nReferenceCount = 1;
                // The old block stays alive for its other owners.
                ReleaseStringData(pData);
                setStringData(pNewStringData);
                // Cut as a private block would be, so that sharing never
                // shows: the copy may hold more than nLength characters.
                if (nLength >= 0) {
                    CutText(pNewStringData, nLength);
                }
            }
        } else if (nLength > pData->m_nCapacity) {
            int nOldCapacity = pData->m_nCapacity;
            int nCapacity = chRound16(nLength);
            pNewStringData = AllocateBlock(pData, nCapacity);
            if (pNewStringData != NULL) {
                StringRepeatFill(pNewStringData->data() + nOldCapacity + 1, 0,
                                 nCapacity - nOldCapacity + 3);
                pNewStringData->m_nCapacity = nCapacity;
                setStringData(pNewStringData);
            }
        } else {
            pNewStringData = pData;
            if (nLength >= 0) {
                CutText(pData, nLength);
            }
        }
        chCHECK(pNewStringData != NULL);
        return pNewStringData;
    }

    // Drops one reference; frees the block at the last one.
    static void ReleaseStringData(StringData* pStringData) {
        if (pStringData == NULL) {
            return;
        }
        if (!chCHECK(pStringData->GetReferenceCount() >= 1)) {
            return;
        }
        if (pStringData->DropReference() == 0) {
            dynamicAlloc::free(pStringData);
        }
    }

    // The block of the text; null for the empty text.
    StringData* getStringData() const {
        if (m_lpszStringData == chEmptyText<T>()) {
            return NULL;
        }
        return reinterpret_cast<StringData*>(m_lpszStringData) - 1;
    }
    void setStringData(StringData* pStringData) {
        m_lpszStringData = pStringData != NULL ? pStringData->data() : chEmptyText<T>();
    }

protected:
    bool IsOwnText(const T* lpszText) const {
        StringData* pData = getStringData();
        if (pData == NULL) {
            return false;
        }
        uintptr_t p = reinterpret_cast<uintptr_t>(lpszText);
        uintptr_t pBegin = reinterpret_cast<uintptr_t>(m_lpszStringData);
        return p >= pBegin && p <= pBegin + sizeof(T) * pData->m_nCapacity;
    }

    // A private block of at least nLength characters keeps nLength of them.
    void CutText(StringData* pData, int nLength) {
        int nOldLength = pData->LoadLength();
        if (nOldLength < 0) {
            StringRepeatFill(m_lpszStringData + nLength, 0, pData->m_nCapacity - nLength);
        } else if (nOldLength > nLength) {
            StringRepeatFill(m_lpszStringData + nLength, 0, nOldLength - nLength);
            pData->StoreLength(nLength);
        }
    }

    static StringData* AllocateBlock(StringData* pOld, int nCapacity) {
        return static_cast<StringData*>(
            dynamicAlloc::realloc(pOld, StringData::BlockBytes(nCapacity)));
    }

    T* m_lpszStringData;
};

typedef chReferenceStringT<char> chStringA;

template <class T>
inline chReferenceStringT<T> fmtString(const T* lpszFormat, ...) ORL_TEXT_PRINTF(1, 2);

template <class T>
inline chReferenceStringT<T> fmtString(const T* lpszFormat, ...) {
    chReferenceStringT<T> result;
    if (!chCHECK(lpszFormat != NULL)) {
        return result;
    }
    va_list args;
    va_start(args, lpszFormat);
    result.FormatV(lpszFormat, args);
    va_end(args);
    return result;
}

template <class T>
inline chReferenceStringT<T> operator+(const chReferenceStringT<T>& a,
                                       const chReferenceStringT<T>& b) {
    chReferenceStringT<T> result(a);
    result += b;
    return result;
}

template <class T>
inline chReferenceStringT<T> operator+(const chReferenceStringT<T>& a, const T* b) {
    chReferenceStringT<T> result(a);
    result += b;
    return result;
}

template <class T>
inline bool operator==(const T* a, const chReferenceStringT<T>& b) {
    return b.Compare(a) == 0;
}

template <class T>
inline bool operator==(const chReferenceStringT<T>& a, const T* b) {
    return a.Compare(b) == 0;
}

template <class T>
inline bool operator==(const chReferenceStringT<T>& a, const chReferenceStringT<T>& b) {
    return a.GetLength() == b.GetLength() && a.Compare(b) == 0;
}

template <class T>
inline bool operator!=(const T* a, const chReferenceStringT<T>& b) {
    return !(a == b);
}

template <class T>
inline bool operator!=(const chReferenceStringT<T>& a, const T* b) {
    return !(a == b);
}

template <class T>
inline bool operator!=(const chReferenceStringT<T>& a, const chReferenceStringT<T>& b) {
    return !(a == b);
}

}  // namespace ORL_StringHelper
