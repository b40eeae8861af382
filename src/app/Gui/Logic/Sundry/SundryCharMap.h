// Keypad search keys: names turned into the digits of the phone keypad.
#pragma once
#include <string>

// One byte per UTF-8 character of text: the keypad digit of a letter (a space
// gives '0'), otherwise the low eight bits of the character's code point, so
// digits and signs pass unchanged.
std::string Sundry_ToKeyString(const std::string& text);
