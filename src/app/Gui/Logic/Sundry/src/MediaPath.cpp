/*
 * Splits media paths at slashes and tests or rewrites them purely as text, without asking the file
 * system, so links are not resolved. The parent test and the normaliser share one segment walker;
 * each hands it a lambda that ends the walk at the first "..". Joining stands apart and checks
 * neither of its parts.
 */
#include "MediaPath.h"

namespace NS_SUNDRY {

namespace {

// Calls visit(begin, length) for every segment between slashes, empty ones
// included; stops early when visit returns false.
template <typename Visit>
bool forEachSegment(const std::string& path, Visit visit) {
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const size_t stop = slash == std::string::npos ? path.size() : slash;
        if (!visit(start, stop - start)) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
        start = slash + 1;
    }
}

bool isParent(const std::string& path, size_t begin, size_t length) {
    return length == 2 && path[begin] == '.' && path[begin + 1] == '.';
}

}  // namespace

bool MediaHasParentSegment(const std::string& path) {
    return !forEachSegment(
        path, [&](size_t begin, size_t length) { return !isParent(path, begin, length); });
}

bool MediaNormalisePath(const std::string& path, std::string& out) {
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    std::string result;
    result.reserve(path.size());
    const bool absolute = !path.empty() && path[0] == '/';
    const bool ok = forEachSegment(path, [&](size_t begin, size_t length) {
        if (isParent(path, begin, length)) {
            return false;
        }
        if (length == 0 || (length == 1 && path[begin] == '.')) {
            return true;
        }
        // The slash goes before a segment, not after it: "/a//./b" grows from "/a" to "/a/b",
        // while a relative "a/b" gains no leading slash.
        if (absolute || !result.empty()) {
            result.push_back('/');
        }
        result.append(path, begin, length);
        return true;
    });
    if (!ok) {
        return false;
    }
    // "/" and "//" yield no segment, so the root is put back by hand. A relative "./" also ends up
    // empty but must stay so, or it would turn into the root.
    if (absolute && result.empty()) {
        result = "/";
    } else if (!result.empty() && path.back() == '/') {
        result.push_back('/');
    }
    // Reached only on success, and path is no longer read here, so a caller may pass the same
    // string as path and out.
    out.swap(result);
    return true;
}

std::string MediaJoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

}  // namespace NS_SUNDRY
