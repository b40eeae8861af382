/*
 * Builds the phone's style on top of Qt's Fusion style.
 */
#include "qKeshStyle.h"

#include "qtgui_record.h"

qKeshStyle::qKeshStyle() : QProxyStyle("fusion") { qtguiinternal::record("qKeshStyle"); }
