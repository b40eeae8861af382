// The record a key gives the key UI: its type and place, its label or, when
// it has none, a default text (label kind 0 only for its own label); call
// keys add their value and line.
#pragma once
#include "ProkeyBindSession.h"

inline void FillKeyRecord(CProkey* key, ProkeyLogicData* record,
                          const CProkey::Text& defaultLabel) {
    record->eType = key->GetProkeyType();
    record->iKeyIndex = key->GetProkeyID();
    const CProkey::Text label = key->GetLabel();
    if (label.IsEmpty()) {
        record->strLabel = defaultLabel;
    } else {
        record->strLabel = label;
        record->iLabelType = 0;
    }
}

inline void FillCallKeyRecord(CProkeyBindSession* key, ProkeyLogicData* record,
                              const CProkey::Text& defaultLabel, int line) {
    FillKeyRecord(key, record, defaultLabel);
    record->strValue = key->GetValue();
    record->iLine = line;
}
