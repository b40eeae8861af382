// The trace library: app_log with a level filter per module.
#pragma once
#include <string>
#include <vector>

// Levels: 3 error, 4 warning, 6 information (7 debug).
void app_log(int module, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Lines at or below the module's level are written; the default level is 6.
void app_log_set_level(int module, int level);
void app_log_set_default_level(int level);
int app_log_get_level(int module);

// Command-line options of the phone shell: "-l <level>", "-m <module>:<level>"
// (repeatable) and "-o <file>"/"--stdout"/"--quiet". run_cmd_parse reads them
// from argv (unknown arguments are left alone) and returns whether any log
// option was given; run_cmd_log_apply applies what was parsed.
bool run_cmd_parse(int argc, char** argv);
void run_cmd_log_apply();

namespace applog {
struct Line {
    int module;
    int level;
    std::string text;
};
// Capture for tests: every app_log call (before the level filter) is kept.
void startCapture();
void stopCapture();
std::vector<Line> captured();
bool capturedContains(int module, const std::string& text);
}  // namespace applog
