// Click actions: "Verb(argument)" and numbered ids.
#include <cctype>
#include <climits>

#include "CommonAPI.h"

bool CommonAPI_ParseActionInfo(std::string* verb, std::string* argument,
                               const std::string& action) {
    const size_t open = action.find('(');
    if (open == std::string::npos || open == 0 || action.size() < open + 2 ||
        action.back() != ')') {
        return false;
    }
    if (verb != nullptr) {
        *verb = action.substr(0, open);
    }
    if (argument != nullptr) {
        *argument = action.substr(open + 1, action.size() - open - 2);
    }
    return true;
}

int CommonAPI_ParseIdByClickAction(const std::string& clickAction, const std::string& idTemplate) {
    std::string id;
    if (!CommonAPI_ParseActionInfo(nullptr, &id, clickAction)) {
        id = clickAction;
    }

    // The number's place in the template: the first 'x' that does not
    // continue a word ("local_contact_x", "line-x.xml"); what follows it ends
    // the id, the character before it separates the number.
    size_t mark = std::string::npos;
    for (size_t i = 0; i < idTemplate.size(); ++i) {
        if (idTemplate[i] == 'x' &&
            (i == 0 || !isalnum(static_cast<unsigned char>(idTemplate[i - 1])))) {
            mark = i;
            break;
        }
    }
    std::string tail;
    bool hasSeparator = true;
    char separator = '_';
    if (mark != std::string::npos) {
        tail = idTemplate.substr(mark + 1);
        hasSeparator = mark > 0;
        if (hasSeparator) {
            separator = idTemplate[mark - 1];
        }
    }
    if (id.size() < tail.size() || id.compare(id.size() - tail.size(), tail.size(), tail) != 0) {
        return -1;
    }
    const size_t numberEnd = id.size() - tail.size();
    size_t numberBegin = numberEnd;
    while (numberBegin > 0 && id[numberBegin - 1] >= '0' && id[numberBegin - 1] <= '9') {
        --numberBegin;
    }
    if (numberBegin == numberEnd) {
        return -1;
    }
    if (hasSeparator && (numberBegin < 2 || id[numberBegin - 1] != separator)) {
        // No separator, or nothing before it: not a numbered id.
        return -1;
    }
    long long number = 0;
    for (size_t i = numberBegin; i < numberEnd; ++i) {
        number = number * 10 + (id[i] - '0');
        if (number > INT_MAX) {
            return -1;
        }
    }
    return number >= 1 ? static_cast<int>(number - 1) : -1;
}
