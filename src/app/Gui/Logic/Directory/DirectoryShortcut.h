// The directory shortcut list: which directories and call lists the
// directory screen offers, in which order, read from
// /config/data/favorite_setting.xml (written by the configuration services).
// GUI main thread only.
#pragma once
#include <list>
#include <string>
#include <vector>

// One shortcut as handed to the UI.
struct DirShortcutData {
    std::string m_strIdName;

    DirShortcutData() { Reset(); }
    DirShortcutData(const DirShortcutData&) = default;
    DirShortcutData& operator=(const DirShortcutData&) = default;
    void Reset() { m_strIdName.clear(); }
};

// One page of shortcuts: the caller sets from and count, the list appends
// entries and sets the total of shortcuts shown.
struct DirShortcutListData {
    std::list<DirShortcutData> m_listData;
    int m_nFrom;
    int m_nCount;
    int m_nTotal;

    DirShortcutListData() : m_nFrom(0), m_nCount(0), m_nTotal(0) {}
};

namespace NS_DIRECTORY {

class CDirectoryShortcut {
public:
    struct ItemData {
        std::string m_strIdName;
        std::string m_strDisplayName;
        int m_nPriority;
        bool m_bEnable;

        ItemData() : m_nPriority(kDisabledPriority), m_bEnable(false) {}
        static bool CompareVal(const ItemData* a, const ItemData* b) {
            return a->m_nPriority < b->m_nPriority;
        }
    };

    // The priority that marks a disabled shortcut.
    static constexpr int kDisabledPriority = 65535;
    // The priority of an enabled shortcut whose file entry names none.
    static constexpr int kUnsetPriority = 65534;

    // Created, and the file loaded, on the first call.
    static CDirectoryShortcut& GetInstance();
    static void ReleaseInstance();

    bool Init();
    bool ReloadConfigure();
    bool Final();
    bool ClearVec();
    // True when the file has its root element.
    bool LoadConfigure();
    // Fills one page of the shortcuts shown now; false for a null page or a
    // window the paging refuses.
    bool GetShortcutList(DirShortcutListData* page);

    // The loaded shortcuts, in priority order (for tests and the fuzz target).
    const std::vector<ItemData*>& GetItems() const { return m_vecItems; }

private:
    CDirectoryShortcut() {}
    ~CDirectoryShortcut() { Final(); }
    CDirectoryShortcut(const CDirectoryShortcut&) = delete;
    CDirectoryShortcut& operator=(const CDirectoryShortcut&) = delete;

    bool MyIsShown(const ItemData& item, bool bsftActive, bool ldapOn) const;

    std::vector<ItemData*> m_vecItems;

    static CDirectoryShortcut* s_pInstance;
};

}  // namespace NS_DIRECTORY
