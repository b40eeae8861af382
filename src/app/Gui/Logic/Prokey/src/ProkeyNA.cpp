/*
 * The key without a function: its press returns true only while no talk session exists, and the UI
 * gets its own label.
 */
#include "ProkeyNA.h"

#include "talkLogic.h"

CProkeyNA::CProkeyNA() { m_eType = PT_NA; }

bool CProkeyNA::OnKeyPress() { return !talkLogic_SessionExist(false); }

void CProkeyNA::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    record->eType = m_eType;
    record->iKeyIndex = GetProkeyID();
    // Its own label, even an empty one.
    record->strLabel = m_strLabel;
    record->iLabelType = 0;
}
