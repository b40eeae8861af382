// The shared call log of the Qt-side stand-ins.
#pragma once
#include <string>

namespace qtguiinternal {
void record(const std::string& call);
void resetPixmapCache();
}  // namespace qtguiinternal
