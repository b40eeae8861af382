// Opens the idle-screen popup that belongs to a status.
#pragma once

namespace NS_SUNDRY {

class CStatusManagerHelper {
public:
    void PopupStatus(int id);
    void ClickStatus(int id) { (void)id; }

private:
    void MyPopupMissCall() {}
    void MyPopupForwardCall() {}
};

}  // namespace NS_SUNDRY
