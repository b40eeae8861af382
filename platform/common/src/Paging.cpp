// Paging windows.
#include "CommonAPI.h"

// Gives the half-open range [from, to) of a page, cut to total. With begin 10, count 5 and total
// 12 it is [10, 12); on false the outputs stay untouched.
bool CommonAPI_GetFromAndToIndex(int* from, int* to, int begin, int count, int total) {
    if (from == nullptr || to == nullptr || begin < 0 || count < 0 || total < 0) {
        return false;
    }
    // 64 bits: begin + count may pass INT_MAX.
    long long first = begin < total ? begin : total;
    // A count of 0 means all entries from begin on.
    long long end = count == 0 ? total : static_cast<long long>(begin) + count;
    if (end > total) {
        end = total;
    }
    *from = static_cast<int>(first);
    *to = static_cast<int>(end);
    return true;
}
