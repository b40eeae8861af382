// The library's static objects, in one place so that they are built in this
// order and torn down in the reverse one: the event centre's slot frees the
// event lists, and the lamps go after it.
#include "EventCenter.h"
#include "GlowbarLamp.h"
#include "GlowbarStatics.h"

namespace glowbar {

namespace {
std::map<std::string, LAMP_EVENTTYPE> g_nameTable;
}  // namespace

std::map<std::string, LAMP_EVENTTYPE>& nameTable() { return g_nameTable; }

tLightInfoList CEventSlot::m_vLightInfo;
int CGlowbar::s_iLedStatus = 0;
tGlowbarMemoryControl g_glowbarMemoryControl;
CEventCenter CEventCenter::ms_Center;

}  // namespace glowbar
