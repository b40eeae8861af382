// URL texts: path-segment encoding, query parameters, paging numbers.
#include "BroadSoftUrl.h"

#include <climits>
#include <cstring>

#include "CommonAPI.h"
#include "ContactBroadSoftModel.h"

namespace NS_DIRECTORY {

std::string BsftEscapeDotSegment(const std::string& segment) {
    // The transfer and the server remove "." and ".." segments from a path
    // before it is used (RFC 3986): such a name would name this folder or
    // its parent. "%2E" is no dot segment, and the server decodes it back.
    if (segment == "." || segment == "..") {
        std::string out;
        for (size_t i = 0; i < segment.size(); ++i) out += "%2E";
        return out;
    }
    return segment;
}

std::string BsftEncodePathSegment(const std::string& text) {
    if (text == "." || text == "..") return BsftEscapeDotSegment(text);
    return CommonAPI_PercentEncode(text, COMMONAPI_URL_SEGMENT_KEPT);
}

int BsftLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void CContactBroadSoftModel::FilterParameters(std::string& url) {
    size_t cut = url.find("?start=");
    if (cut == std::string::npos) cut = url.find("&start=");
    if (cut != std::string::npos) url.erase(cut);
}

void CContactBroadSoftModel::AddUrlParameter(std::string& url, const std::string& key,
                                             const std::string& value, bool wildcard, bool exact) {
    if (url.empty()) return;
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += key;
    url += '=';
    if (wildcard) url += '*';
    url += value;
    if (wildcard) url += '*';
    if (!exact) url += "/i";
}

void CContactBroadSoftModel::SetSearchCriteriaModeOr(std::string& url, bool on) {
    if (on) AddUrlParameter(url, "searchCriteriaModeOr", "True", false, true);
}

}  // namespace NS_DIRECTORY
