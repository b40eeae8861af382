// Calls of the talk logic, the shared-line library and the multicast pager
// that the call keys place. Recorded in talktest::sessionCalls(); answers
// scripted through the talktest functions at the end.
#pragma once
#include <string>

#include "Account.h"

class CProkey;

// A paging call to a multicast address, labelled for the screen.
bool talkLogic_CallPagingOut(const std::string& label, const std::string& address, CProkey* key);
// A call on a shared line, taking the appearance of that index.
bool talkLogic_CallOutBySCALine(CAccount* account, int index);

// The page that retrieves a call parked on a slot of a line.
bool talkLogic_EnterRetrieveParkUI(const std::string& slot, int line);

// The shared-call-appearance library: the lights of a line's appearances and
// the first appearance in a status.
void bsSCA_UpdateLightInfo(CAccount* account);
int bsSCA_GetFirstIndexByStatus(int status, CAccount* account);

// The multicast pager.
class CMulticastPage {
public:
    static CMulticastPage* GetInstance();
    // "a.b.c.d:port" with an IPv4 multicast address (224.0.0.0/4) and a port
    // of 1 to 65535.
    bool BeMulticastIP(const std::string& address) const;
};

namespace talktest {
void setPagingOutResult(bool result);
void setSCACallOutResult(bool result);
// What bsSCA_GetFirstIndexByStatus answers (0 unless set).
void setSCAFirstIndex(int index);
}  // namespace talktest
