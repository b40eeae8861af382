/*
 * Builds XSI replies as XML text. The three page builders share one path: pageSize cuts the wanted
 * count to what the directory still holds, paging writes the header with that cut count, and a
 * loop writes the records start .. start + n - 1. Each record is made from its index and the
 * arguments alone, so a test can foretell the content of any page. Roots, prefixes and directory
 * names go in unescaped, so they must already be valid XML text.
 */
#include "XsiPages.h"

#include <cstdio>
#include <list>
#include <sstream>

namespace bsfttest {

namespace {

std::string padded(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

std::string paging(int start, int count, int total) {
    std::ostringstream out;
    out << "<startIndex>" << start << "</startIndex><numberOfRecords>" << count
        << "</numberOfRecords><totalAvailableRecords>" << total << "</totalAvailableRecords>";
    return out.str();
}

// Records count from 1, hence the + 1: with total 120 and count 50, start 101 leaves 20 and start
// 121 leaves 0. A start further behind gives a negative rest, which becomes an empty page.
int pageSize(int start, int count, int total) {
    const int left = total - start + 1;
    return left < count ? (left < 0 ? 0 : left) : count;
}

}  // namespace

std::string peoplePage(const std::string& root, int start, int count, int total, int numberBase) {
    const int n = pageSize(start, count, total);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << root
        << " xmlns=\"http://schema.broadsoft.com/xsi\">" << paging(start, n, total);
    // With numberBase 1000, record 7 is user u7, "First0007 Last0007", number 1007, extension 7.
    for (int i = start; i < start + n; ++i) {
        out << "<entry><userId>u" << i << "</userId><firstName>First" << padded(i)
            << "</firstName><lastName>Last" << padded(i) << "</lastName><number>" << numberBase + i
            << "</number><extension>" << i << "</extension><additionalDetails><emailAddress>p" << i
            << "@example.com</emailAddress></additionalDetails></entry>";
    }
    out << "</" << root << ">\n";
    return out.str();
}

std::string namePage(const std::string& root, const std::string& prefix, int start, int count,
                     int total) {
    const int n = pageSize(start, count, total);
    // Personal entries use another element name than the common directories; any root but
    // "Personal" gets commonPhoneEntry.
    const char* entry = root == "Personal" ? "entry" : "commonPhoneEntry";
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" << root
        << " xmlns=\"http://schema.broadsoft.com/xsi\">" << paging(start, n, total);
    for (int i = start; i < start + n; ++i) {
        out << "<" << entry << "><name>" << prefix << padded(i) << "</name><number>" << 2000 + i
            << "</number></" << entry << ">";
    }
    out << "</" << root << ">\n";
    return out.str();
}

std::string customPage(int start, int count, int total) {
    const int n = pageSize(start, count, total);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Directory>" << paging(start, n, total)
        << "<contacts>";
    for (int i = start; i < start + n; ++i) {
        out << "<contact><firstName>Cf" << padded(i) << "</firstName><lastName>Cl" << padded(i)
            << "</lastName><number>" << 3000 + i << "</number></contact>";
    }
    out << "</contacts></Directory>\n";
    return out.str();
}

std::string catalogue(const std::string& commaNames) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CustomContact>";
    std::string rest = commaNames;
    // "A,B" gives A, then B. An empty string gives no directory and a trailing comma adds none,
    // but "A,,B" gives one with an empty name between them.
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        out << "<directory><name>" << rest.substr(0, comma) << "</name></directory>";
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    out << "</CustomContact>\n";
    return out.str();
}

}  // namespace bsfttest
