// The action URL sender: tells a configured web server about phone events.
#pragma once
#include <string>

#define ACTION_URL_IP_CHANGED 38

// The values an event carries to the server, fourteen texts numbered 0 to 13;
// each sender fills the ones its events use and leaves the others empty.
class ActionUrlData {
public:
    enum { kCount = 14 };
    ActionUrlData() { Reset(); }
    void Reset() {
        for (std::string& text : m_strData) text.clear();
    }
    std::string m_strData[kCount];
};

void ActionUR_SendUrl(int event);
void ActionUR_SendUrlAndData(int event, const ActionUrlData& data);
void ActionUr_Init();
void ActionUr_Final();
