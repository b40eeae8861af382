// The idle screen: the dialog shown when the phone is not in use.
#pragma once
#include "DlgBase.h"

class QLabel;

class CDlgIdleScreen : public CDlgBase {
public:
    explicit CDlgIdleScreen(QWidget* parent = nullptr);
    void InitDialog(int mode) override;
    QString GetTitleText() const;

private:
    QLabel* m_pTitle;
    QLabel* m_pClock;
};
