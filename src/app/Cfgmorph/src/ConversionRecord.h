// The program's own record of what it has converted ("/config/cfgmorph.ini"),
// so that a second run changes nothing already done: which converters and
// fixes ran, which translation destinations were written, and the lock state
// each password item is in.
#pragma once
#include <string>
#include <vector>

namespace cfgmorph {

extern const char* const kRecordFile;
extern const char* const kRecordDone;      // converters and fixes: 1 once done
extern const char* const kRecordTable;     // translation destinations: 1 once written
extern const char* const kRecordPassword;  // password items: "EnLock" state, 0 or 1

int RecordGet(const char* section, const std::string& key, int defaultValue);
// False (with a log line) when the record could not be written.
bool RecordSet(const char* section, const std::string& key, int value);
// Several keys of one section in one write.
bool RecordSetAll(const char* section, const std::vector<std::string>& keys, int value);

}  // namespace cfgmorph
