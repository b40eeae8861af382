// The phone's Qt application object. The thread that makes it becomes the
// GUI thread ("app_Kordel"), and its message queue and thread timers run
// inside the Qt event loop.
#pragma once
#include <QApplication>

class QTimer;

class QHuxApplication : public QApplication {
public:
    QHuxApplication(int& argc, char** argv);
    ~QHuxApplication() override;

private:
    QTimer* m_pPump;
};
