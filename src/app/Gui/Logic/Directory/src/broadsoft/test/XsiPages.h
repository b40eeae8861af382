// XSI directory replies built for the tests.
#pragma once
#include <string>

namespace bsfttest {

// A Group or Enterprise page (root "Group" or "Enterprise") holding the
// people start .. start + count - 1 of a directory of total people, named
// "Last<n>" and "First<n>" with number "<base + n>"; n is zero-padded to
// four digits so that pages come sorted.
std::string peoplePage(const std::string& root, int start, int count, int total,
                       int numberBase = 1000);
// A Personal or common page (root "Personal", "GroupCommon" or
// "EnterpriseCommon") of the same shape, entries named "<prefix><n>".
std::string namePage(const std::string& root, const std::string& prefix, int start, int count,
                     int total);
// A custom directory page (root "Directory").
std::string customPage(int start, int count, int total);
// The custom-directory catalogue naming the directories.
std::string catalogue(const std::string& commaNames);

}  // namespace bsfttest
