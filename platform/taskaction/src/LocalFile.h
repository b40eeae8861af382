// File limits of the task-action library; files are read and written with
// the framework's whole-file reader and atomic writer (orl_file.h).
#pragma once
#include <cstddef>

namespace taskaction {

// The largest local file the actions read or download.
const size_t kMaxLocalFileBytes = size_t{64} << 20;

}  // namespace taskaction
