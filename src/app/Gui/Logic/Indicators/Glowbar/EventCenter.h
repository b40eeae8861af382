// Turns a posted lamp event into a change of its lamp's event list.
#pragma once
#include <string>
#include <vector>

#include "EventSlot.h"
#include "GlowbarEvents.h"

namespace glowbar {

// Where the lamp events are described.
#define GLOWBAR_RESOURCE_PATH "/phone/resource/device-res/glowbar/Glowbar.xml"

class CEventCenter {
public:
    static CEventCenter* Instance() { return &ms_Center; }

    // Lamp 0 off, then the events of the resource file.
    void Init();
    int PostEvent(LAMP_EVENTTYPE type, bool on, int lamp, int lightTime, int darkTime);
    // Key index + 1's two-colour LED; index 0 to 9.
    int PostProkeyEvent(int index, int lightTime, int darkTime, bool green, bool red);

    const tEventMap& GetEventMap() const { return m_mapEvent; }

    static CEventCenter ms_Center;

private:
    // A posting that came before the resource was read.
    struct tEarlyPost {
        bool prokey;
        int type;  // the event type, or the key index
        bool on;
        int lamp;
        int lightTime;
        int darkTime;
        bool green;
        bool red;
    };
    // Far more than the phone posts before the lamps start.
    static const size_t kMaxEarlyPosts = 256;
    void KeepEarly(const tEarlyPost& post);

    tEventMap m_mapEvent;
    CEventSlot m_slot;
    bool m_bLoaded = false;
    std::vector<tEarlyPost> m_vEarly;
};

}  // namespace glowbar
