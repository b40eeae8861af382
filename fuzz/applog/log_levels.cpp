// Level settings and log options of any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = app_log_set_output(APP_LOG_QUIET);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    app_log_apply_spec(text.c_str());
    // The same bytes as a command line split at blanks.
    std::vector<std::string> args{"phoneshell"};
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    args.push_back(word);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    run_cmd_options options{};
    if (run_cmd_parse(&options, static_cast<int>(argv.size()), argv.data(), 0) >= 0) {
        options.output = APP_LOG_QUIET;  // never open files named by the input
        options.log_file = nullptr;
        run_cmd_log_apply(&options);
    }
    return 0;
}
