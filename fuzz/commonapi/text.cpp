// Any bytes as click actions, ids, keys, texts and file filters: every text
// helper must stay within its input and keep its stated promises.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "CommonAPI.h"
#include "NameFilter.h"

// Cuts the input at its first two NUL bytes and feeds the pieces to each helper, trapping where a
// result breaks a relation that must hold for any text. Calls whose result is dropped are there to
// expose crashes. The index check at the end rereads the same raw bytes as integers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Three fields separated by NUL bytes: text, key (or template), filter.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\0');
    const std::string text = input.substr(0, first);
    std::string key;
    std::string filter;
    if (first != std::string::npos) {
        // For "a\0b\0c", first is 1 and second is 3, so the key is "b" and the filter "c"; later
        // NULs stay in the filter.
        const size_t second = input.find('\0', first + 1);
        key = input.substr(first + 1,
                           second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) {
            filter = input.substr(second + 1);
        }
    }

    std::string verb;
    std::string argument;
    // A successful parse leaves exactly two bytes outside both parts: 9 bytes of text must yield
    // 7.
    if (CommonAPI_ParseActionInfo(&verb, &argument, text) &&
        verb.size() + argument.size() + 2 != text.size()) {
        __builtin_trap();
    }
    if (CommonAPI_ParseIdByClickAction(text, key) < -1) {
        __builtin_trap();
    }
    for (int type = 0; type < 3; ++type) {
        CommonAPI_StringMatch(text, key, type == 1, type);
    }
    // If "abc" matches, "ab" must too; an empty key has nothing to shorten.
    if (CommonAPI_StringMatch(text, key, false, 1) && !key.empty() &&
        !CommonAPI_StringMatch(text, key.substr(0, key.size() - 1), false, 1)) {
        __builtin_trap();  // narrowing relies on this
    }
    CommonAPI_IsSearchByT9(text);
    if (CommonAPI_TrimString(text, key, 3).size() > text.size()) {
        __builtin_trap();
    }
    CommonAPI_TranslateString(text, key, filter);
    std::list<std::string> parts;
    CommonAPI_ParseStringBySeparator(text, ',', parts);
    commonapi::NameFilter(filter).Match(text);
    commonapi::WildcardMatch(filter, text);
    int from = 0;
    int to = 0;
    // Three 4-byte ints, copied because data may be unaligned.
    if (size >= 12) {
        int values[3];
        __builtin_memcpy(values, data, sizeof(values));
        if (CommonAPI_GetFromAndToIndex(&from, &to, values[0], values[1], values[2]) &&
            (from < 0 || from > to || to > values[2])) {
            __builtin_trap();
        }
    }
    return 0;
}
