// /config/data/favorite_setting.xml of any bytes: the shortcuts come out in
// priority order, a page never holds more than it counts, and every entry
// handed out is a loaded shortcut.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "DirectoryShortcut.h"
#include "RemoteFuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    remotefuzz::setUp();
    remotefuzz::writeFile("/config/data/favorite_setting.xml", data, size);
    NS_DIRECTORY::CDirectoryShortcut& shortcuts = NS_DIRECTORY::CDirectoryShortcut::GetInstance();
    DirShortcutListData page;
    if (!shortcuts.GetShortcutList(&page)) std::abort();
    const std::vector<NS_DIRECTORY::CDirectoryShortcut::ItemData*>& items = shortcuts.GetItems();
    std::set<std::string> ids;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i - 1]->m_nPriority > items[i]->m_nPriority) {
            std::fprintf(stderr, "shortcuts out of order at %zu\n", i);
            std::abort();
        }
        ids.insert(items[i]->m_strIdName);
    }
    if (page.m_nTotal != static_cast<int>(page.m_listData.size()) ||
        page.m_nTotal > static_cast<int>(items.size())) {
        std::fprintf(stderr, "page of %zu entries counts %d of %zu\n", page.m_listData.size(),
                     page.m_nTotal, items.size());
        std::abort();
    }
    for (const DirShortcutData& entry : page.m_listData) {
        if (ids.count(entry.m_strIdName) == 0) std::abort();
    }
    return 0;
}
