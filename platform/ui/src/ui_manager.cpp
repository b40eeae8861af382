#include <atomic>

#include "LogicUIManager.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::atomic<bool> g_topIdle{true};
}  // namespace

bool LogicUIManager_IsTopWndIdle() { return g_topIdle.load(); }

void uitest::setTopWndIdle(bool idle) { g_topIdle.store(idle); }

void uiinternal::resetUIManager() { g_topIdle.store(true); }
