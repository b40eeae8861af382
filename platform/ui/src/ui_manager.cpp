/*
 * Keeps a registry of dialog classes by name and creates their dialogs on demand. Registration
 * stores a create and a show function; creation looks them up, then files the new dialog under its
 * class name and its show function under its pointer, where an update later finds it. A class must
 * be registered before its dialog can be created, and asking again gives the stored dialog. One
 * mutex guards the maps and the main window, while the idle flag is atomic and stands apart.
 */
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "LogicUIManager.h"
#include "UIManager.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::atomic<bool> g_topIdle{true};

struct DlgClass {
    UIManagerDlgCreate create;
    UIManagerDlgShow show;
};
// The UI manager lives on the GUI thread, but tests reset it from theirs.
std::mutex g_mu;
std::map<std::string, DlgClass> g_classes;
std::map<std::string, void*> g_dialogs;
std::map<void*, UIManagerDlgShow> g_shows;
void* g_mainWnd = nullptr;
}  // namespace

void UIManager_RegisterDlgClass(const char* className, UIManagerDlgCreate create,
                                UIManagerDlgShow show) {
    // A null show function is accepted: the dialog can be created, and updating it then calls
    // nothing.
    if (!className || !create) return;
    std::lock_guard<std::mutex> lock(g_mu);
    // Registering a name again replaces its functions for later creations; a dialog already made
    // keeps the show function it was filed with.
    g_classes[className] = DlgClass{create, show};
}

bool UIManager_Init() {
    uiinternal::record("UIManager_Init");
    return true;
}

void UIManager_SetMainWnd(void* mainWnd) {
    uiinternal::record(mainWnd ? "UIManager_SetMainWnd(window)" : "UIManager_SetMainWnd(null)");
    std::lock_guard<std::mutex> lock(g_mu);
    g_mainWnd = mainWnd;
}

void* UIManager_GetMainWnd() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_mainWnd;
}

void* UIManager_CreatePrivateDlg(const std::string& className, const std::string& argument) {
    uiinternal::record("UIManager_CreatePrivateDlg(" + className + "," + argument + ")");
    UIManagerDlgCreate create = nullptr;
    UIManagerDlgShow show = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        auto made = g_dialogs.find(className);
        // For a dialog that already exists, the argument of this call reaches the log but not the
        // dialog.
        if (made != g_dialogs.end()) return made->second;
        auto found = g_classes.find(className);
        if (found == g_classes.end()) return nullptr;
        create = found->second.create;
        show = found->second.show;
    }
    // Made outside the lock: a dialog's constructor may ask the UI manager.
    void* dialog = create(argument);
    // A failed creation stores nothing, so the next request for the class calls create again.
    if (!dialog) return nullptr;
    std::lock_guard<std::mutex> lock(g_mu);
    g_dialogs[className] = dialog;
    g_shows[dialog] = show;
    return dialog;
}

void UIManager_UpdateWnd(void* dialog) {
    uiinternal::record(dialog ? "UIManager_UpdateWnd(dialog)" : "UIManager_UpdateWnd(null)");
    if (!dialog) return;
    UIManagerDlgShow show = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        auto found = g_shows.find(dialog);
        if (found != g_shows.end()) show = found->second;
    }
    // Called after the lock is released, because g_mu is not recursive and a show function that
    // asks the UI manager something would block on it. A pointer that was never filed leaves show
    // null.
    if (show) show(dialog);
}

bool LogicUIManager_IsTopWndIdle() { return g_topIdle.load(); }

void uitest::setTopWndIdle(bool idle) { g_topIdle.store(idle); }

// The dialogs belong to the library that made them; the registry only
// forgets them.
void uiinternal::resetUIManager() {
    g_topIdle.store(true);
    std::lock_guard<std::mutex> lock(g_mu);
    g_classes.clear();
    g_dialogs.clear();
    g_shows.clear();
    g_mainWnd = nullptr;
}
