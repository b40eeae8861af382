// The BLF-list parse as a task action: the body travels in the action and is
// parsed on the worker into the action's own parser, which the key manager
// reads in its completion callback.
#include "LocalFileOperation.h"

#include "../ProkeyLog.h"

CLocalFileOperation::CLocalFileOperation(const std::string& text, bool isContent)
    : NS_TA::CLocalFileAction(text), m_bIsContent(isContent), m_iLineId(-1) {}

CLocalFileOperation::~CLocalFileOperation() {}

bool CLocalFileOperation::Exec() { return NS_TA::CLocalFileAction::Exec(); }

bool CLocalFileOperation::Read() {
    // Nothing builds an action over a file path: such an action parses
    // nothing rather than open a path that came from outside.
    if (!m_bIsContent) return false;
    if (!m_strFilePath.empty()) {
        m_strFileContent = m_strFilePath;
        m_strFilePath.clear();
    }
    PROKEY_INFO("CLocalFileOperation:: Parse BLF List\n");
    return m_objParse.Parse(m_strFileContent.c_str());
}
