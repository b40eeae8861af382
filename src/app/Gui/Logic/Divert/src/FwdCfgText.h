// The forward settings text "key=value&key=value...": split into its pairs
// once, so that a key is found only as a whole key of its own pair (a key
// name inside another value steers nothing).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace NS_DIVERT {

// Longest value taken: a target fills at most its 128-byte field; numbers
// are far shorter.
const size_t kMaxCfgValueLength = 127;

class CFwdCfgText {
public:
    explicit CFwdCfgText(const char* text);

    // 1 with the value of the key's first pair, 0 when the key has no pair.
    int GetStringValue(const char* key, std::string& out) const;
    // 1 with the number, 0 when the key has no pair, -1 when its value is
    // not a whole decimal int (value unchanged).
    int GetIntValue(const char* key, int& value) const;
    // A value over the bound, if any (then nothing of the text is taken).
    bool HasOverLongValue(std::string& key) const;

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
};

}  // namespace NS_DIVERT
