#include "QHuxApplication.h"

#include <QTimer>

#include "orl_testing.h"
#include "qtgui_record.h"

namespace {
// Messages and timers of the GUI thread are served this often while the loop
// is otherwise idle; a handler that posts more is served on the next turn.
const int kPumpIntervalMs = 5;
}  // namespace

QHuxApplication::QHuxApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_pPump(new QTimer(this)) {
    qtguiinternal::record("QHuxApplication");
    orl::bindGuiThread();
    QObject::connect(m_pPump, &QTimer::timeout, [] { orl::pumpUntilIdle(); });
    m_pPump->start(kPumpIntervalMs);
}

QHuxApplication::~QHuxApplication() { m_pPump->stop(); }
