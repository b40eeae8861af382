// The automatic BLF-list keys: the members of a BLF list placed on free keys.
#pragma once

class CBLFListParse;

class CAutoBLFList {
public:
    static CAutoBLFList* GetInstance();
    void Init();
    void AutoSetBLFList(int line, CBLFListParse* parse);
    void UnboundBLFlist(int force);
    void UpdateBlfListProkey(int force);
    void Clear(int line);
    int IsNeedUpdate();
    void SetUpdateLaterFlag(int later);
    int IsNeedUnbound();
    void SetUnboundLaterFlag(int later);

private:
    CAutoBLFList() = default;
    int m_iUpdateLater = 0;
    int m_iUnboundLater = 0;
};

void AutoBLFList_Init();
void AutoBLFList_AutoSetBLFList(int line, CBLFListParse* parse);
void AutoBLFList_SetUpdateLaterFlag(int later);
int AutoBLFList_IsNeedUpdate();
void AutoBLFList_Clear(int line);
void AutoBLFList_UnboundBLFlist(int force);
void AutoBLFList_UpdateBlfListProkey(int force);
