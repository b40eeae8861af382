// Starting a helper program for a test and stopping it by its process id.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace phonetest {

// Runs argv to its end with stdout and stderr appended to logFile; the exit
// status, or -1 when it could not be started.
int RunToEnd(const std::vector<std::string>& argv, const std::string& logFile);
// Starts argv in the background with its output appended to logFile: its pid,
// or -1.
pid_t StartInBackground(const std::vector<std::string>& argv, const std::string& logFile);
// Ends the process with this pid (TERM, then KILL after a few seconds) and
// reaps it.
void StopProcess(pid_t pid);
bool ProcessRunning(pid_t pid);

// Whether something accepts TCP connections on 127.0.0.1:port.
bool LoopbackPortOpen(int port);
// Waits until 127.0.0.1:port accepts a connection or the process pid ended,
// at most timeoutMs: true when the port is open.
bool WaitForLoopbackPort(int port, pid_t pid, int timeoutMs);
// Waits until the file holds one of the texts, or the process pid ended, at
// most timeoutMs: the index of the text found, or -1.
int WaitForFileText(const std::string& file, const std::vector<std::string>& texts, pid_t pid,
                    int timeoutMs);

}  // namespace phonetest
