// The record a call key gives the key UI: its type and place, its label or,
// when it has none, a default text (label kind 0 only for its own label),
// its value and its line.
#pragma once
#include "ProkeyBindSession.h"

inline void FillCallKeyRecord(CProkeyBindSession* key, ProkeyLogicData* record,
                              const CProkey::Text& defaultLabel, int line) {
    record->eType = key->GetProkeyType();
    record->iKeyIndex = key->GetProkeyID();
    const CProkey::Text label = key->GetLabel();
    if (label.IsEmpty()) {
        record->strLabel = defaultLabel;
    } else {
        record->strLabel = label;
        record->iLabelType = 0;
    }
    record->strValue = key->GetValue();
    record->iLine = line;
}
