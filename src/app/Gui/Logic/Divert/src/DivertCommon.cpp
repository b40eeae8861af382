/*
 * Holds the line and target checks that the forward and DND code calls before it indexes arrays or
 * stores a target.
 */
#include "DivertEI.h"
#include "DivertLog.h"

namespace NS_DIVERT {

bool IsValidLine(int line) { return line >= 0 && line < NS_DIVERT_EI::AccountNum(); }

bool LineRange(int line, int& first, int& last) {
    if (line == DIVERT_ALL_LINES) {
        first = 0;
        // With 6 accounts this gives 0 to 5, both ends included.
        last = NS_DIVERT_EI::AccountNum() - 1;
        return true;
    }
    if (!IsValidLine(line)) return false;
    first = line;
    last = line;
    return true;
}

bool IsSafeForwardTarget(const char* target, size_t length, int type) {
    // Null means that no target was given, so there is nothing to refuse.
    if (target == nullptr) return true;
    if (length > kMaxTargetLength) {
        DIVERT_LOG(4, "FWD: target of type [%d] refused: %zu characters, at most %zu\n", type,
                   length, kMaxTargetLength);
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and fail
        // the test below.
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (c < 0x20) {
            DIVERT_LOG(4, "FWD: target of type [%d] refused: control character 0x%02x at %zu\n",
                       type, c, i);
            return false;
        }
    }
    return true;
}

}  // namespace NS_DIVERT
