// The trace library: app_log with a level filter per module.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Levels: 3 error, 4 warning, 6 information (7 debug).
// Text and character arguments are written with their control characters
// escaped, as app_log_escape gives them: a line break or carriage return
// that text from a server or a file carried in cannot start a forged line.
// The format's own characters are written as they are.
void app_log(int module, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The text with every control character but the tab (and, with keepFinal, a
// line break that ends the text) written as "\n", "\r" or "\xNN", so no
// outside text can start a line of its own.
std::string app_log_escape(const std::string& text, bool keepFinal = false);

// Lines at or below the module's level are written; the default level is 6.
void app_log_set_level(int module, int level);
void app_log_set_default_level(int level);
int app_log_get_level(int module);

// Where written lines go. A file is a real path given by the operator.
enum AppLogOutput { APP_LOG_STDERR = 1, APP_LOG_STDOUT = 2, APP_LOG_FILE = 3, APP_LOG_QUIET = 4 };
bool app_log_set_output(int output, const char* file = nullptr);

// A level setting: items "<name>=<level>" separated by blanks, ',' or
// ';', blanks allowed around '='; the name is "ANY" (every module: the default
// level, and module levels set before are forgotten) or a module number.
// Applies the valid items in order; false when any item was refused.
bool app_log_apply_spec(const char* spec);

// Command-line options of the phone shell: "-l <level>", "-m <module>:<level>"
// (repeatable), "--log <spec>", "-o <file>", "--stdout" and "--quiet".
// Unknown arguments are left alone.
struct run_cmd_options {
    intptr_t log_option;   // non-zero when the command line carried a log option
    intptr_t output;       // 0 unchanged, else an AppLogOutput
    const char* log_spec;  // level setting to apply, or null
    const char* log_file;  // file for APP_LOG_FILE, or null
};
static_assert(sizeof(run_cmd_options) == 4 * sizeof(void*), "four words");

// Fills the zeroed record from argv; returns the number of log options read,
// -1 when one of them was malformed (it is reported and skipped). The texts
// the record points to stay valid for the life of the process.
int run_cmd_parse(run_cmd_options* options, int argc, char** argv, int flags);
// Applies a record: the output first, then the level setting.
void run_cmd_log_apply(const run_cmd_options* options);

// The same with a record kept by the library: returns whether any log option
// was given.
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
// Back to the start state: default level 6, no module levels, stderr, no capture.
void resetForTest();
}  // namespace applog
