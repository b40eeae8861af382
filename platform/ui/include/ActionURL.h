// The action URL sender: tells a configured web server about phone events.
#pragma once

#define ACTION_URL_IP_CHANGED 38

void ActionUR_SendUrl(int event);
