// The phone's GUI program: starts the Qt application and every library in a
// fixed order, chooses between the factory test, zero-touch provisioning and
// hot desking, runs the event loop and shuts the libraries down.
#pragma once

// False only when hot desking asked for the start-up key (read by outside
// libraries).
extern bool g_bAfterInit;

// The whole program: start-up, event loop until SIGINT or SIGTERM or the
// application quits, shut-down. Answers the exit status, 0.
int PhoneShellMain(int argc, char** argv);

// The steps before the event loop, in their order. The Qt application is
// made here and lives until the process ends.
void PhoneShellStartUp(int argc, char** argv);
// The shut-down steps after the event loop, in their order.
void PhoneShellShutDown();

// The start-up choice: factory test for the placeholder MAC, else zero-touch
// or hot desking as the configuration says.
void PhoneShellStartChoice();
// The log options of the command line, else "ServerLogLevel".
void PhoneShellApplyLogLevel(int argc, char** argv);

// The MAC text of a unit that has not been given its own address yet.
const char* PhoneShellFactoryMac();

// The icon tables the shell hands to the libraries.
void RegisterStyleImages();
void RegisterSettingDefaultIcons();
void RegisterLedgerDefaultIcons();
void RegisterDirectoryDefaultIcons();
void RegisterSundryDefaultIcons();
void RegisterXmlBrowserDefaultIcons();
void RegisterMenuDefaultIcons();
