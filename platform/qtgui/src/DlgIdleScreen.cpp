/*
 * Builds the idle dialog and plugs it into the UI manager. Registration hands over two plain
 * functions, one that makes the dialog under the main window and one that shows it. The title
 * stays empty until InitDialog() runs, while the clock runs from construction on.
 */
#include "DlgIdleScreen.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "UIManager.h"
#include "qtgui_record.h"

CDlgBase::CDlgBase(QWidget* parent) : QDialog(parent) {}

void CDlgBase::InitDialog(int mode) { m_iMode = mode; }

QWidget* GetMainWndInstance() {
    static QWidget* window = nullptr;
    if (!window) {
        window = new QWidget();
        window->setObjectName("MainWnd");
        window->resize(480, 272);
    }
    return window;
}

CDlgIdleScreen::CDlgIdleScreen(QWidget* parent)
    : CDlgBase(parent), m_pTitle(new QLabel(this)), m_pClock(new QLabel(this)) {
    setObjectName("CDlgIdleScreen");
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pClock);
    // Owned by the dialog, so the ticking ends with the labels it writes to.
    QTimer* tick = new QTimer(this);
    QObject::connect(tick, &QTimer::timeout,
                     [this] { m_pClock->setText(QDateTime::currentDateTime().toString("hh:mm")); });
    tick->start(1000);
    // The first tick comes only after 1000 ms, so the clock is filled at once.
    m_pClock->setText(QDateTime::currentDateTime().toString("hh:mm"));
}

void CDlgIdleScreen::InitDialog(int mode) {
    qtguiinternal::record("CDlgIdleScreen::InitDialog(" + std::to_string(mode) + ")");
    CDlgBase::InitDialog(mode);
    m_pTitle->setText("Idle");
}

QString CDlgIdleScreen::GetTitleText() const { return m_pTitle->text(); }

namespace {

void* createIdle(const std::string&) {
    QWidget* parent = static_cast<QWidget*>(UIManager_GetMainWnd());
    // showIdle() casts the void pointer back to CDlgBase*, so exactly that type must go in.
    return static_cast<CDlgBase*>(new CDlgIdleScreen(parent));
}

void showIdle(void* dialog) {
    CDlgBase* dlg = static_cast<CDlgBase*>(dialog);
    dlg->show();
    dlg->raise();
}

}  // namespace

void Idle_RegisterDlgClass() {
    qtguiinternal::record("Idle_RegisterDlgClass");
    UIManager_RegisterDlgClass("CDlgIdleScreen", createIdle, showIdle);
}
