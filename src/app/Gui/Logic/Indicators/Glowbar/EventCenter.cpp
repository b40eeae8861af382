#include "EventCenter.h"

#include "EventParser.h"
#include "GlowbarLamp.h"
#include "app_log.h"

namespace glowbar {

namespace {
// Programmable keys 1 to 10 have a red and a green LED event each.
const int kProkeyLamps = 10;
}  // namespace

// The phone shell starts the status list before the lamps: an event it posts
// then (a network fault at boot) is kept and applied once the resource is
// read, instead of leaving an unconfigured entry that the resource cannot
// replace any more.
void CEventCenter::Init() {
    _AllLightOff();
    CEventParser::Parse(GLOWBAR_RESOURCE_PATH, m_mapEvent);
    m_bLoaded = true;
    std::vector<tEarlyPost> early;
    early.swap(m_vEarly);
    for (const tEarlyPost& post : early) {
        if (post.prokey) {
            PostProkeyEvent(post.type, post.lightTime, post.darkTime, post.green, post.red);
        } else {
            PostEvent(static_cast<LAMP_EVENTTYPE>(post.type), post.on, post.lamp, post.lightTime,
                      post.darkTime);
        }
    }
}

void CEventCenter::KeepEarly(const tEarlyPost& post) {
    if (m_vEarly.size() >= kMaxEarlyPosts) {
        app_log(GLOWBAR_LOG_MODULE, 4, "Glowbar: lamps not started, early event dropped\n");
        return;
    }
    m_vEarly.push_back(post);
}

int CEventCenter::PostEvent(LAMP_EVENTTYPE type, bool on, int lamp, int lightTime, int darkTime) {
    app_log(GLOWBAR_LOG_MODULE, 6, "Glowbar: post event(%d, %d, %d, %d, %d)\n", static_cast<int>(type),
            on ? 1 : 0, lamp, lightTime, darkTime);
    if (type < 0) return 0;
    if (!m_bLoaded) {
        KeepEarly(tEarlyPost{false, static_cast<int>(type), on, lamp, lightTime, darkTime, false, false});
        return 0;
    }
    tEventUnit unit = m_mapEvent[type];
    _TestCustomAndSet(type, lamp, lightTime, darkTime, unit);
    m_slot.SetGlowbar(_GetGlowbar(unit.LampID));
    return m_slot.PostEvent(type, unit, on);
}

int CEventCenter::PostProkeyEvent(int index, int lightTime, int darkTime, bool green, bool red) {
    if (index < 0) return 0;
    if (!m_bLoaded) {
        KeepEarly(tEarlyPost{true, index, true, 0, lightTime, darkTime, green, red});
        return 0;
    }
    if (index >= kProkeyLamps) {
        app_log(GLOWBAR_LOG_MODULE, 4, "Glowbar: no LED for programmable key index %d\n", index);
        return 0;
    }
    bool on = !(lightTime < 0 && darkTime < 0);
    int target = -1;
    int bits = 0;
    tEventUnit unit;
    LAMP_EVENTTYPE type = LAMP_EVENT_UNKNOWN;
    if (green || !on) {
        type = static_cast<LAMP_EVENTTYPE>(LAMP_EVENT_PROKEYGREEN1 + index);
        unit = m_mapEvent[type];
        unit.lightTime = lightTime;
        unit.darkTime = darkTime;
        target = unit.LampID;
        bits |= _LampBit(unit.LampID);
    }
    if (red || !on) {
        type = static_cast<LAMP_EVENTTYPE>(LAMP_EVENT_PROKEYRED1 + index);
        unit = m_mapEvent[type];
        unit.lightTime = lightTime;
        unit.darkTime = darkTime;
        if (target == -1) target = unit.LampID;
        bits |= _LampBit(unit.LampID);
    }
    if (target < 0) return 0;
    CGlowbar* lamp = _GetGlowbar(target);
    lamp->SetStatus(bits, on);
    m_slot.SetGlowbar(lamp);
    return m_slot.PostEvent(type, unit, on);
}

}  // namespace glowbar
