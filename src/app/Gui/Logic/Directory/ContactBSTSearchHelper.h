// The local search over the downloaded BroadSoft lists, owned by the model.
// Its search state and operations come with the search itself.
#pragma once

namespace NS_DIRECTORY {

class CContactBSTSearchHelper {
public:
    CContactBSTSearchHelper() {}
    ~CContactBSTSearchHelper() {}
    CContactBSTSearchHelper(const CContactBSTSearchHelper&) = delete;
    CContactBSTSearchHelper& operator=(const CContactBSTSearchHelper&) = delete;
};

}  // namespace NS_DIRECTORY
