// Level settings and the phone shell's command-line log options.
#include <strings.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "log_state.h"

namespace {

// The highest level that a setting or option may name; app_log_set_level itself does not check it.
constexpr int kMaxLevel = 9;

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\n' || c == '\r';
}
// Narrower than isSeparator, for the blanks around '=': "3 = 5" is one item, but a comma or line
// break ends it.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole decimal number in [lo, hi].
bool parseNumber(const std::string& text, int lo, int hi, int& out) {
    // strtol would turn an empty text into 0 without complaint, so it is refused first.
    if (text.empty()) return false;
    // strtol reports an overflow through errno and never clears it, so an old error would spoil a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = strtol(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Texts handed out in option records; kept for the life of the process.
std::deque<std::string>& keptTexts() {
    // A deque does not move its strings when one is added at the end, so pointers handed out
    // earlier stay valid. It is never destroyed, which keeps them valid during exit too.
    static std::deque<std::string>* texts = new std::deque<std::string>;
    return *texts;
}
std::mutex& keptMutex() {
    static std::mutex* mu = new std::mutex;
    return *mu;
}
const char* keep(const std::string& text) {
    std::lock_guard<std::mutex> lock(keptMutex());
    keptTexts().push_back(text);
    return keptTexts().back().c_str();
}

run_cmd_options& ownRecord() {
    // Links the two short forms below: the parse fills this record and the apply reads it, so the
    // parse must come first.
    static run_cmd_options record{};
    return record;
}

}  // namespace

// Items take effect as they are read: "ANY=4; 12=6" leaves module 12 at 6, while "12=6; ANY=4"
// forgets that level again. A refused item does not undo the ones before it.
bool app_log_apply_spec(const char* spec) {
    if (!spec) return false;
    bool allGood = true;
    const char* p = spec;
    while (*p) {
        while (*p && isSeparator(*p)) ++p;
        if (!*p) break;
        const char* nameStart = p;
        while (*p && (isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
        std::string name(nameStart, p);
        while (isBlank(*p)) ++p;
        bool ok = !name.empty() && *p == '=';
        std::string value;
        if (ok) {
            ++p;
            while (isBlank(*p)) ++p;
            const char* valueStart = p;
            while (*p && !isSeparator(*p)) ++p;
            value.assign(valueStart, p);
        }
        int level = 0;
        int module = 0;
        ok = ok && parseNumber(value, 0, kMaxLevel, level);
        if (ok && strcasecmp(name.c_str(), "ANY") == 0) {
            applog_internal::LogState& s = applog_internal::state();
            // Both changes happen under one lock, so no thread sees the new default together with
            // the old module levels.
            std::lock_guard<std::mutex> lock(s.mu);
            s.defaultLevel = level;
            s.levels.clear();
        } else if (ok && parseNumber(name, 0, INT_MAX, module)) {
            // This call takes the state's mutex itself, so the lock of the branch above must not
            // be held here.
            app_log_set_level(module, level);
        } else {
            // The rest of a bad item is skipped up to the next separator. This also moves past
            // characters that cannot start a name, which would otherwise keep the loop in place.
            allGood = false;
            app_log(0, 4, "log level item refused near \"%.32s\"\n", nameStart);
            while (*p && !isSeparator(*p)) ++p;
        }
    }
    return allGood;
}

int run_cmd_parse(run_cmd_options* options, int argc, char** argv, int flags) {
    (void)flags;
    if (!options || argc < 0 || (argc > 0 && !argv)) return -1;
    int count = 0;
    bool malformed = false;
    std::string spec;
    // Collects the level options in one setting, in command-line order: "-l 4 -m 12:6" becomes
    // "ANY=4 12=6". With the options swapped, the ANY item would drop the module level.
    auto addItem = [&spec](const std::string& item) {
        if (!spec.empty()) spec += ' ';
        spec += item;
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg) continue;
        bool takesValue = strcmp(arg, "-l") == 0 || strcmp(arg, "-m") == 0 ||
                          strcmp(arg, "-o") == 0 || strcmp(arg, "--log") == 0;
        if (takesValue) {
            const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
            if (!value) {
                app_log(0, 4, "log option %s without a value\n", arg);
                malformed = true;
                continue;
            }
            // The next argument is used up even when it is malformed or looks like an option: "-o
            // --quiet" names a file called "--quiet".
            ++i;
            int level = 0;
            int module = 0;
            if (strcmp(arg, "-l") == 0) {
                if (!parseNumber(value, 0, kMaxLevel, level)) {
                    app_log(0, 4, "log option -l: bad level \"%.32s\"\n", value);
                    malformed = true;
                    continue;
                }
                addItem("ANY=" + std::to_string(level));
            } else if (strcmp(arg, "-m") == 0) {
                const char* colon = strchr(value, ':');
                // Splits at the first colon, so "12:6" gives module 12 and level 6.
                if (!colon || !parseNumber(std::string(value, colon), 0, INT_MAX, module) ||
                    !parseNumber(colon + 1, 0, kMaxLevel, level)) {
                    app_log(0, 4, "log option -m: bad \"%.32s\"\n", value);
                    malformed = true;
                    continue;
                }
                addItem(std::to_string(module) + "=" + std::to_string(level));
            } else if (strcmp(arg, "--log") == 0) {
                // Taken unchecked; bad items in it are reported when the setting is applied, not
                // counted as malformed here.
                addItem(value);
            } else {
                options->output = APP_LOG_FILE;
                options->log_file = keep(value);
            }
            ++count;
        } else if (strcmp(arg, "--stdout") == 0) {
            // The last output option wins. After "-o f --stdout" the file name stays in the
            // record, but app_log_set_output ignores it.
            options->output = APP_LOG_STDOUT;
            ++count;
        } else if (strcmp(arg, "--quiet") == 0) {
            options->output = APP_LOG_QUIET;
            ++count;
        }
    }
    // Good options are stored even when another one was malformed, so a result of -1 can come with
    // a usable record.
    if (!spec.empty()) options->log_spec = keep(spec);
    if (count > 0) options->log_option = 1;
    return malformed ? -1 : count;
}

void run_cmd_log_apply(const run_cmd_options* options) {
    if (!options) return;
    if (options->output != 0 &&
        !app_log_set_output(static_cast<int>(options->output), options->log_file))
        app_log(0, 3, "log output %d cannot be used\n", static_cast<int>(options->output));
    // Comes after the output change, so that messages about refused items already go to the new
    // output.
    if (options->log_spec) app_log_apply_spec(options->log_spec);
}

bool run_cmd_parse(int argc, char** argv) {
    run_cmd_options& record = ownRecord();
    // Cleared first, so that nothing from an earlier parse remains.
    record = run_cmd_options{};
    run_cmd_parse(&record, argc, argv, 0);
    // The count is not used, because a malformed option makes it -1 even when valid ones were
    // read; log_option still tells.
    return record.log_option != 0;
}

void run_cmd_log_apply() { run_cmd_log_apply(&ownRecord()); }
