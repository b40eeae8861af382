/*
 * Holds one feature's on and off codes and tracks which of them still has to be sent. Setters
 * raise the flags, and OnSendOnCode and OnSendOffCode update them after a send.
 */
#include "FeatureCode.h"

CCodeInfo::CCodeInfo() : m_bNeedSendOn(false), m_bNeedSendOff(false) {}

bool CCodeInfo::SetOnCode(const char* code) {
    if (code == nullptr || m_strOnCode == code) return false;
    m_strOnCode = code;
    m_bNeedSendOn = true;
    return true;
}

bool CCodeInfo::SetOffCode(const char* code) {
    if (code == nullptr || m_strOffCode == code) return false;
    m_strOffCode = code;
    m_bNeedSendOff = true;
    return true;
}

// Never lowers a flag: with 0, a pending on code stays pending.
void CCodeInfo::SetSendFlag(int on) {
    if (on != 0) m_bNeedSendOn = true;
    m_bNeedSendOff = true;
}

void CCodeInfo::CleanSendFlag() {
    m_bNeedSendOn = false;
    m_bNeedSendOff = false;
}

bool CCodeInfo::NeedSendOn() const { return m_bNeedSendOn && !m_strOnCode.empty(); }

bool CCodeInfo::NeedSendOff() const { return m_bNeedSendOff && GetSendOffCode()[0] != '\0'; }

const char* CCodeInfo::GetOnCode() const { return m_strOnCode.c_str(); }

const char* CCodeInfo::GetOffCode() const { return m_strOffCode.c_str(); }

const char* CCodeInfo::GetSendOffCode() const {
    return m_strOffCode.empty() ? m_strLastOffCode.c_str() : m_strOffCode.c_str();
}

// Remembers the off code that belongs to this activation. If "#1" is later replaced by an empty
// setting, GetSendOffCode still answers "#1" until OnSendOffCode forgets it.
void CCodeInfo::OnSendOnCode() {
    m_strLastOffCode = m_strOffCode;
    m_bNeedSendOn = false;
    m_bNeedSendOff = true;
}

void CCodeInfo::OnSendOffCode() {
    m_strLastOffCode.clear();
    m_bNeedSendOff = false;
}
