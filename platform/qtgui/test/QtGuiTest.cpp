/*
 * Tests the Qt side against a real QHuxApplication on the offscreen platform. Each test makes its
 * own application object, because widgets and the GUI thread's queue depend on it, and the fixture
 * resets the shared state beforehand. Covered are the message pump, the idle dialog's path through
 * the UI manager, and the file checks of the theme manager and pixmap cache.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <thread>

#include "DlgIdleScreen.h"
#include "PhoneTempRoot.h"
#include "QHuxApplication.h"
#include "ThemeManager.h"
#include "UIManager.h"
#include "myPxCache.h"
#include "orl_msg.h"
#include "orl_testing.h"
#include "qtgui_testing.h"
#include "ui_testing.h"

namespace {

class QtGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt reads this when the application object is made, so it must be set before that.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        orl::resetForTest();
        uitest::reset();
        qtguitest::reset();
    }
    void TearDown() override { orl::resetForTest(); }
    PhoneTempRoot m_root;
};

// A message posted to the GUI thread runs inside the Qt event loop.
TEST_F(QtGuiTest, TheEventLoopServesTheGuiThreadsQueue) {
    // Qt keeps references to argc and argv, so they are declared before the application and
    // outlive it.
    int argc = 1;
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    QHuxApplication app(argc, argv);
    bool served = false;
    // Posted from another thread: only the GUI thread's queue can run it.
    std::thread poster([&] {
        msgPostCallToThread(msgGetThreadByName("app_Kordel"), [&] {
            served = true;
            QApplication::quit();
        });
    });
    // Ends the loop after 5 seconds if the message never runs, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, [] { QApplication::quit(); });
    app.exec();
    poster.join();
    EXPECT_TRUE(served);
}

TEST_F(QtGuiTest, IdleDialogIsMadeOnceByTheUiManagerAndShown) {
    int argc = 1;
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    QHuxApplication app(argc, argv);
    // Before the class is registered the manager has nothing to make it with.
    EXPECT_EQ(UIManager_CreatePrivateDlg("CDlgIdleScreen", ""), nullptr);
    Idle_RegisterDlgClass();
    // Must precede the creation, since createIdle() takes the dialog's parent from the manager.
    UIManager_SetMainWnd(GetMainWndInstance());
    void* dialog = UIManager_CreatePrivateDlg("CDlgIdleScreen", "");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UIManager_CreatePrivateDlg("CDlgIdleScreen", ""), dialog);
    // The void pointer was made from a CDlgBase*, so it goes back to that type before the checked
    // downcast.
    CDlgIdleScreen* idle = dynamic_cast<CDlgIdleScreen*>(static_cast<CDlgBase*>(dialog));
    ASSERT_NE(idle, nullptr);
    idle->InitDialog(0);
    UIManager_UpdateWnd(dialog);
    EXPECT_TRUE(idle->isVisible());
    EXPECT_EQ(idle->GetTitleText(), "Idle");
    EXPECT_EQ(idle->parentWidget(), GetMainWndInstance());
}

TEST_F(QtGuiTest, ThemeAndImagesAreCheckedUnderTheRoot) {
    int argc = 1;
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    QHuxApplication app(argc, argv);
    EXPECT_FALSE(GetThemeManager()->LoadTheme("/phone/resource/theme/MarloImage/"));
    ASSERT_TRUE(m_root.makeDirs("/phone/resource/theme/MarloImage"));
    EXPECT_TRUE(GetThemeManager()->LoadTheme("/phone/resource/theme/MarloImage/"));
    EXPECT_FALSE(myPxCache::RegisterImage(1, "/phone/none.png"));
    // The path is kept even though the image was refused.
    EXPECT_EQ(myPxCache::GetImagePath(1), "/phone/none.png");
    const std::vector<std::string> calls = qtguitest::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "RegisterImage(1,/phone/none.png)"),
              calls.end());
}

}  // namespace
