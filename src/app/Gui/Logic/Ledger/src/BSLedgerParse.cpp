// The XSI CallLogs documents, their times, and the pages and details taken
// from a loaded list.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BSLedgerLimits.h"
#include "BSLedgerModel.h"
#include "BSLedgerParser.h"
#include "CommonAPI.h"
#include "LedgerLog.h"
#include "orl_root.h"
#include "pugixml.hpp"

namespace NS_LEDGER {

namespace {

// Turns a downloaded XSI reply into ledger entries and serves pages and single details from them.
// BSLedgerLoadList checks and parses the file, takes the call type from the root element, and has
// BSLedgerParseEntries append the entries. A combined document is then sorted by time, a
// single-type one keeps the server's order. Times stay as text in the entries and are converted by
// BSLedgerTimeOf when needed, for sorting, for the rows of a page and for display.
bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Matches the start of an element name, case-sensitively, so any name beginning with "missed"
// gives 3. An unknown name gives the caller's fallback.
int typeOfName(const char* name, int otherwise) {
    if (startsWith(name, "placed")) return 1;
    if (startsWith(name, "missed")) return 3;
    if (startsWith(name, "received")) return 2;
    return otherwise;
}

// Parses "YYYY-MM-DDThh:mm:ss" with an optional fraction and a trailing "Z"
// or "+hh:mm" / "-hh:mm". hasOffset tells whether the text gave one.
bool parseTime(const char* text, struct tm* fields, long* offsetSeconds, bool* hasOffset) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read and does not count as a conversion, so a full match
    // returns 6.
    if (std::sscanf(text, "%d-%d-%dT%d:%d:%d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6) {
        return false;
    }
    // The day is not checked against its month: day 31 in a 30-day month passes, and timegm or
    // mktime turns it into the 1st of the next. Second 60 allows for a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60 || year < 1900 || year > 9999) {
        return false;
    }
    const char* rest = text + used;
    // A fraction is skipped, not rounded.
    if (*rest == '.') {
        ++rest;
        while (*rest >= '0' && *rest <= '9') ++rest;
    }
    *offsetSeconds = 0;
    *hasOffset = false;
    if (*rest == 'Z') {
        *hasOffset = true;
        ++rest;
    } else if (*rest == '+' || *rest == '-') {
        int oh = 0, om = 0, n = 0;
        // The colon is required. "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds, and "-05:30"
        // gives -19800.
        if (std::sscanf(rest + 1, "%2d:%2d%n", &oh, &om, &n) != 2 || oh > 23 || om > 59) return false;
        *offsetSeconds = (oh * 3600L + om * 60L) * (*rest == '-' ? -1 : 1);
        *hasOffset = true;
        // One for the sign plus the n characters of "hh:mm".
        rest += 1 + n;
    }
    // Any text left over makes the whole time invalid.
    if (*rest != '\0') return false;
    std::memset(fields, 0, sizeof(*fields));
    // struct tm counts years from 1900 and months from 0.
    fields->tm_year = year - 1900;
    fields->tm_mon = month - 1;
    fields->tm_mday = day;
    fields->tm_hour = hour;
    fields->tm_min = minute;
    fields->tm_sec = second;
    return true;
}

}  // namespace

// The offset is applied (the text names an instant), and a time without one
// is local time with the zone's own daylight saving. A text that does not
// parse gives 0.
time_t CBSLedgerModel::TransformTime2Time_t(const char* time, int withSeconds) {
    return BSLedgerTimeOf(time, withSeconds);
}

// 0 stands for every failure: a null text, one that does not parse, or a local time mktime cannot
// represent. With withSeconds 0 the result is cut to the full minute.
time_t BSLedgerTimeOf(const char* time, int withSeconds) {
    if (time == nullptr) return 0;
    struct tm fields;
    long offset = 0;
    bool hasOffset = false;
    if (!parseTime(time, &fields, &offset, &hasOffset)) return 0;
    if (withSeconds == 0) fields.tm_sec = 0;
    // timegm reads the fields as UTC, so the offset is taken off: 12:00:00+02:00 becomes 10:00:00
    // UTC.
    if (hasOffset) return timegm(&fields) - offset;
    // -1 lets mktime work out whether daylight saving applies at that time.
    fields.tm_isdst = -1;
    const time_t local = mktime(&fields);
    return local == static_cast<time_t>(-1) ? 0 : local;
}

// Shows the instant in the phone's own time zone, whatever offset the text had; a time that gives
// 0 becomes an empty string.
std::string CBSLedgerModel::LedgerTime2DisplayTime(const char* time, int withSeconds) {
    const time_t when = TransformTime2Time_t(time, withSeconds);
    if (when == 0) return std::string();
    struct tm local;
    if (localtime_r(&when, &local) == nullptr) return std::string();
    char text[32];
    std::strftime(text, sizeof(text), withSeconds != 0 ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M",
                  &local);
    LEDGER_LOG_INFO("time after transform: %s\n", text);
    return text;
}

// Hands the server's text back unchanged, with no conversion to local time.
std::string CBSLedgerModel::LedgerTime2DetailTime(const char* time, int) {
    return time != nullptr ? time : "";
}

bool CBSLedgerModel::MyLoadDataFromFile(ListItemData* list, const std::string& path) {
    return BSLedgerLoadList(list, path);
}

bool CBSLedgerModel::MyParseXmlData(const pugi::xml_node& node, ListItemData* list, int type) {
    return BSLedgerParseEntries(node, list, type);
}

// The old entries are replaced only once the new document has parsed, so a missing, oversized or
// malformed file leaves the list as it was.
bool BSLedgerLoadList(CBSLedgerModel::ListItemData* list, const std::string& path) {
    if (list == nullptr || path.empty()) return false;
    const std::string real = phoneRealPath(path);
    struct stat st;
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Tested on the file size, before the parser reads the document into memory.
    if (st.st_size > kBSLedgerMaxReplyBytes) {
        LEDGER_LOG_WARN("Ledger: reply of %ld bytes larger than %ld, not read\n",
                        static_cast<long>(st.st_size), kBSLedgerMaxReplyBytes);
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_file(real.c_str())) return false;
    const pugi::xml_node root = doc.first_child();
    if (!root) return false;
    for (LedgerDetailData* entry : list->m_listData) delete entry;
    list->m_listData.clear();
    const char* rootName = root.name();
    if (startsWith(rootName, "CallLogs")) {
        // 4 marks the combined document, whose calls sit in one group element per type.
        list->m_iType = 4;
    } else {
        // A root name that is not recognised keeps the type the list already had.
        list->m_iType = typeOfName(rootName, list->m_iType);
    }
    if (list->m_iType != 4) return BSLedgerParseEntries(root, list, list->m_iType);

    int type = 0;
    for (pugi::xml_node group = root.first_child(); group; group = group.next_sibling()) {
        if (group.type() != pugi::node_element) continue;
        // An unknown group name takes over the type of the group before it, or 0 if it comes
        // first.
        type = typeOfName(group.name(), type);
        BSLedgerParseEntries(group, list, type);
    }
    // Newest first by the instant each time names, so that texts with
    // different offsets order right; times that do not parse go last.
    std::vector<std::pair<time_t, LedgerDetailData*>> keyed;
    // Each time is parsed once here instead of in every comparison of the sort.
    for (LedgerDetailData* entry : list->m_listData) {
        keyed.emplace_back(BSLedgerTimeOf(entry->m_strTime.c_str(), 1), entry);
    }
    // Stable, so calls with equal times keep the order of the document. Times that did not parse
    // have the key 0 and sink to the end.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const std::pair<time_t, LedgerDetailData*>& a,
                        const std::pair<time_t, LedgerDetailData*>& b) {
                         return a.first > b.first;
                     });
    // Drops only the pointers; keyed still holds each entry, and the loop puts them back in sorted
    // order.
    list->m_listData.clear();
    for (const auto& kv : keyed) list->m_listData.push_back(kv.second);
    return true;
}

bool BSLedgerParseEntries(const pugi::xml_node& node, CBSLedgerModel::ListItemData* list,
                          int type) {
    if (list == nullptr) return false;
    for (pugi::xml_node item = node.child("callLogsEntry"); item;
         item = item.next_sibling("callLogsEntry")) {
        // The size covers the entries of earlier groups too, so the limit holds for the whole
        // list. Reaching it still counts as success, with the entries read so far.
        if (list->m_listData.size() >= kBSLedgerMaxEntries) {
            LEDGER_LOG_WARN("Ledger: more than %zu entries, the rest dropped\n", kBSLedgerMaxEntries);
            return true;
        }
        LedgerDetailData* entry = new LedgerDetailData();
        entry->m_strTime.clear();
        entry->m_strCountryCode.clear();
        entry->m_iType = type;
        for (pugi::xml_node field = item.first_child(); field; field = field.next_sibling()) {
            if (field.type() != pugi::node_element) continue;
            const std::string text = field.child_value();
            // An empty element is passed over and leaves the field as it was.
            if (text.empty()) continue;
            const std::string name = field.name();
            if (name == "name") {
                entry->m_strName = text;
            } else if (name == "phoneNumber") {
                entry->m_strNumber = text;
            } else if (name == "time") {
                entry->m_strTime = text;
            } else if (name == "countryCode") {
                entry->m_strCountryCode = text;
            }
        }
        // Done after all fields are read, so it works whether the number comes before or after the
        // name in the document.
        if (strcasecmp(entry->m_strName.c_str(), "Unavailable") == 0) {
            LEDGER_LOG_INFO("Using number %s instead of %s\n", entry->m_strNumber.c_str(),
                            entry->m_strName.c_str());
            entry->m_strName = entry->m_strNumber;
        }
        list->m_listData.push_back(entry);
    }
    return true;
}

// Copies the page asked for in m_nIndexFrom and m_nCountToGet. When the list is not loaded or the
// range is refused, out keeps its old content.
bool CBSLedgerModel::MyCopyList(ListItemData* list, LedgerSimpleListData* out) {
    if (list == nullptr || out == nullptr || list->m_iState != LIST_STATE_LOADED) return false;
    const int total = static_cast<int>(list->m_listData.size());
    int from = 0;
    int to = 0;
    if (!CommonAPI_GetFromAndToIndex(&from, &to, out->m_nIndexFrom, out->m_nCountToGet, total)) {
        return false;
    }
    out->m_listData.clear();
    int i = 0;
    for (const LedgerDetailData* entry : list->m_listData) {
        // from is included and to is not: with from 20 and to 40 the rows 20 to 39 are copied.
        if (i >= to) break;
        if (i++ < from) continue;
        LedgerSimpleData row;
        row.m_strName = entry->m_strName.empty() ? entry->m_strNumber : entry->m_strName;
        row.m_tBornTick = BSLedgerTimeOf(entry->m_strTime.c_str(), 1);
        row.m_iType = entry->m_iType;
        out->m_listData.push_back(row);
    }
    // The length of the whole list, not of the page, so the UI can work out how far it can scroll.
    out->m_nTotalCount = total;
    return true;
}

// Reads from the list last requested through GetLogListByClickAction. The index counts from the
// start of that whole list, not of the page shown, and one past the end gives false.
bool CBSLedgerModel::GetLogDetailByIndex(LedgerDetailData* detail, int index) {
    if (detail == nullptr || index < 0) return false;
    std::map<std::string, ListItemData*>::iterator it = m_mapCache.find(m_strCurrentUrl);
    if (it == m_mapCache.end() || it->second == nullptr) return false;
    if (index >= static_cast<int>(it->second->m_listData.size())) return false;
    std::list<LedgerDetailData*>::const_iterator entry = it->second->m_listData.begin();
    std::advance(entry, index);
    *detail = **entry;
    return true;
}

}  // namespace NS_LEDGER
