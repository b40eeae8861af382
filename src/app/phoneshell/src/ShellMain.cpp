// The event loop and the shut-down. SIGINT and SIGTERM only wake the loop
// through a pipe; the loop then ends and the shut-down runs on the GUI
// thread as after any other end of the loop.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

#include "AccountManager.h"
#include "ActionURL.h"
#include "BackLight.h"
#include "DirectoryApi.h"
#include "DivertApi.h"
#include "LdapLogic.h"
#include "LedgerModel.h"
#include "PhoneShell.h"
#include "ProkeyApi.h"
#include "Setting.h"
#include "ShellLog.h"
#include "Sundry.h"
#include "SundryBluetooth.h"
#include "TaskAction.h"
#include "configParser.h"
#include "orl_testing.h"

namespace {

int g_wakePipe[2] = {-1, -1};

void onStopSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the loop reads the byte.
    ssize_t ignored = write(g_wakePipe[1], &byte, 1);
    (void)ignored;
}

bool watchStopSignals() {
    if (pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    QSocketNotifier* notifier =
        new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        while (read(g_wakePipe[0], &byte, 1) > 0) {
        }
        app_log(SHELL_LOG_MODULE, SHELL_LOG_INFO,
                "phoneshell: stop signal, leaving the event loop\n");
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

void logStep(const char* name) {
    app_log(SHELL_LOG_MODULE, SHELL_LOG_INFO, "phoneshell: shut-down %s\n", name);
}

struct Step {
    const char* name;
    void (*run)();
};

// The threads that outlive the event loop post into the GUI thread and call
// the configuration, the status list, the accounts and the talk logic: they
// stop first, and what they posted is delivered while everything is still
// up. The watchdog feeder stops inside Sundry_Final, before the
// configuration goes.
const Step kSteps[] = {
    {"Bluetooth_Final", [] { Bluetooth_Final(); }},
    {"ShutdownEXP", [] { GetEXPHelperInstance()->ShutdownEXP(); }},
    {"pumpUntilIdle", [] { orl::pumpUntilIdle(); }},
    // Reports made from here on would find no accounts and no sender.
    {"divert_SetServicesUp", [] { divert_SetServicesUp(false); }},
    {"UninitializeObject", [] { CAccountManager::GetInstance()->UninitializeObject(); }},
    {"ActionUr_Final", ActionUr_Final},
    // Downloads and searches still running report into the directory and
    // the call log: let them finish and deliver before those go.
    {"TaskAction_WaitIdle",
     [] {
         TaskAction_WaitIdle(5000);
         orl::pumpUntilIdle();
     }},
    // The last calls are saved while their names are still known: clearing
    // the contacts turns the shown names back into numbers.
    {"SaveToFile",
     [] {
         if (NS_LEDGER::CLedgerModel* log = NS_LEDGER::CLedgerModel::GetInstance())
             log->SaveToFile();
     }},
    {"Directory_UnInit", [] { Directory_UnInit(); }},
    {"Setting_Final", Setting_Final},
    {"Ldap_Final", Ldap_Final},
    {"Setting_UnRegisterMessage", Setting_UnRegisterMessage},
    {"Sundry_Final", Sundry_Final},
    {"configParser_Uninit", configParser_Uninit},
    {"backlight_UnInit", backlight_UnInit},
};

}  // namespace

void PhoneShellShutDown() {
    for (const Step& step : kSteps) {
        logStep(step.name);
        step.run();
    }
}

int PhoneShellMain(int argc, char** argv) {
    PhoneShellStartUp(argc, argv);
    if (!watchStopSignals()) {
        app_log(SHELL_LOG_MODULE, SHELL_LOG_WARNING, "phoneshell: cannot watch stop signals\n");
    }
    app_log(SHELL_LOG_MODULE, SHELL_LOG_INFO, "phoneshell: event loop running\n");
    QApplication::exec();
    PhoneShellShutDown();
    app_log(SHELL_LOG_MODULE, SHELL_LOG_INFO, "phoneshell: stopped\n");
    return 0;
}
