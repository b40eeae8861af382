// What the BroadSoft call log double was asked, and its scripted answers.
#pragma once
#include <string>
#include <vector>

namespace bsledger_double {

// Forgets the counts; no list configured, empty display name.
void reset();
// The display names of the configured lists (each one configured).
void setConfigured(const std::vector<std::string>& names);
void setDisplayName(const std::string& name);
int reloadCalls();
int clearConfigCalls();
// The names of the lists configured now.
std::vector<std::string> configured();

}  // namespace bsledger_double
