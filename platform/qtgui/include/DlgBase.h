// The base class of the phone's dialogs, and the main window they live in.
#pragma once
#include <QDialog>

class CDlgBase : public QDialog {
public:
    explicit CDlgBase(QWidget* parent = nullptr);
    // Sets the dialog up after it was made; 0 is the normal mode.
    virtual void InitDialog(int mode);
    int GetMode() const { return m_iMode; }

private:
    int m_iMode = -1;
};

// The phone's main window (made on first use, on the GUI thread).
QWidget* GetMainWndInstance();

// Registers the idle screen's dialog class "CDlgIdleScreen" with the UI
// manager.
void Idle_RegisterDlgClass();
