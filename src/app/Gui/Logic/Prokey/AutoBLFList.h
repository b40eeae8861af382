// The automatic BLF-list keys: the members of every account's BLF list placed
// on free keys (line keys of unusable accounts, N/A keys, BLF-list keys), the
// key files rewritten and mirrored into their ini files.
//
// The key files are shared with other programs of the phone, which take the
// named lock "ProkeyFile" around their edits. This side waits for it only a
// short while: a holder that hangs or died must not freeze the GUI thread.
// A rewrite that did not get the lock in time is put off and tried again by
// a timer; a reset put off keeps the placements after it waiting, so the two
// still happen in their order.
#pragma once
#include <list>
#include <string>

#include "orl_lock.h"
#include "orl_types.h"
#include "pugixml.hpp"

class CBLFListParse;
class CProkeyModule;
struct BLF_DATE;

class CAutoBLFList {
public:
    enum {
        kLineCount = 18,
        // Real time the GUI thread waits for the key files' lock.
        kFileLockWaitMs = 200,
        // Virtual time (thread timer) until a put-off rewrite is tried again.
        kRetryMs = 1000,
    };

    static CAutoBLFList* GetInstance();
    // Frees the members; stops the retry timer when it runs.
    ~CAutoBLFList();
    CAutoBLFList(const CAutoBLFList&) = delete;
    CAutoBLFList& operator=(const CAutoBLFList&) = delete;

    void Init();
    // Merges a parsed list into the members of its line.
    void AutoSetBLFList(int line, CBLFListParse* parse);
    // Every BLF-list key of every module back to a line key or an N/A key.
    void UnboundBLFlist(int force);
    // The members placed on the free keys of every module, in the configured
    // module order.
    void UpdateBlfListProkey(int force);
    // One module's keys from member number counter on; false when the key
    // file's lock was not had in time (nothing changed then).
    bool AutoUpdateBLFList(CProkeyModule* module, int& counter);
    // The resets of a memory-key or expansion module and of the line keys;
    // false when the lock was not had in time.
    bool ResetBlflistProkey(CProkeyModule* module, int force);
    bool ResetBlflistLineKey(int force);
    // Whether resetting every BLF-list key and placing the members again
    // would leave every key as it is: a complete list that did not change
    // then rewrites nothing.
    bool IsPlacedAsIs();
    // The n-th member over all lines (0-based) and its line, or null.
    BLF_DATE* GetBlfListInfo(int n, int& line);
    bool IsNumberExist(std::string& number, int line);
    void Release(int line);
    void Clear(int line);
    static bool SetAttribute(pugi::xml_node node, const char* name, const char* value);

    int IsNeedUpdate();
    void SetUpdateLaterFlag(int later);
    int IsNeedUnbound();
    void SetUnboundLaterFlag(int later);

    // The retry timer; true only for its own id.
    bool OnTimer(UINT_PTR timerId);
    // How long (real time) the GUI thread waits for the lock; kFileLockWaitMs
    // unless set.
    void SetFileLockWait(int ms) { m_iLockWaitMs = ms; }
    // Whether a rewrite waits for the lock.
    bool IsRetryPending() const { return m_iPendingReset >= 0 || m_iPendingUpdate >= 0; }

private:
    typedef std::list<BLF_DATE*> Members;
    // Walks the members of all lines in order, as the keys take them.
    class Cursor;

    CAutoBLFList();
    static bool Enabled();
    bool Unbound(int force);
    bool PlaceAll();
    // Resets the BLF-list keys of one module: with lineKeys >= 0 (the line
    // keys) those below lineKeys become line keys of their own index.
    bool ResetModule(CProkeyModule* module, int lineKeys);
    bool LockFile(const CProkeyModule* module);
    // Saves the document over the module's key file and mirrors it into the
    // module's ini file.
    void SaveAndMirror(CProkeyModule* module, const pugi::xml_document& doc);
    void PutOff(int& pending, int force);
    void StartRetryTimer();
    void StopRetryTimer();
    UINT_PTR RetryTimerId() const { return reinterpret_cast<UINT_PTR>(&m_bRetryTimer); }

    Members m_listBlf[kLineCount];
    int m_iUpdateLater;
    int m_iUnboundLater;
    ORL_BaseHelper::chMutex m_mutexFile;
    int m_iLockWaitMs;
    // Force values of the rewrites put off, -1 for none.
    int m_iPendingReset;
    int m_iPendingUpdate;
    bool m_bRetryTimer;
};

void AutoBLFList_Init();
void AutoBLFList_AutoSetBLFList(int line, CBLFListParse* parse);
void AutoBLFList_SetUpdateLaterFlag(int later);
int AutoBLFList_IsNeedUpdate();
void AutoBLFList_Clear(int line);
void AutoBLFList_UnboundBLFlist(int force);
void AutoBLFList_UpdateBlfListProkey(int force);
