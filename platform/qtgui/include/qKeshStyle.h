// The phone's widget style.
#pragma once
#include <QProxyStyle>

class qKeshStyle : public QProxyStyle {
public:
    qKeshStyle();
};
