/*
 * Stores the method and the charset that a command is built with.
 */
#include "XSIActionCmdBase.h"

CXSIActionCmdBase::CXSIActionCmdBase(int method, const char* charset)
    : m_iActionMethod(method), m_strCharset(charset, -1) {}

CXSIActionCmdBase::~CXSIActionCmdBase() {}
