// Local file actions: the content read from or written to a phone path.
#include "LocalFile.h"
#include "TaskAction.h"
#include "app_log.h"
#include "orl_file.h"
#include "orl_root.h"

namespace NS_TA {

// Reads into a local string first, so a failed read leaves the earlier m_strFileContent as it was.
// An empty path counts as a file failure.
bool CFileAction::Read() {
    std::string content;
    if (m_strFilePath.empty() ||
        !ORL_FileHelper::orlReadRealFile(phoneRealPath(m_strFilePath), content,
                                         taskaction::kMaxLocalFileBytes)) {
        app_log(0, 3, "TaskAction: cannot read [%s]\n", m_strFilePath.c_str());
        SetTaskActionErrorType(TA_FILE_OPERATE_FAILED);
        return false;
    }
    m_strFileContent.swap(content);
    return true;
}

bool CFileAction::Write() {
    if (m_strFilePath.empty() ||
        !ORL_FileHelper::orlWriteRealFile(phoneRealPath(m_strFilePath), m_strFileContent.data(),
                                          m_strFileContent.size())) {
        app_log(0, 3, "TaskAction: cannot write [%s]\n", m_strFilePath.c_str());
        SetTaskActionErrorType(TA_FILE_OPERATE_FAILED);
        return false;
    }
    return true;
}

// The error type is set here as well as the answer, so it also holds for a caller that did not go
// through runExec().
bool CLocalFileAction::Exec() {
    bool ok = IsRead() ? Read() : Write();
    if (ok) {
        SetTaskActionErrorType(TA_NO_ERROR);
    } else if (IsOperationSucceed() || GetTaskActionErrorType() == TA_EXEC_FAILED) {
        SetTaskActionErrorType(TA_FILE_OPERATE_FAILED);
    }
    return ok;
}

}  // namespace NS_TA
