/*
 * Strips a string in place down to ASCII letters, digits and a few punctuation characters, keeping
 * their order.
 */
#include <algorithm>
#include <cctype>
#include <cstring>

#include "CommonAPI.h"

void RemoveInvalidChar(std::string& text) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) {
                                  // isalnum is undefined for negative values, which a plain char
                                  // above 0x7F may have.
                                  const unsigned char u = static_cast<unsigned char>(c);
                                  return !(std::isalnum(u) && u < 0x80) &&
                                         (c == '\0' || std::strchr("*#+.-_", c) == nullptr);
                              }),
               text.end());
}
