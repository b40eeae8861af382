// The task action that parses one BLF-list notification body on the
// task-action worker.
#pragma once
#include <string>

#include "BLFListParse.h"
#include "TaskAction.h"

class CLocalFileOperation : public NS_TA::CLocalFileAction {
public:
    // isContent: text is the body itself, not a file path.
    CLocalFileOperation(const std::string& text, bool isContent);
    ~CLocalFileOperation() override;

    bool Exec() override;
    bool Read() override;

    void SetBLFListLine(int line) { m_iLineId = line; }
    int GetBLfListLine() const { return m_iLineId; }
    CBLFListParse* GetBLFListParse() { return &m_objParse; }
    void SetExtraData(const std::string& data) { m_strExtraData = data; }
    std::string GetExtraData() const { return m_strExtraData; }

private:
    bool m_bIsContent;
    std::string m_strExtraData;
    int m_iLineId;
    CBLFListParse m_objParse;
};
