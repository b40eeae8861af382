// The idle screen's controller: the main menu and the default account.
#pragma once

namespace NS_IDLESCREEN {

class CIdleScreenController {
public:
    static CIdleScreenController* GetInstance();

    bool EnterMainMenu();
    // Makes the next usable account the default one (true: downwards).
    bool SwitchDefaultAccount(bool next);
    // Forgets that a popup of that kind was shown (14: new text messages).
    void ClearPopupFlag(int flag);

private:
    CIdleScreenController() = default;
};

}  // namespace NS_IDLESCREEN
