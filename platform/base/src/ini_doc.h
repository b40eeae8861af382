// An ini document: "[section]" headers and "key=value" lines. Comments (';',
// '#'), blank lines and lines it does not understand are kept as they were
// and written back unchanged.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace orl_internal {

class IniDoc {
public:
    IniDoc();
    void Parse(const std::string& text);
    std::string Serialize() const;

    bool Get(const std::string& section, const std::string& key, std::string& value) const;
    // False (and nothing changed) for names or values that cannot be written.
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    bool HasSection(const std::string& section) const;
    // Key to value of a section (first value of a key that appears twice).
    std::map<std::string, std::string> Values(const std::string& section) const;
    std::vector<std::string> SectionNames() const;

    static bool ValidSection(const std::string& section);
    static bool ValidKey(const std::string& key);
    static bool ValidValue(const std::string& value);

private:
    struct Line {
        bool isKey = false;
        std::string key;
        std::string value;
        std::string raw;  // the text as read; empty once the value changed
    };
    struct Section {
        std::string name;
        bool hasHeader = false;
        std::string headerRaw;
        std::vector<Line> lines;
    };
    Section* Find(const std::string& name);
    const Section* Find(const std::string& name) const;
    std::vector<Section> m_sections;  // the first holds what comes before any header
};

// Sections whose keys or values differ between two documents.
std::vector<std::string> ChangedSections(const IniDoc& before, const IniDoc& after);

// The int form of a value: a decimal number (leading blanks and a sign
// allowed, trailing text ignored), clamped to int; false when it has none.
bool ParseIniInt(const std::string& text, int& out);

}  // namespace orl_internal
