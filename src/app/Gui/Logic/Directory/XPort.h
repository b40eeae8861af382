// Export of the local directory to one exchange file, and import from it in
// the three dialects the phone has known: V50 (what the export writes), V40
// and that of the older Brin phones.
#pragma once
#include <string>

namespace pugi {
class xml_node;
}  // namespace pugi

namespace NS_DIRECTORY {

// Result codes of import and export. Any other value is the refusal of the
// check asked for before an import.
enum XPortResult {
    XPORT_OK = 0,       // also when the directory refused some groups or contacts
    XPORT_FAILED = 1,   // export not written, unknown dialect, unreadable file
    XPORT_NO_PATH = 7,  // the V50 reader got no path
    XPORT_NO_MODEL = 17,
};

// "/config/data/contact_xported.xml".
const std::string& GetDefaultXportPath();

class CXPortBase {
public:
    CXPortBase();
    virtual ~CXPortBase();

    // Reads the file (null or empty: the default path) into the directory,
    // replacing its contacts and groups unless asked to keep them. With check,
    // a file the directory's limits refuse is the check's code. A file that
    // cannot be read changes nothing and gives XPORT_FAILED.
    virtual int Import(const char* path, bool keepContacts, bool keepGroups, bool check);
    // The dialect's reader: adds the file's groups and contacts.
    virtual int Import(const char* path) = 0;

    bool BeforeImport(bool keepContacts, bool keepGroups);
    // Saves both files and broadcasts the change.
    bool AfterImport();
    // Writes the V50 file; XPORT_FAILED when it could not be written.
    int Export(const char* path);

protected:
    // A reader calls this once its file was read and found usable, right
    // before its first change: a replacing import clears the directory here.
    // False without a directory.
    bool MyStartChanges();
    // Adds a group of the file; its id, or -1 when the directory refused it.
    int MyAddImportedGroup(const std::string& name, const std::string& ring);
    // The id of the group of exactly that name, added when there is none; 0
    // when the directory refuses it.
    int MyGroupIdByName(const std::string& name);

private:
    CXPortBase(const CXPortBase&) = delete;
    CXPortBase& operator=(const CXPortBase&) = delete;

    // Set only while Import(path, keepContacts, keepGroups, check) runs.
    bool m_bArmed;
    bool m_bKeepContacts;
    bool m_bKeepGroups;
    bool m_bStarted;
};

class CXPortV50 : public CXPortBase {
public:
    using CXPortBase::Import;
    ~CXPortV50() override;
    int Import(const char* path) override;

private:
    int MyImportGroup(const pugi::xml_node& root);
    int MyImportContact(const pugi::xml_node& root);
};

class CXPortV40 : public CXPortBase {
public:
    using CXPortBase::Import;
    ~CXPortV40() override;
    int Import(const char* path) override;

private:
    void MyImportContacct(const pugi::xml_node& group, int groupId);
};

class CXPortBrin : public CXPortBase {
public:
    using CXPortBase::Import;
    ~CXPortBrin() override;
    int Import(const char* path) override;

private:
    void MyImportGroup(const pugi::xml_node& root);
    void MyImportContact(const pugi::xml_node& root);
};

class XPortFactory {
public:
    static int ExportToPath(const char* path);
    // Picks the reader by the file's dialect; XPORT_FAILED for an unknown one.
    static int ImportByPath(const char* path, bool keepContacts, bool keepGroups, bool check);
};

}  // namespace NS_DIRECTORY
