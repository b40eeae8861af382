/*
 * Writes the value map as text and reads it back, with escapes that keep each entry on one line.
 * EncodeConfig escapes through escapeInto; DecodeConfig cuts the text at line breaks and hands
 * each piece to decodeLine, which undoes the escapes and stores the pair.
 */
#include "ConfigFile.h"

namespace configparser {

namespace {

void escapeInto(std::string& out, const std::string& text, bool isKey) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (isKey && (c == '=' || (c == '#' && i == 0))) {
            // The key #a=b is written \#a\=b; bare, the # would make the line a comment and the =
            // would end the key early.
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
}

char unescape(char c) {
    if (c == 'n') {
        return '\n';
    }
    if (c == 'r') {
        return '\r';
    }
    return c;
}

void decodeLine(const std::string& text, size_t begin, size_t end, ConfigValues& values) {
    if (begin == end || text[begin] == '#') {
        return;
    }
    std::string key;
    std::string value;
    std::string* current = &key;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < end) {
            *current += unescape(text[++i]);
        } else if (c == '=' && current == &key) {
            // Only the first bare = splits: in k=a=b the value is a=b.
            current = &value;
        } else {
            *current += c;
        }
    }
    if (current == &value && !key.empty()) {
        // A key that comes twice takes its last value.
        values[key] = value;
    }
}

}  // namespace

std::string EncodeConfig(const ConfigValues& values) {
    std::string out = "# configuration values, one key=value a line\n";
    for (const auto& entry : values) {
        escapeInto(out, entry.first, true);
        out += '=';
        escapeInto(out, entry.second, false);
        out += '\n';
    }
    return out;
}

void DecodeConfig(const std::string& text, ConfigValues& values) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        decodeLine(text, begin, end, values);
        begin = end + 1;
    }
}

}  // namespace configparser
