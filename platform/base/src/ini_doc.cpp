/*
 * Turns ini text into sections of lines, answers lookups and edits on them, and joins the lines
 * into text again. Slot 0 of m_sections stands for what precedes any header; it exists from
 * construction on, so Find can return it for the empty name without a check. A line carries both
 * its raw text and its parsed key and value, and Serialize prefers the raw text. Set therefore
 * clears raw on just the line whose value it changes, which keeps the spacing of the others. The
 * Valid functions refuse what Parse would read back differently.
 */
#include "ini_doc.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

namespace orl_internal {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A break inside a name or value would come back from Parse as two lines. NUL is refused along
// with the two line ends.
bool hasLineBreak(const std::string& s) {
    return s.find('\n') != std::string::npos || s.find('\r') != std::string::npos ||
           s.find('\0') != std::string::npos;
}

}  // namespace

IniDoc::IniDoc() { m_sections.push_back(Section()); }

void IniDoc::Parse(const std::string& text) {
    m_sections.clear();
    m_sections.push_back(Section());
    size_t current = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string raw = text.substr(pos, eol - pos);
        // Without a final newline this moves past the end of the text, which ends the loop.
        pos = eol + 1;
        while (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string t = trim(raw);
        Line line;
        line.raw = raw;
        // Comment marks count only at the start of a line: "a=1 ;x" has the value "1 ;x".
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            m_sections[current].lines.push_back(line);
            continue;
        }
        // A '[' with no ']' after it is no header; such a line is still tried as key=value below.
        size_t close = t[0] == '[' ? t.find(']') : std::string::npos;
        if (close != std::string::npos) {
            // For "[ net ]" close is 6, the five characters between the brackets are " net ", and
            // the name is "net".
            std::string name = trim(t.substr(1, close - 1));
            // A section that appears twice is one section.
            size_t found = m_sections.size();
            for (size_t i = 1; i < m_sections.size(); ++i)
                if (m_sections[i].name == name) found = i;
            if (found == m_sections.size()) {
                Section s;
                s.name = name;
                s.hasHeader = true;
                s.headerRaw = raw;
                m_sections.push_back(s);
            }
            // Lines under a repeated header join the first section of that name, and the repeated
            // header is not written back.
            current = found;
            continue;
        }
        size_t eq = t.find('=');
        // The first '=' splits, so "a=b=c" gives key "a" and value "b=c". A line starting with '='
        // has no key and is kept as raw text.
        if (eq != std::string::npos && eq > 0) {
            line.isKey = true;
            line.key = trim(t.substr(0, eq));
            line.value = trim(t.substr(eq + 1));
        }
        m_sections[current].lines.push_back(line);
    }
}

std::string IniDoc::Serialize() const {
    std::string out;
    for (const Section& s : m_sections) {
        // Sections made by Set have no headerRaw and get a plain header. Each line is ended with
        // "\n" alone, Parse having stripped any "\r".
        if (s.hasHeader) out += (s.headerRaw.empty() ? "[" + s.name + "]" : s.headerRaw) + "\n";
        for (const Line& l : s.lines)
            out += (l.isKey && l.raw.empty() ? l.key + "=" + l.value : l.raw) + "\n";
    }
    return out;
}

// The pointer goes into m_sections and is no longer valid once a section is added.
IniDoc::Section* IniDoc::Find(const std::string& name) {
    if (name.empty()) return &m_sections[0];
    for (size_t i = 1; i < m_sections.size(); ++i)
        if (m_sections[i].name == name) return &m_sections[i];
    return nullptr;
}

const IniDoc::Section* IniDoc::Find(const std::string& name) const {
    return const_cast<IniDoc*>(this)->Find(name);
}

// The first line with the key wins; value is left untouched when the result is false.
bool IniDoc::Get(const std::string& section, const std::string& key, std::string& value) const {
    const Section* s = Find(section);
    if (!s) return false;
    for (const Line& l : s->lines)
        if (l.isKey && l.key == key) {
            value = l.value;
            return true;
        }
    return false;
}

bool IniDoc::Set(const std::string& section, const std::string& key, const std::string& value) {
    if (!ValidSection(section) || !ValidKey(key) || !ValidValue(value)) return false;
    // Parse trims values too, so the stored value equals what reading the file back would give.
    std::string v = trim(value);
    Section* s = Find(section);
    if (!s) {
        Section created;
        created.name = section;
        created.hasHeader = true;
        m_sections.push_back(created);
        // Taken after push_back, which may move the sections to new memory.
        s = &m_sections.back();
    }
    // The line count serves as the mark for "no key seen yet".
    size_t lastKey = s->lines.size();
    for (size_t i = 0; i < s->lines.size(); ++i) {
        Line& l = s->lines[i];
        if (!l.isKey) continue;
        if (l.key == key) {
            // Setting the value a line already has keeps its raw text, spacing included.
            if (l.value != v) {
                l.value = v;
                l.raw.clear();
            }
            return true;
        }
        lastKey = i;
    }
    Line l;
    l.isKey = true;
    l.key = key;
    l.value = v;
    // After the section's last key, so that trailing comments and blank lines
    // stay where they were.
    size_t at = lastKey == s->lines.size() ? 0 : lastKey + 1;
    if (lastKey == s->lines.size()) {
        // With no key in the section, the new line goes after the last line that is not blank: for
        // a comment followed by one blank line, at is 1.
        at = s->lines.size();
        while (at > 0 && trim(s->lines[at - 1].raw).empty()) --at;
    }
    s->lines.insert(s->lines.begin() + static_cast<long>(at), l);
    return true;
}

bool IniDoc::HasSection(const std::string& section) const {
    return !section.empty() && Find(section) != nullptr;
}

std::map<std::string, std::string> IniDoc::Values(const std::string& section) const {
    std::map<std::string, std::string> out;
    const Section* s = Find(section);
    // emplace ignores a key already present, so this agrees with Get. An unknown section gives an
    // empty map.
    if (s)
        for (const Line& l : s->lines)
            if (l.isKey) out.emplace(l.key, l.value);
    return out;
}

std::vector<std::string> IniDoc::SectionNames() const {
    std::vector<std::string> out;
    for (const Section& s : m_sections) out.push_back(s.name);
    return out;
}

// The empty name passes, as it stands for the part before any header. A ']' would end the header
// too early.
bool IniDoc::ValidSection(const std::string& section) {
    return !hasLineBreak(section) && section.find(']') == std::string::npos &&
           trim(section) == section;
}

bool IniDoc::ValidKey(const std::string& key) {
    std::string t = trim(key);
    // Parse would take such first characters for a header or a comment, and an '=' would cut the
    // key short.
    return !t.empty() && t == key && !hasLineBreak(key) && key.find('=') == std::string::npos &&
           key[0] != '[' && key[0] != ';' && key[0] != '#';
}

bool IniDoc::ValidValue(const std::string& value) { return !hasLineBreak(value); }

std::vector<std::string> ChangedSections(const IniDoc& before, const IniDoc& after) {
    std::set<std::string> names;
    for (const std::string& n : before.SectionNames()) names.insert(n);
    for (const std::string& n : after.SectionNames()) names.insert(n);
    std::vector<std::string> out;
    // Comparing HasSection as well catches a section without keys that came or went. Comments and
    // the order of lines do not count as changes. The set makes each name appear once, in sorted
    // order.
    for (const std::string& n : names)
        if (before.Values(n) != after.Values(n) || before.HasSection(n) != after.HasSection(n))
            out.push_back(n);
    return out;
}

bool ParseIniInt(const std::string& text, int& out) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(start, &end, 10);
    if (end == start) return false;
    // "3000000000" fits long long and is cut to INT_MAX here. On ERANGE the sign of v, which
    // strtoll has already clamped, tells which end to use.
    if (errno == ERANGE || v > INT_MAX) v = v < 0 ? INT_MIN : INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    out = static_cast<int>(v);
    return true;
}

}  // namespace orl_internal
